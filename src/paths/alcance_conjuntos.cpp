#include "paths/alcance_conjuntos.hpp"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace senderos {

// Why this shape.
//
// R(j+1) is the set of nodes with an arc into R(j). Keeping, for every node
// u, the number of its arcs into the current set, only the predecessors of
// the nodes that entered or left it between j-1 and j can change between j
// and j+1. So one step costs the arcs into D(j) = R(j) xor R(j-1), and a set
// that grows slowly, or a wave that runs round a ring, costs what it changes
// and not its size. Starting from R(-1) empty makes D(0) = {destino} and
// needs no special first step.
//
// The sequence is a function of its last set, so once a set repeats it is
// periodic. Brent's method finds the repeat: a copy of R(s) for s = 0, 1, 2,
// 4, ..., and the number of nodes in which the current set differs from that
// copy, kept exact by the changes themselves; the count reaching zero is an
// exact repeat R(s + p) = R(s) with p the period, found within about four
// times max(transient, period) steps; a step that changes nothing is a
// period of 1 at once. Past s the set of j is that of
// s + (j - s) mod p. Sets that alternate, as on a dense bipartite graph, are
// caught in a few steps.
//
// The walk search asks for R(L-1), R(L-2), ... one after the other and moves
// back up on its later answers, so a cursor set moves by toggling the
// changes D(j). The changes of all j may be far more than the graph (up to
// length times nodes), so only those of one block are in memory: the first
// pass keeps restart points (R(j) as a bitmap and D(j)) each time the volume
// of changes since the last one passes a share of the budget, and a block is
// computed again from its restart point when the cursor enters it. When the
// restart points grow too many, every other one is dropped; a segment too
// large for one block is then split by a level of restart points of its
// own, computed when first entered. Every level holds a bounded number of
// points, each level divides the volume by that number, so memory stays
// within the budget whatever the length, and a descent from L-1 to 0
// computes each block about once per level.
//
// When the repeat comes soon enough that every distinct set fits the budget
// as a bitmap, they are all kept and looked up directly: a short period with
// large changes would otherwise pay its changes at every step of the walk.

namespace {

std::size_t palabras_de(int n) { return (static_cast<std::size_t>(n) + 63) / 64; }

}  // namespace

AlcanceConjuntos::AlcanceConjuntos(const Vista& arcos, int destino, long long hasta, Filtro filtro,
                                   std::size_t presupuesto, Ronda& vigia)
    : arcos_(arcos),
      dentro_(filtro),
      vigia_(vigia),
      destino_(destino),
      hasta_(std::max(0LL, hasta)),
      n_(arcos.num_nodos()),
      presupuesto_(presupuesto) {
  const std::size_t bytes_hito = palabras_de(n_) * 8 + 64;
  // A unit of volume is one entry of a change (4 bytes) or one step (an
  // offset of 8): about 8 bytes on average.
  bloque_ = std::max<std::size_t>(16, presupuesto / 8);
  max_hitos_ = std::max<std::size_t>(4, presupuesto / 4 / bytes_hito);
  const auto n = static_cast<std::size_t>(n_);
  en_.assign(n, 0);
  marca_.assign(n, 0);
  cuenta_.assign(n, 0);
  en_[static_cast<std::size_t>(destino)] = 1;
  cambio_.assign(1, destino);
  primera_pasada();
}

// From (R(j), counts into R(j-1), D(j)) to the same for j+1.
void AlcanceConjuntos::paso() {
  std::size_t trabajo = 1;
  candidatos_.clear();
  // R(0) is the one set not made of the nodes with an arc into the one
  // before: the target leaves it by its count, like any other node.
  if (j_ == 0) {
    marca_[static_cast<std::size_t>(destino_)] = 1;
    candidatos_.push_back(destino_);
  }
  for (int v : cambio_) {
    const int s = en_[static_cast<std::size_t>(v)] ? 1 : -1;
    auto pred = arcos_.predecesores_de(v);
    trabajo += pred.size();
    for (int u : pred) {
      if (!dentro_(u)) continue;
      const auto iu = static_cast<std::size_t>(u);
      cuenta_[iu] += s;
      if (!marca_[iu]) {
        marca_[iu] = 1;
        candidatos_.push_back(u);
      }
    }
  }
  nuevo_.clear();
  for (int u : candidatos_) {
    const auto iu = static_cast<std::size_t>(u);
    marca_[iu] = 0;
    if ((cuenta_[iu] > 0) != (en_[iu] != 0)) nuevo_.push_back(u);
  }
  for (int u : nuevo_) en_[static_cast<std::size_t>(u)] ^= 1;
  cambio_.swap(nuevo_);
  ++j_;
  vigia_.pasos(trabajo);
}

