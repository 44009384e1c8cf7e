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

bool Alcance::Conjunto::contiene(int v) const {
  if (denso) return (bits[static_cast<std::size_t>(v) / 64] >> (v % 64)) & 1U;
  return std::binary_search(elementos.begin(), elementos.end(), v);
}

template <typename F>
void Alcance::Conjunto::recorrer(F&& f) const {
  if (!denso) {
    for (int v : elementos) f(v);
    return;
  }
  for (std::size_t w = 0; w < bits.size(); ++w)
    for (std::uint64_t x = bits[w]; x; x &= x - 1)
      f(static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(x))));
}

bool Alcance::Conjunto::operator==(const Conjunto& o) const {
  if (huella != o.huella) return false;
  if (denso == o.denso) return denso ? bits == o.bits : elementos == o.elementos;
  const Conjunto& d = denso ? *this : o;
  const Conjunto& s = denso ? o : *this;
  std::size_t n = 0;
  for (std::uint64_t w : d.bits) n += static_cast<std::size_t>(__builtin_popcountll(w));
  if (n != s.elementos.size()) return false;
  return std::all_of(s.elementos.begin(), s.elementos.end(), [&](int v) { return d.contiene(v); });
}

Alcance::Alcance(const AlmacenArcos& arcos, int destino, const std::vector<int>* componente, int comp,
                 std::size_t presupuesto)
    : arcos_(arcos),
      componente_(componente),
      comp_(comp),
      presupuesto_(presupuesto),
      marca_(static_cast<std::size_t>(arcos.num_nodos()), -1) {
  Conjunto r0;
  r0.elementos.push_back(destino);
  r0.huella = mezclar(static_cast<std::uint64_t>(destino));
  usados_ = r0.bytes();
  conjuntos_.push_back(std::move(r0));
  por_huella_.emplace(conjuntos_.back().huella, 0);
}

// The nodes with an arc into c: sparse while small, a bitmap once large.
Alcance::Conjunto Alcance::siguiente(const Conjunto& c) {
  ++paso_;
  nuevos_.clear();
  c.recorrer([&](int v) {
    for (int u : arcos_.predecesores_de(v)) {
      if (marca_[static_cast<std::size_t>(u)] == paso_) continue;
      if (componente_ && (*componente_)[static_cast<std::size_t>(u)] != comp_) continue;
      marca_[static_cast<std::size_t>(u)] = paso_;
      nuevos_.push_back(u);
    }
  });
  Conjunto r;
  for (int u : nuevos_) r.huella += mezclar(static_cast<std::uint64_t>(u));
  const auto n = static_cast<std::size_t>(arcos_.num_nodos());
  if (nuevos_.size() * 32 > n) {
    r.denso = true;
    r.bits.assign((n + 63) / 64, 0);
    for (int u : nuevos_) r.bits[static_cast<std::size_t>(u) / 64] |= std::uint64_t{1} << (u % 64);
  } else {
    std::sort(nuevos_.begin(), nuevos_.end());
    r.elementos = nuevos_;
  }
  return r;
}

void Alcance::calcular_siguiente() {
  Conjunto c = siguiente(conjuntos_.back());
  auto [desde, hasta] = por_huella_.equal_range(c.huella);
  for (auto it = desde; it != hasta; ++it) {
    if (conjuntos_[it->second] == c) {
      // Seen before: from here on the sets repeat with this period.
      inicio_periodo_ = static_cast<long long>(it->second);
      periodo_ = static_cast<long long>(conjuntos_.size()) - inicio_periodo_;
      return;
    }
  }
  usados_ += c.bytes();
  if (usados_ > presupuesto_) {
    limite_ = static_cast<long long>(conjuntos_.size());
    hitos_.push_back(std::move(c));
    return;
  }
  por_huella_.emplace(c.huella, conjuntos_.size());
  conjuntos_.push_back(std::move(c));
}

// R(j) for j at or past the budget's limit, through the block that holds it.
const Alcance::Conjunto& Alcance::tras_el_limite(long long j) {
  long long b = (j - limite_) / kBloque;
  while (static_cast<long long>(hitos_.size()) <= b) {
    Conjunto c = hitos_.back();
    for (long long i = 0; i < kBloque; ++i) c = siguiente(c);
    hitos_.push_back(std::move(c));
  }
  if (bloque_ != b) {
    cache_.clear();
    cache_.push_back(hitos_[static_cast<std::size_t>(b)]);
    for (long long i = 1; i < kBloque; ++i) cache_.push_back(siguiente(cache_.back()));
    bloque_ = b;
  }
  return cache_[static_cast<std::size_t>((j - limite_) % kBloque)];
}

bool Alcance::contiene(long long j, int v) {
  if (j < 0) return false;
  while (periodo_ == 0 && limite_ < 0 && static_cast<long long>(conjuntos_.size()) <= j) calcular_siguiente();
  if (j < static_cast<long long>(conjuntos_.size()))
    return conjuntos_[static_cast<std::size_t>(j)].contiene(v);
  if (periodo_ > 0)
    return conjuntos_[static_cast<std::size_t>(inicio_periodo_ + (j - inicio_periodo_) % periodo_)].contiene(
        v);
  return tras_el_limite(j).contiene(v);
}

}  // namespace senderos
