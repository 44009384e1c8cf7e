#include "graph/nombres.hpp"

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
  std::vector<std::uint32_t>().swap(tabla_);
  tabla_.assign(std::size_t{1} << bits, 0);
  bits_ = bits;
  const std::size_t mascara = tabla_.size() - 1;
  const std::uint32_t mascara_numero = this->mascara_numero();
  for (int k = 0; k < cantidad(); ++k) {
    std::uint64_t h = huella(texto(k));
    std::size_t i = h & mascara;
    while (tabla_[i] != 0) i = (i + 1) & mascara;
    tabla_[i] = (static_cast<std::uint32_t>(h >> 32) & ~mascara_numero) | static_cast<std::uint32_t>(k + 1);
  }
}

std::pair<int, bool> Nombres::insertar(std::string_view x) {
  if ((static_cast<std::size_t>(cantidad()) + 1) * 4 > tabla_.size() * 3) agrandar();
  const std::uint64_t h = huella(x);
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

int Nombres::buscar(std::string_view x) const {
  if (tabla_.empty()) return kNinguno;
  const std::uint32_t e = tabla_[hueco(x, huella(x))];
  return e == 0 ? kNinguno : static_cast<int>((e & mascara_numero()) - 1);
}

void Nombres::vaciar() {
  std::vector<char>().swap(bytes_);
  std::vector<std::uint32_t>{0}.swap(inicio_);
  std::vector<std::uint32_t>().swap(tabla_);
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