AlcanceConjuntos::Hito AlcanceConjuntos::hito(std::size_t acumulado) const {
  Hito h{j_, acumulado, std::vector<std::uint64_t>(palabras_de(n_), 0), cambio_};
  for (std::size_t u = 0; u < en_.size(); ++u)
    if (en_[u]) h.conjunto[u / 64] |= std::uint64_t{1} << (u % 64);
  return h;
}

void AlcanceConjuntos::reiniciar(const Hito& h) {
  j_ = h.j;
  cambio_ = h.cambio;
  std::fill(en_.begin(), en_.end(), 0);
  std::fill(cuenta_.begin(), cuenta_.end(), 0);
  for (std::size_t w = 0; w < h.conjunto.size(); ++w)
    for (std::uint64_t x = h.conjunto[w]; x; x &= x - 1)
      en_[w * 64 + static_cast<std::size_t>(__builtin_ctzll(x))] = 1;
  // The counts are into R(j-1) = R(j) xor D(j).
  for (int v : cambio_) en_[static_cast<std::size_t>(v)] ^= 1;
  std::size_t trabajo = en_.size() / 8;
  for (std::size_t v = 0; v < en_.size(); ++v) {
    if (!en_[v]) continue;
    auto pred = arcos_.predecesores_de(static_cast<int>(v));
    trabajo += pred.size();
    for (int u : pred)
      if (dentro_(u)) ++cuenta_[static_cast<std::size_t>(u)];
  }
  for (int v : cambio_) en_[static_cast<std::size_t>(v)] ^= 1;
  vigia_.pasos(trabajo);
}

