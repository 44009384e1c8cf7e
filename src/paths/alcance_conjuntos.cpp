#include "paths/alcance_conjuntos.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <unordered_map>

namespace senderos {

// Why this shape.
//
// R(j+1) is the set of nodes with an arc into R(j). In a view with classes
// mod q (vista.hpp), a node v is only ever in the sets R(j) with
// j = c(v) mod q, so one slot per node holds the whole window R(j-q+1) ..
// R(j): v's slot is its membership in the last set of its class. Keeping,
// for every node u, the number of its arcs into the slots of its successors
// (all of one class, the one before u's), only the predecessors of the
// nodes that changed between R(j-q) and R(j) can change between R(j+1-q)
// and R(j+1). So one step costs the arcs into D(j) = R(j) xor R(j-q), and
// sets that grow slowly, waves that run round a ring or a torus, and sets
// that alternate between the classes cost what they change and not their
// size. Without classes q is 1. Starting from empty sets before R(0) makes
// D(0) = {destino}; R(0) is the one set not made from the one before, so
// the target's slot is decided again at the step that makes R(q).
//
// The sequence of the slots is a function of its last value, so once it
// repeats it is periodic. Brent's method finds the repeat: a copy of the
// slots at s for s = 0, 1, 2, 4, ..., and the number of nodes in which the
// current slots differ from that copy, kept exact by the changes
// themselves; the count reaching zero at a j with j - s a multiple of q is
// an exact repeat, found within about four times max(transient, period)
// steps. A step that changes nothing is a repeat at once (the slots stay as
// they are from there on: on a strongly connected graph, once the sets are
// whole classes, one period after the first whole one), and for the first
// steps a hash of every value of the slots finds short transients with
// large changes, as on random graphs. The slots of the period are then kept
// as each node's phases: the slots at the repeat and the phases at which a
// node's slot changes, so that membership is a look at a bit, or a search
// in the node's own list when its slot changes within the period. Only
// when those do not fit the budget does the periodic part go through the
// cursor below.
//
// Below the repeat the walk search asks for R(L-1), R(L-2), ... one after
// the other and moves back up on its later answers, so a cursor window
// moves by toggling the changes D(j), each kept as a list or, past n/32
// nodes, as a bitmap XORed in whole. The changes of all j may be far more
// than the graph (up to length times nodes), so only those of one block
// are in memory: the first pass keeps restart points (the slots as a
// bitmap and D(j)) each time the volume of changes since the last one
// passes a share of the budget, and a block is computed again from its
// restart point when the cursor enters it. When the restart points grow
// too many, every other one is dropped; a segment too large for one block
// is then split by a level of restart points of its own, computed when
// first entered. Every level holds a bounded number of points, each level
// divides the volume by that number, so memory stays within the budget
// whatever the length, and a descent from L-1 to 0 computes each block
// about once per level.
//
// Cost. With V the arcs into the changes D(j) summed over the steps of the
// first pass (up to the repeat, at most about four times max(transient,
// period) of the slots, and never past hasta), building costs O(n + V), and a walk of L
// arcs costs O(L) look-ups plus, below the repeat, the changes the cursor
// passes, at most V again per level of restart points (one or two unless
// the budget is tiny). V is O(m) whenever the sets settle within a few
// periods or change by few nodes at each step against the set one period
// before: every family of the benchmark and random graphs of any period,
// uniform, skewed or local. It is not linear when the sets keep changing by
// a large part of the graph against the set one period before for many
// steps (a transient much longer than the period with wide moving fronts,
// see bench/README.md), nor when the period of the whole sequence is much
// longer than the classes' (parts of different periods above the target)
// and its changes do not fit the budget as phases: the cursor then goes
// round the period, L / period times.

namespace {

std::size_t palabras_de(int n) { return (static_cast<std::size_t>(n) + 63) / 64; }

// Slots of 0 or 1, eight at a time: the multiplication gathers the low bit of
// each byte of a word into its top byte, in order.
std::vector<std::uint64_t> bits_de(const std::vector<std::uint8_t>& v) {
  std::vector<std::uint64_t> b((v.size() + 63) / 64, 0);
  const std::size_t enteras = v.size() / 8;
  for (std::size_t i = 0; i < enteras; ++i) {
    std::uint64_t x;
    std::memcpy(&x, v.data() + 8 * i, 8);
    b[i / 8] |= ((x * 0x0102040810204080ULL) >> 56) << (8 * (i % 8));
  }
  for (std::size_t u = 8 * enteras; u < v.size(); ++u)
    if (v[u]) b[u / 64] |= std::uint64_t{1} << (u % 64);
  return b;
}

}  // namespace

AlcanceConjuntos::AlcanceConjuntos(const Vista& arcos, int destino, long long hasta, std::size_t presupuesto,
                                   Ronda& vigia)
    : arcos_(arcos),
      dentro_(arcos.filtro()),
      vigia_(vigia),
      destino_(destino),
      hasta_(std::max(0LL, hasta)),
      n_(arcos.num_nodos()),
      q_(std::max(1LL, arcos.periodo())),
      presupuesto_(presupuesto) {
  assert(arcos.periodo() > 0);
  const std::size_t bytes_hito = palabras_de(n_) * 8 + 64;
  // A unit of volume is one entry of a change (4 bytes) or one step (an
  // offset of 8): about 8 bytes on average.
  bloque_ = std::max<std::size_t>(16, presupuesto / 8);
  max_hitos_ = std::max<std::size_t>(4, presupuesto / 4 / bytes_hito);
  const auto n = static_cast<std::size_t>(n_);
  en_.assign(n, 0);
  marca_.assign(palabras_de(n_), 0);
  cuenta_.assign(n, 0);
  en_[static_cast<std::size_t>(destino)] = 1;
  cambio_.assign(1, destino);
  primera_pasada();
}

// From the slots after R(j), with counts before D(j), to the same for j+1.
void AlcanceConjuntos::paso() {
  std::size_t trabajo = 1;
  nuevo_.clear();
  {
    candidatos_.clear();
    // Many changes: their predecessors are found again from the bitmap, in
    // node order (see below), and need no list.
    const bool lista = cambio_.size() * 64 < en_.size();
    auto marcar = [&](int u) {
      const auto iu = static_cast<std::size_t>(u);
      std::uint64_t& w = marca_[iu / 64];
      const std::uint64_t b = std::uint64_t{1} << (iu % 64);
      if (w & b) return;
      w |= b;
      if (lista) candidatos_.push_back(u);
    };
    if (j_ + 1 == q_) marcar(destino_);
    // The predecessors of the changes ahead, fetched while these are
    // counted: on large changes every look is a miss otherwise.
    constexpr std::size_t kAdelante = 8;
    for (std::size_t i = 0; i < cambio_.size(); ++i) {
      if (i + 2 * kAdelante < cambio_.size()) arcos_.anticipar(cambio_[i + 2 * kAdelante]);
      if (i + kAdelante < cambio_.size())
        for (int u : arcos_.predecesores_de(cambio_[i + kAdelante]))
          __builtin_prefetch(&cuenta_[static_cast<std::size_t>(u)], 1);
      const int v = cambio_[i];
      const int s = en_[static_cast<std::size_t>(v)] ? 1 : -1;
      auto pred = arcos_.predecesores_de(v);
      trabajo += pred.size();
      for (int u : pred) {
        if (!dentro_(u)) continue;
        cuenta_[static_cast<std::size_t>(u)] += s;
        marcar(u);
      }
    }
    auto decidir = [&](std::size_t iu) {
      if ((cuenta_[iu] > 0) != (en_[iu] != 0)) nuevo_.push_back(static_cast<int>(iu));
    };
    if (lista && candidatos_.size() * 64 < en_.size()) {
      for (int u : candidatos_) {
        const auto iu = static_cast<std::size_t>(u);
        marca_[iu / 64] = 0;
        decidir(iu);
      }
    } else {
      // Many: in node order, so that the next step reads their arcs in store
      // order instead of scattered (see ordenar_capa in vista.cpp).
      for (std::size_t w = 0; w < marca_.size(); ++w) {
        for (std::uint64_t x = marca_[w]; x; x &= x - 1)
          decidir(w * 64 + static_cast<std::size_t>(__builtin_ctzll(x)));
        marca_[w] = 0;
      }
      trabajo += marca_.size();
    }
  }
  for (int u : nuevo_) {
    auto& e = en_[static_cast<std::size_t>(u)];
    e ^= 1;
    unos_ += e ? 1 : -1;
  }
  cambio_.swap(nuevo_);
  ++j_;
  vigia_.pasos(trabajo);
}

AlcanceConjuntos::Hito AlcanceConjuntos::hito(std::size_t acumulado) const {
  return Hito{j_, acumulado, bits_de(en_), cambio_};
}

void AlcanceConjuntos::reiniciar(const Hito& h) {
  j_ = h.j;
  cambio_ = h.cambio;
  std::fill(en_.begin(), en_.end(), 0);
  std::fill(cuenta_.begin(), cuenta_.end(), 0);
  for (std::size_t w = 0; w < h.conjunto.size(); ++w)
    for (std::uint64_t x = h.conjunto[w]; x; x &= x - 1)
      en_[w * 64 + static_cast<std::size_t>(__builtin_ctzll(x))] = 1;
  // The counts are into the slots before D(j).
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
  // Room for the whole first block at once: growing by copies would touch
  // every page twice.
  log_.reserve(std::min<std::size_t>(bloque_, static_cast<std::size_t>(hasta_) * 4 + 16));
  log_inicio_.reserve(std::min<std::size_t>(bloque_, static_cast<std::size_t>(hasta_) + 2));
  abrir_log();

  // The slots now xor those at s: cleared, not copied, at each new s.
  std::vector<std::uint64_t> diferencia(palabras_de(n_), 0);
  // For the first steps, while the changes are all in memory, a hash of every
  // value of the slots finds the first repeat as it happens; a match is
  // checked exactly by the parity of the changes between the two. Past them
  // Brent's copies alone, which cost no memory per step.
  constexpr long long kConHuella = 4096;
  auto mezcla = [](int u) {
    std::uint64_t x = static_cast<std::uint64_t>(u) + 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
  };
  // The hash of j mixes in j mod q: only slots of one phase compare.
  auto fase = [&](long long j) { return mezcla(static_cast<int>(j % q_)) * 0x2545F4914F6CDD1DULL; };
  std::uint64_t huella = mezcla(destino_);
  std::unordered_map<std::uint64_t, long long> vistas{{huella ^ fase(0), 0}};
  auto repetido = [&](long long desde) {
    std::size_t impares = 0;
    for (long long j = desde + 1; j <= j_; ++j)
      para_cada(cambio(j), [&](int u) {
        const auto iu = static_cast<std::size_t>(u);
        marca_[iu / 64] ^= std::uint64_t{1} << (iu % 64);
        impares += (marca_[iu / 64] >> (iu % 64)) & 1U ? 1 : std::size_t(-1);
      });
    for (long long j = desde + 1; j <= j_; ++j)
      para_cada(cambio(j), [&](int u) { marca_[static_cast<std::size_t>(u) / 64] = 0; });
    return impares == 0;
  };
  long long s = 0, proximo = 1;
  std::size_t distintos = 0;  // nodes in which the slots now and at s differ
  std::size_t acumulado = 0, ultimo = 0, espacio = bloque_;
  bool residente = true;
  while (j_ < hasta_) {
    acumulado += cambio_.size() + 1;
    paso();
    for (int u : cambio_) {
      const auto iu = static_cast<std::size_t>(u);
      std::uint64_t& w = diferencia[iu / 64];
      w ^= std::uint64_t{1} << (iu % 64);
      if ((w >> (iu % 64)) & 1U)
        ++distintos;
      else
        --distintos;
    }
    if (residente) {
      if (acumulado + cambio_.size() + 1 > bloque_) {
        residente = false;
        log_hasta_ = log_desde_;
        std::vector<int>().swap(log_);
        std::vector<std::uint32_t>().swap(log_inicio_);
        std::vector<std::uint32_t>().swap(log_con_bits_);
        std::vector<std::uint64_t>().swap(log_bits_);
        std::vector<std::size_t>().swap(log_cuantos_);
      } else {
        anotar();
        log_hasta_ = j_ + 1;
        if (j_ < kConHuella) {
          for (int u : cambio_) huella += en_[static_cast<std::size_t>(u)] ? mezcla(u) : 0 - mezcla(u);
          auto [it, nueva] = vistas.emplace(huella ^ fase(j_), j_);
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
    if (cambio_.empty() || unos_ == arcos_.miembros()) {
      // The slots stay as they are from here on (nothing changed, or every
      // node of the view is in: on a strongly connected graph, the sets are
      // whole classes): the sets repeat with q.
      ancla_ = cambio_.empty() ? j_ - 1 : j_;
      periodo_ = q_;
      break;
    }
    if (distintos == 0 && (j_ - s) % q_ == 0) {
      ancla_ = s;
      periodo_ = j_ - s;
      break;
    }
    if (j_ == proximo) {
      std::fill(diferencia.begin(), diferencia.end(), 0);
      s = j_;
      distintos = 0;
      proximo = 2 * j_;
    }
  }
  fin_ = j_;
  niveles_[0].hasta = j_ + 1;
  niveles_[0].acumulado_hasta = acumulado + cambio_.size() + 1;
  cursor_ = bits_de(en_);
  // The slots at fin_ are those at ancla_.
  c_ = periodo_ > 0 ? ancla_ : fin_;
  if (periodo_ > 0) guardar_fases();
}

// The slots of the period as phases: the cursor stands at fin_, whose slots
// are those at ancla; the changes after ancla up to fin_ give each node's
// phases (none past fin_: then the slots stay as they are). Nothing is kept
// when they pass the budget.
void AlcanceConjuntos::guardar_fases() {
  const auto n = static_cast<std::size_t>(n_);
  std::vector<std::pair<int, std::uint32_t>> pares;
  const std::size_t tope = presupuesto_ / 12;
  for (long long c = 1; c < periodo_ && ancla_ + c < fin_; ++c) {
    const Cambio d = cambio(ancla_ + c);
    if (pares.size() + d.cuantos > tope) return;
    para_cada(d, [&](int u) { pares.push_back({u, static_cast<std::uint32_t>(c)}); });
    vigia_.pasos(d.cuantos + 1);
  }
  base_ = cursor_;
  con_fases_ = true;
  vigia_.pasos(base_.size() + 1);
  // No node changes within the period: the slots at ancla are all there is.
  if (pares.empty()) return;
  inicio_fase_.assign(n + 1, 0);
  for (const auto& [u, c] : pares) ++inicio_fase_[static_cast<std::size_t>(u) + 1];
  for (std::size_t u = 0; u < n; ++u) inicio_fase_[u + 1] += inicio_fase_[u];
  fases_.resize(pares.size());
  // In order of phase, so each node's list comes sorted; each start serves as
  // its node's cursor and is put back after.
  for (const auto& [u, c] : pares) fases_[inicio_fase_[static_cast<std::size_t>(u)]++] = c;
  for (std::size_t u = n; u > 0; --u) inicio_fase_[u] = inicio_fase_[u - 1];
  inicio_fase_[0] = 0;
  vigia_.pasos(n + pares.size());
}

// v's slot at the phase of j; the slots from ancla - q + 1 to ancla are
// those one period later.
bool AlcanceConjuntos::en_fase(long long j, int v) const {
  const auto iv = static_cast<std::size_t>(v);
  const bool b = (base_[iv / 64] >> (iv % 64)) & 1U;
  if (fases_.empty()) return b;
  const auto c = static_cast<std::uint32_t>(((j - ancla_) % periodo_ + periodo_) % periodo_);
  const auto* a = fases_.data() + inicio_fase_[iv];
  const auto* z = fases_.data() + inicio_fase_[iv + 1];
  const auto k = std::upper_bound(a, z, c) - a;
  return (static_cast<unsigned>(b) ^ static_cast<unsigned>(k & 1)) != 0;
}

// The log holds D(0) .. : from a restart point on, the change into it first.
void AlcanceConjuntos::abrir_log() {
  log_.clear();
  log_inicio_.assign(1, 0);
  log_con_bits_.clear();
  log_bits_.clear();
  log_cuantos_.clear();
  anotar();
}

// cambio_ at the end of the log. A bitmap takes n/8 bytes against the list's
// 4 a node: on sets that double at each step the few last changes, each of
// a large part of the graph, would be most of the log as lists.
void AlcanceConjuntos::anotar() {
  if (cambio_.size() * 32 > static_cast<std::size_t>(n_)) {
    const std::size_t base = log_bits_.size();
    log_bits_.resize(base + marca_.size(), 0);
    for (int u : cambio_) {
      const auto iu = static_cast<std::size_t>(u);
      log_bits_[base + iu / 64] |= std::uint64_t{1} << (iu % 64);
    }
    log_cuantos_.push_back(cambio_.size());
    log_con_bits_.push_back(static_cast<std::uint32_t>(log_inicio_.size() - 1));
    vigia_.pasos(marca_.size() + 1);
  } else {
    log_.insert(log_.end(), cambio_.begin(), cambio_.end());
  }
  log_inicio_.push_back(static_cast<std::uint32_t>(log_.size()));
}

template <class F>
void AlcanceConjuntos::para_cada(const Cambio& c, F f) const {
  if (!c.bits) {
    for (int u : c.lista) f(u);
    return;
  }
  for (std::size_t w = 0; w < marca_.size(); ++w)
    for (std::uint64_t x = c.bits[w]; x; x &= x - 1)
      f(static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(x))));
}

// D(j) from the block that holds it, computing the block first when needed.
AlcanceConjuntos::Cambio AlcanceConjuntos::cambio(long long j) {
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
  Cambio c;
  c.lista = {log_.data() + log_inicio_[d], log_.data() + log_inicio_[d + 1]};
  c.cuantos = c.lista.size();
  if (c.lista.empty() && !log_con_bits_.empty()) {
    const auto k = std::lower_bound(log_con_bits_.begin(), log_con_bits_.end(), d) - log_con_bits_.begin();
    if (static_cast<std::size_t>(k) < log_con_bits_.size() &&
        log_con_bits_[static_cast<std::size_t>(k)] == d) {
      c.bits = log_bits_.data() + static_cast<std::size_t>(k) * marca_.size();
      c.cuantos = log_cuantos_[static_cast<std::size_t>(k)];
    }
  }
  return c;
}

void AlcanceConjuntos::cargar(const Hito& h, long long hasta) {
  ++recalculos_;
  reiniciar(h);
  abrir_log();
  while (j_ + 1 < hasta) {
    paso();
    anotar();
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

// A search for walks asks for j, j-1, j-2, ... on its way down and, between
// answers, goes back up: a set asked for with a greater index than the one
// before is one it had passed, and is copied (once) while the copies fit in
// an eighth of the budget. Each copy costs n/64 words, at most once per
// index, and saves the moves through it that every later answer would make.
void AlcanceConjuntos::leer(long long c) {
  if (!copias_.empty()) {
    const auto e = copias_.find(c);
    if (e != copias_.end()) {
      leido_ = e->second.data();
      leido_c_ = c;
      return;
    }
  }
  const bool subida = leido_c_ >= 0 && c > leido_c_;
  mover(c);
  leido_ = cursor_.data();
  leido_c_ = c;
  const std::size_t bytes = cursor_.size() * sizeof(std::uint64_t);
  if (subida && bytes_copias_ + bytes <= presupuesto_ / 8) {
    leido_ = copias_.emplace(c, cursor_).first->second.data();
    bytes_copias_ += bytes;
    vigia_.pasos(cursor_.size() + 1);
  }
}

void AlcanceConjuntos::alternar(long long j) {
  const Cambio d = cambio(j);
  if (d.bits) {
    for (std::size_t w = 0; w < cursor_.size(); ++w) cursor_[w] ^= d.bits[w];
    vigia_.pasos(cursor_.size() + 1);
    return;
  }
  for (int u : d.lista) {
    const auto iu = static_cast<std::size_t>(u);
    cursor_[iu / 64] ^= std::uint64_t{1} << (iu % 64);
  }
  vigia_.pasos(d.lista.size() + 1);
}

// Moves the cursor so that its window holds canonical index c: c_ in
// c .. c + q - 1. Round the period, when it has no phases, to c itself and
// the shorter way, through D(ancla + periodo) = the change from the slots
// at ancla + periodo - 1 to those at ancla.
void AlcanceConjuntos::mover(long long c) {
  const long long p = periodo_, a = ancla_;
  if (!(p > 0 && !con_fases_)) {
    while (c_ > c + q_ - 1) {
      alternar(c_);
      --c_;
    }
    while (c_ < c) {
      alternar(c_ + 1);
      ++c_;
    }
    return;
  }
  while (c_ != c) {
    const bool ciclo = c_ >= a && c >= a;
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

}  // namespace senderos
