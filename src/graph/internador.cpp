/*
 * Numbers each name by its place in nombres_, through a linear-probing hash table that the first
 * insertar builds. Until then insertar_nuevo only appends and buscar scans the names in order. In
 * that state huellas_ lags behind nombres_, and reindexar catches it up before it fills the table.
 */
#include "graph/internador.hpp"

#include <algorithm>

namespace senderos {

std::uint64_t Internador::huella(const std::u32string& x) {
  std::uint64_t h = 0xcbf29ce484222325ULL ^ x.size();
  for (char32_t c : x) h = (h ^ c) * 0x100000001b3ULL;
  h ^= h >> 32;
  h *= 0xd6e8feb86659fd93ULL;
  return h ^ (h >> 32);
}

// The slot holding x, or the free slot where it would go.
std::size_t Internador::hueco(const std::u32string& x, std::uint64_t h) const {
  // The mask stands in for a modulo, so the table must not be empty and its size must be a power
  // of 2. The probe ends because at least half the slots stay free.
  const std::size_t mascara = tabla_.size() - 1;
  const auto alta = static_cast<std::uint32_t>(h >> 32);
  for (std::size_t i = h & mascara;; i = (i + 1) & mascara) {
    const Hueco& e = tabla_[i];
    if (e.numero == 0) return i;
    if (e.huella == alta && nombres_[e.numero - 1] == x) return i;
  }
}

// A table of at least `minimo` slots holding every name.
void Internador::reindexar(std::size_t minimo) {
  for (std::size_t k = huellas_.size(); k < nombres_.size(); ++k) huellas_.push_back(huella(nombres_[k]));
  std::size_t tam = 64;
  while (tam < minimo) tam *= 2;
  tabla_.assign(tam, Hueco{0, 0});
  const std::size_t mascara = tam - 1;
  for (std::size_t k = 0; k < nombres_.size(); ++k) {
    std::size_t i = huellas_[k] & mascara;
    while (tabla_[i].numero != 0) i = (i + 1) & mascara;
    tabla_[i] = {static_cast<std::uint32_t>(k + 1), static_cast<std::uint32_t>(huellas_[k] >> 32)};
  }
}

std::pair<int, bool> Internador::insertar(const std::u32string& x) {
  // Checked before the lookup, since a rebuild moves the slots, so even a repeated name can grow
  // the table. With 32 names in 64 slots, the next call finds 66 > 64 and asks for 132, which
  // becomes 256.
  if ((nombres_.size() + 1) * 2 > tabla_.size()) reindexar((nombres_.size() + 1) * 4);  // at most half full
  std::uint64_t h = huella(x);
  std::size_t i = hueco(x, h);
  if (tabla_[i].numero != 0) return {static_cast<int>(tabla_[i].numero) - 1, false};
  nombres_.push_back(x);
  huellas_.push_back(h);
  tabla_[i] = {static_cast<std::uint32_t>(nombres_.size()), static_cast<std::uint32_t>(h >> 32)};
  return {static_cast<int>(nombres_.size()) - 1, true};
}

void Internador::insertar_nuevo(const std::u32string& x) {
  if (tabla_.empty())
    nombres_.push_back(x);  // the table is built when a lookup first needs it
  else
    insertar(x);
}

int Internador::buscar(const std::u32string& x) const {
  if (tabla_.empty()) {
    auto it = std::find(nombres_.begin(), nombres_.end(), x);
    return it == nombres_.end() ? kNinguno : static_cast<int>(it - nombres_.begin());
  }
  const Hueco& e = tabla_[hueco(x, huella(x))];
  return e.numero == 0 ? kNinguno : static_cast<int>(e.numero) - 1;
}

void Internador::vaciar() {
  nombres_.clear();
  huellas_.clear();
  tabla_.clear();
}

}  // namespace senderos