void AlcanceConjuntos::primera_pasada() {
  niveles_.push_back({0, 0, 0, {}});
  niveles_[0].hitos.push_back(hito(0));
  log_desde_ = 0;
  log_hasta_ = 1;
  log_ = cambio_;
  log_inicio_ = {0, log_.size()};

  std::vector<std::uint8_t> foto = en_;  // R(s)
  // For the first steps, while the changes are all in memory, a hash of every
  // set finds the first repeat as it happens (short transients with large
  // changes, as on random graphs); a match is checked exactly by the parity
  // of the changes between the two. Past them Brent's copies alone, which
  // cost no memory per step.
  constexpr long long kConHuella = 4096;
  auto mezcla = [](int u) {
    std::uint64_t x = static_cast<std::uint64_t>(u) + 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
  };
  std::uint64_t huella = mezcla(destino_);
  std::unordered_map<std::uint64_t, long long> vistas{{huella, 0}};
  auto repetido = [&](long long desde) {
    std::size_t impares = 0;
    for (std::size_t i = log_inicio_[static_cast<std::size_t>(desde + 1)]; i < log_.size(); ++i) {
      const auto iu = static_cast<std::size_t>(log_[i]);
      marca_[iu] ^= 1;
      impares += marca_[iu] ? 1 : std::size_t(-1);
    }
    for (std::size_t i = log_inicio_[static_cast<std::size_t>(desde + 1)]; i < log_.size(); ++i)
      marca_[static_cast<std::size_t>(log_[i])] = 0;
    return impares == 0;
  };
  long long s = 0, proximo = 1;
  std::size_t distintos = 0;  // nodes in which R(j) and R(s) differ
  std::size_t acumulado = 0, ultimo = 0, espacio = bloque_;
  bool residente = true;
  while (j_ < hasta_) {
    acumulado += cambio_.size() + 1;
    paso();
    for (int u : cambio_) {
      const auto iu = static_cast<std::size_t>(u);
      if (en_[iu] == foto[iu])
        --distintos;
      else
        ++distintos;
    }
    if (residente) {
      if (acumulado + cambio_.size() + 1 > bloque_) {
        residente = false;
        log_hasta_ = log_desde_;
        std::vector<int>().swap(log_);
        std::vector<std::size_t>().swap(log_inicio_);
      } else {
        log_.insert(log_.end(), cambio_.begin(), cambio_.end());
        log_inicio_.push_back(log_.size());
        log_hasta_ = j_ + 1;
        if (j_ < kConHuella) {
          for (int u : cambio_) huella += en_[static_cast<std::size_t>(u)] ? mezcla(u) : 0 - mezcla(u);
          auto [it, nueva] = vistas.emplace(huella, j_);
          if (!nueva && repetido(it->second)) {
            ancla_ = it->second;
            periodo_ = j_ - it->second;
          }
        }
      }
      if (!residente || j_ == kConHuella) vistas = {};
    }
    if (periodo_ > 0) {
      // Found by its hash; the restart points below are not needed then.
      niveles_[0].hitos.resize(1);
      break;
    }
    auto& hitos = niveles_[0].hitos;
    if (acumulado - ultimo >= espacio) {
      hitos.push_back(hito(acumulado));
      if (hitos.size() > max_hitos_) {
        std::size_t k = 0;
        for (std::size_t i = 0; i < hitos.size(); i += 2, ++k)
          if (i != k) hitos[k] = std::move(hitos[i]);
        hitos.resize(k);
        espacio *= 2;
      }
      ultimo = hitos.back().acumulado;
    }
    if (distintos == 0) {
      ancla_ = s;
      periodo_ = j_ - s;
      break;
    }
    if (cambio_.empty()) {
      // R(j) = R(j-1): a fixed point, known without waiting for Brent.
      ancla_ = j_ - 1;
      periodo_ = 1;
      break;
    }
    if (j_ == proximo) {
      foto = en_;
      s = j_;
      distintos = 0;
      proximo = 2 * j_;
    }
  }
  fin_ = j_;
  niveles_[0].hasta = j_ + 1;
  niveles_[0].acumulado_hasta = acumulado + cambio_.size() + 1;

  if (periodo_ > 0 && static_cast<std::size_t>(ancla_ + periodo_) * palabras_de(n_) * 8 <= presupuesto_ / 2) {
    guardar_todos();
    return;
  }
  cursor_ = en_;
  c_ = periodo_ > 0 ? ancla_ : fin_;
}

void AlcanceConjuntos::guardar_todos() {
  palabras_ = palabras_de(n_);
  const auto total = static_cast<std::size_t>(ancla_ + periodo_);
  fijos_.assign(total * palabras_, 0);
  std::vector<std::uint64_t> actual(palabras_, 0);
  for (std::size_t j = 0; j < total; ++j) {
    for (int u : cambio(static_cast<long long>(j))) {
      const auto iu = static_cast<std::size_t>(u);
      actual[iu / 64] ^= std::uint64_t{1} << (iu % 64);
    }
    std::copy(actual.begin(), actual.end(), fijos_.begin() + static_cast<long>(j * palabras_));
    vigia_.pasos(palabras_);
  }
  // Nothing else is needed from here on.
  niveles_ = {};
  log_ = {};
  log_inicio_ = {};
  en_ = {};
  marca_ = {};
  cuenta_ = {};
  cambio_ = {};
  candidatos_ = {};
  nuevo_ = {};
}

