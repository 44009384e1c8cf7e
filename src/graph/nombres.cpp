#include "graph/nombres.hpp"

#include <algorithm>
#include <cstring>
#include <new>

namespace senderos {

namespace {

std::uint64_t mezclar(std::uint64_t x) {
  x ^= x >> 32;
  x *= 0xd6e8feb86659fd93ULL;
  x ^= x >> 32;
  x *= 0xd6e8feb86659fd93ULL;
  return x ^ (x >> 32);
}

}  // namespace

// Eight bytes at a time: names are short, but a pasted or loaded graph
// hashes millions of them.
std::uint64_t Nombres::huella(std::string_view x) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ x.size();
  std::size_t i = 0;
  for (; i + 8 <= x.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, x.data() + i, 8);
    h = mezclar(h ^ w);
  }
  if (i < x.size()) {
    std::uint64_t w = 0;
    std::memcpy(&w, x.data() + i, x.size() - i);
    h = mezclar(h ^ w ^ 0xFF00000000000000ULL);
  }
  return mezclar(h);
}

std::size_t Nombres::hueco(std::string_view x, std::uint64_t h) const {
  const std::size_t mascara = tabla_.size() - 1;
  const std::uint32_t mascara_numero = this->mascara_numero();
  const auto alta = static_cast<std::uint32_t>(h >> 32) & ~mascara_numero;
  for (std::size_t i = h & mascara;; i = (i + 1) & mascara) {
    const std::uint32_t e = tabla_[i];
    if (e == 0) return i;
    if ((e & ~mascara_numero) == alta && texto(static_cast<int>((e & mascara_numero) - 1)) == x) return i;
  }
}

// Doubles the table (at most three quarters full) and puts every name back.
void Nombres::agrandar() {
  unsigned bits = bits_ ? bits_ + 1 : 6;
  if (bits >= 32) throw std::bad_alloc();
  VectorGrande<std::uint32_t>().swap(tabla_);
  tabla_.assign(std::size_t{1} << bits, 0);
  bits_ = bits;
  const std::size_t mascara = tabla_.size() - 1;
  const std::uint32_t mascara_numero = this->mascara_numero();
  // A block of names at a time, their slots asked for before they are
  // written, as in insertar_lote.
  constexpr int kTramo = 256;
  std::uint64_t h[kTramo];
  for (int base = 0; base < cantidad(); base += kTramo) {
    const int n = std::min(kTramo, cantidad() - base);
    for (int j = 0; j < n; ++j) {
      h[j] = huella(texto(base + j));
      __builtin_prefetch(&tabla_[h[j] & mascara], 1);
    }
    for (int j = 0; j < n; ++j) {
      std::size_t i = h[j] & mascara;
      while (tabla_[i] != 0) i = (i + 1) & mascara;
      tabla_[i] = (static_cast<std::uint32_t>(h[j] >> 32) & ~mascara_numero) |
                  static_cast<std::uint32_t>(base + j + 1);
    }
  }
}

std::pair<int, bool> Nombres::insertar(std::string_view x, std::uint64_t h) {
  if ((static_cast<std::size_t>(cantidad()) + 1) * 4 > tabla_.size() * 3) agrandar();
  const std::size_t i = hueco(x, h);
  const std::uint32_t mascara_numero = this->mascara_numero();
  if (tabla_[i] != 0) return {static_cast<int>((tabla_[i] & mascara_numero) - 1), false};
  if (bytes_.size() + x.size() > 0xFFFFFFFFU) throw std::bad_alloc();  // offsets are 32-bit
  bytes_.insert(bytes_.end(), x.begin(), x.end());
  inicio_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  const int numero = cantidad() - 1;
  tabla_[i] =
      (static_cast<std::uint32_t>(h >> 32) & ~mascara_numero) | static_cast<std::uint32_t>(numero + 1);
  return {numero, true};
}

// Three passes ask for what the insertions will read (the slot, then the
// offset and the text of the name a slot's hash bits point to), so that the
// misses of a whole batch overlap; the fourth inserts, in order.
void Nombres::insertar_lote(std::span<const std::string_view> nombres, int* numeros) {
  constexpr std::size_t kTramo = 512;
  std::uint64_t h[kTramo];
  for (std::size_t base = 0; base < nombres.size(); base += kTramo) {
    const std::size_t n = std::min(kTramo, nombres.size() - base);
    if (tabla_.empty()) agrandar();
    const std::size_t mascara = tabla_.size() - 1;
    const std::uint32_t mascara_numero = this->mascara_numero();
    for (std::size_t i = 0; i < n; ++i) {
      h[i] = huella(nombres[base + i]);
      __builtin_prefetch(&tabla_[h[i] & mascara]);
    }
    // The number in the first slot probed, when its hash bits match.
    auto candidato = [&](std::size_t i) -> std::int64_t {
      const std::uint32_t e = tabla_[h[i] & mascara];
      const auto alta = static_cast<std::uint32_t>(h[i] >> 32) & ~mascara_numero;
      return e != 0 && (e & ~mascara_numero) == alta ? static_cast<std::int64_t>(e & mascara_numero) - 1 : -1;
    };
    for (std::size_t i = 0; i < n; ++i)
      if (const auto k = candidato(i); k >= 0) __builtin_prefetch(&inicio_[static_cast<std::size_t>(k)]);
    for (std::size_t i = 0; i < n; ++i)
      if (const auto k = candidato(i); k >= 0)
        __builtin_prefetch(bytes_.data() + inicio_[static_cast<std::size_t>(k)]);
    for (std::size_t i = 0; i < n; ++i) numeros[base + i] = insertar(nombres[base + i], h[i]).first;
  }
}

int Nombres::buscar(std::string_view x) const {
  if (tabla_.empty()) return kNinguno;
  const std::uint32_t e = tabla_[hueco(x, huella(x))];
  return e == 0 ? kNinguno : static_cast<int>((e & mascara_numero()) - 1);
}

void Nombres::vaciar() {
  VectorGrande<char>().swap(bytes_);
  VectorGrande<std::uint32_t>{0}.swap(inicio_);
  VectorGrande<std::uint32_t>().swap(tabla_);
  bits_ = 0;
}

void Nombres::ajustar() {
  bytes_.shrink_to_fit();
  inicio_.shrink_to_fit();
}

std::size_t Nombres::bytes_usados() const {
  return bytes_.capacity() + inicio_.capacity() * sizeof(std::uint32_t) +
         tabla_.capacity() * sizeof(std::uint32_t);
}

}  // namespace senderos
