#include "paths/alcance_registro.hpp"

#include <algorithm>

namespace senderos {

void RegistroCambios::abrir(long long j, std::size_t pasos, std::size_t nodos) {
  desde_ = hasta_ = j;
  nodos_.clear();
  inicio_.assign(1, 0);
  con_bits_.clear();
  bits_.clear();
  cuantos_.clear();
  nodos_.reserve(nodos);
  inicio_.reserve(pasos + 1);
}

// A bitmap takes n/8 bytes against the list's 4 a node, so from n/32 nodes
// on: on sets that double at each step the few last changes, each of a large
// part of the graph, would be most of the log as lists.
void RegistroCambios::anotar(const std::vector<int>& cambio, Ronda& vigia) {
  if (cambio.size() * 32 > n_) {
    const std::size_t base = bits_.size();
    bits_.resize(base + palabras_, 0);
    for (int u : cambio) {
      const auto iu = static_cast<std::size_t>(u);
      bits_[base + iu / 64] |= std::uint64_t{1} << (iu % 64);
    }
    cuantos_.push_back(cambio.size());
    con_bits_.push_back(static_cast<std::uint32_t>(inicio_.size() - 1));
    vigia.pasos(palabras_ + 1);
  } else {
    nodos_.insert(nodos_.end(), cambio.begin(), cambio.end());
  }
  inicio_.push_back(static_cast<std::uint32_t>(nodos_.size()));
  ++hasta_;
}

void RegistroCambios::olvidar() {
  desde_ = hasta_ = 0;
  std::vector<int>().swap(nodos_);
  std::vector<std::uint32_t>().swap(inicio_);
  std::vector<std::uint32_t>().swap(con_bits_);
  std::vector<std::uint64_t>().swap(bits_);
  std::vector<std::size_t>().swap(cuantos_);
}

Cambio RegistroCambios::cambio(long long j) const {
  const auto d = static_cast<std::size_t>(j - desde_);
  Cambio c;
  c.lista = {nodos_.data() + inicio_[d], nodos_.data() + inicio_[d + 1]};
  c.cuantos = c.lista.size();
  if (c.lista.empty() && !con_bits_.empty()) {
    const auto k =
        static_cast<std::size_t>(std::lower_bound(con_bits_.begin(), con_bits_.end(), d) - con_bits_.begin());
    if (k < con_bits_.size() && con_bits_[k] == d) {
      c.bits = bits_.data() + k * palabras_;
      c.cuantos = cuantos_[k];
    }
  }
  return c;
}

}  // namespace senderos