// D(j) from the block that holds it, computing the block first when needed.
std::span<const int> AlcanceConjuntos::cambio(long long j) {
  for (std::size_t i = 0; !(j >= log_desde_ && j < log_hasta_);) {
    const Nivel& nivel = niveles_[i];
    auto it = std::upper_bound(nivel.hitos.begin(), nivel.hitos.end(), j,
                               [](long long x, const Hito& h) { return x < h.j; });
    const auto k = static_cast<std::size_t>(it - nivel.hitos.begin()) - 1;
    const bool ultimo = k + 1 == nivel.hitos.size();
    const long long a = nivel.hitos[k].j, b = ultimo ? nivel.hasta : nivel.hitos[k + 1].j;
    const std::size_t acumulado_b = ultimo ? nivel.acumulado_hasta : nivel.hitos[k + 1].acumulado;
    const std::size_t volumen = acumulado_b - nivel.hitos[k].acumulado;
    const bool indivisible = i > 0 && nivel.hitos.size() == 1;
    if (volumen <= bloque_ || b - a <= 1 || indivisible) {
      cargar(nivel.hitos[k], b);
      break;
    }
    if (i + 1 < niveles_.size() && niveles_[i + 1].desde == a && niveles_[i + 1].hasta == b) {
      ++i;
      continue;
    }
    niveles_.resize(i + 1);
    subdividir(i, k, b, acumulado_b);
    ++i;
  }
  const auto d = static_cast<std::size_t>(j - log_desde_);
  return {log_.data() + log_inicio_[d], log_.data() + log_inicio_[d + 1]};
}

void AlcanceConjuntos::cargar(const Hito& h, long long hasta) {
  ++recalculos_;
  reiniciar(h);
  log_.assign(cambio_.begin(), cambio_.end());
  log_inicio_.assign({0, log_.size()});
  while (j_ + 1 < hasta) {
    paso();
    log_.insert(log_.end(), cambio_.begin(), cambio_.end());
    log_inicio_.push_back(log_.size());
  }
  log_desde_ = h.j;
  log_hasta_ = hasta;
}

void AlcanceConjuntos::subdividir(std::size_t i, std::size_t k, long long hasta,
                                  std::size_t acumulado_hasta) {
  ++recalculos_;
  Nivel nuevo{niveles_[i].hitos[k].j, hasta, acumulado_hasta, {niveles_[i].hitos[k]}};
  const Hito& origen = nuevo.hitos[0];
  reiniciar(origen);
  const std::size_t volumen = acumulado_hasta - origen.acumulado;
  const std::size_t espacio = std::max(bloque_, (volumen + max_hitos_ - 1) / max_hitos_);
  std::size_t acumulado = origen.acumulado, ultimo = acumulado;
  while (j_ + 1 < hasta) {
    acumulado += cambio_.size() + 1;
    paso();
    if (acumulado - ultimo >= espacio) {
      nuevo.hitos.push_back(hito(acumulado));
      ultimo = acumulado;
    }
  }
  niveles_.push_back(std::move(nuevo));
}

long long AlcanceConjuntos::canonico(long long j) const {
  if (periodo_ == 0 || j < ancla_ + periodo_) return j;
  return ancla_ + (j - ancla_) % periodo_;
}

void AlcanceConjuntos::alternar(long long j) {
  auto d = cambio(j);
  for (int u : d) cursor_[static_cast<std::size_t>(u)] ^= 1;
  vigia_.pasos(d.size() + 1);
}

// Moves the cursor to canonical index c; inside the periodic part the shorter
// way round, through D(ancla + periodo) = R(ancla) xor R(ancla + periodo - 1).
void AlcanceConjuntos::mover(long long c) {
  const long long p = periodo_, a = ancla_;
  while (c_ != c) {
    const bool ciclo = p > 0 && c_ >= a && c >= a;
    bool arriba = c > c_;
    if (ciclo) {
      const long long subir = ((c - c_) % p + p) % p;
      arriba = subir <= p - subir;
    }
    if (arriba) {
      if (ciclo && c_ == a + p - 1) {
        alternar(a + p);
        c_ = a;
      } else {
        alternar(c_ + 1);
        ++c_;
      }
    } else {
      if (ciclo && c_ == a) {
        alternar(a + p);
        c_ = a + p - 1;
      } else {
        alternar(c_);
        --c_;
      }
    }
  }
}

bool AlcanceConjuntos::contiene(long long j, int v) {
  assert(j <= hasta_);
  if (j < 0 || j > hasta_ || !dentro_(v)) return false;
  const long long c = canonico(j);
  const auto iv = static_cast<std::size_t>(v);
  if (!fijos_.empty()) return (fijos_[static_cast<std::size_t>(c) * palabras_ + iv / 64] >> (iv % 64)) & 1U;
  mover(c);
  return cursor_[iv] != 0;
}

}  // namespace senderos
