#include "paths/alcance.hpp"

#include <algorithm>

namespace senderos {

namespace {

std::uint64_t mezclar(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

}  // namespace

Alcance::Alcance(const AlmacenArcos& arcos, int destino, const std::vector<int>* componente,
                 int comp)
    : arcos_(arcos), componente_(componente), comp_(comp), marca_(arcos.num_nodos(), -1) {
  std::size_t inicio = datos_.size();
  datos_.push_back(destino);
  conjuntos_.push_back({false, inicio, 1});
  por_huella_.emplace(mezclar(static_cast<std::uint64_t>(destino)), 0);
}

bool Alcance::en(const Conjunto& c, int v) const {
  if (c.denso) return (bits_[c.inicio + v / 64] >> (v % 64)) & 1U;
  auto b = datos_.begin() + static_cast<long>(c.inicio);
  return std::binary_search(b, b + static_cast<long>(c.tam), v);
}

template <typename F>
void Alcance::recorrer(const Conjunto& c, F&& f) const {
  if (!c.denso) {
    for (std::size_t i = 0; i < c.tam; ++i) f(datos_[c.inicio + i]);
    return;
  }
  for (std::size_t w = 0; w < c.tam; ++w)
    for (std::uint64_t x = bits_[c.inicio + w]; x; x &= x - 1)
      f(static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(x))));
}

bool Alcance::iguales(const Conjunto& a, const Conjunto& b) const {
  bool igual = true;
  std::size_t n = 0;
  recorrer(a, [&](int v) {
    ++n;
    if (igual && !en(b, v)) igual = false;
  });
  if (!igual) return false;
  std::size_t m = 0;
  recorrer(b, [&](int) { ++m; });
  return n == m;
}

void Alcance::calcular_siguiente() {
  const int paso = static_cast<int>(conjuntos_.size());
  nuevos_.clear();
  recorrer(conjuntos_.back(), [&](int v) {
    for (int u : arcos_.predecesores_de(v)) {
      if (marca_[u] == paso) continue;
      if (componente_ && (*componente_)[u] != comp_) continue;
      marca_[u] = paso;
      nuevos_.push_back(u);
    }
  });
  std::uint64_t huella = 0;
  for (int u : nuevos_) huella += mezclar(static_cast<std::uint64_t>(u));

  const int n = arcos_.num_nodos();
  Conjunto c{};
  if (nuevos_.size() * 32 > static_cast<std::size_t>(n)) {
    c = {true, bits_.size(), static_cast<std::size_t>(n + 63) / 64};
    bits_.resize(bits_.size() + c.tam, 0);
    for (int u : nuevos_) bits_[c.inicio + u / 64] |= std::uint64_t{1} << (u % 64);
  } else {
    std::sort(nuevos_.begin(), nuevos_.end());
    c = {false, datos_.size(), nuevos_.size()};
    datos_.insert(datos_.end(), nuevos_.begin(), nuevos_.end());
  }

  auto [desde, hasta] = por_huella_.equal_range(huella);
  for (auto it = desde; it != hasta; ++it) {
    if (iguales(conjuntos_[it->second], c)) {
      // Seen before: from here on the sets repeat with this period.
      inicio_periodo_ = static_cast<long long>(it->second);
      periodo_ = paso - inicio_periodo_;
      if (c.denso)
        bits_.resize(c.inicio);
      else
        datos_.resize(c.inicio);
      return;
    }
  }
  conjuntos_.push_back(c);
  por_huella_.emplace(huella, conjuntos_.size() - 1);
}

bool Alcance::contiene(long long j, int v) {
  if (j < 0) return false;
  while (periodo_ == 0 && static_cast<long long>(conjuntos_.size()) <= j) calcular_siguiente();
  if (j >= static_cast<long long>(conjuntos_.size()))
    j = inicio_periodo_ + (j - inicio_periodo_) % periodo_;
  return en(conjuntos_[static_cast<std::size_t>(j)], v);
}

}  // namespace senderos
