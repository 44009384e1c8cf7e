#include "paths/alcance_conjuntos.hpp"

#include <algorithm>
#include <cassert>
#include <optional>

namespace senderos {

// The moving set: why it is right, and what it costs.
//
// The slots (alcance_marcha.hpp). R(j+1) is the set of nodes with an arc
// into R(j). In a view graded mod q (vista.hpp) every arc goes from a class
// c + 1 to the class c, so R(j) holds nodes of class j mod q only, and one
// slot per node holds the q sets R(j-q+1) .. R(j) at once; S(j) names the
// slots after step j. Step j+1 changes only class j+1 mod q, from R(j+1-q)
// to R(j+1). A node u of that class belongs to R(j+1) when it has an arc
// into R(j), the slots of class j after D(j): its count of such arcs after
// D(j) is counted in. Its slot held R(j+1-q), which was decided the same
// way from R(j-q), the slots of class j before D(j), so a node whose count
// D(j) did not touch keeps its slot rightly; the one slot that was not
// decided from the set before it is the target's R(0), and step q decides
// it. So deciding the predecessors of D(j), and the target at step q, makes
// S(j+1) exactly.
//
// The repeat. S(j+1) is a function of S(j) and j mod q alone, for every j >=
// 0 (step q included: it decides the target from R(q-1)). So once the pair
// repeats, S(a) = S(b) with a = b mod q and a < b, the slots are periodic
// from a: S(a+i) = S(b+i), and R(j) = R(j + b - a) for every j > a - q.
// Equal slots at different phases are not a repeat: with t -> x and a cycle
// x -> y -> z -> x (q = 3), the slots after steps 0, 1 and 2 all hold {t},
// yet step 3 empties t's slot. misma_fase() checks the phase; four ways
// find the pair:
//  - an empty change at j >= q: R(j) = R(j-q), so R(i) = R(i+q) for every
//    i >= j - q and no slot changes again: the repeat (j-1, q). Below q an
//    empty change only says that R(j) is empty (the set q before it is
//    before R(0)), and the target's slot still empties at step q;
//  - every slot 1 at j >= q: every node of the view is then in some R(i)
//    with i >= 1, so it has an arc inside the view, into the class below it,
//    and the next set of its class is again the whole class: nothing
//    changes, the repeat (j, q). This spares the step that would read the
//    arcs into the last change, most of the graph where the sets fill it;
//  - while the log holds every change so far (and for 4096 steps at most),
//    a hash of the slots, a sum over the nodes in their slots moved by the
//    changes, finds the first repeat as it happens: short transients with
//    large changes, as on random graphs. A match is checked exactly, its
//    phase and its slots, by the parity of the changes between the two
//    steps;
//  - Brent's method: the slots at s for s = 0, 1, 2, 4, ..., kept as the
//    nodes in which the slots now differ from them, a count kept exact by
//    the changes; found within about four times max(transient, period)
//    steps, at no memory per step.
// From the repeat on, the sets are read at their canonical index (canonico)
// in the first period, or from each node's phases (guardar_fases).
//
// The log and the restart points. D(j) is S(j) xor S(j-1), so the slots after
// any step follow from the slots after another one by toggling the changes
// between them: the cursor that the walk search reads moves so. The changes
// of all j may be far more than the graph (up to length times nodes), so
// only those of one block of steps are in memory (alcance_registro.hpp).
// The first pass keeps a restart point each time the volume of changes since
// the last one passes a share of the budget: the step, its slots and its
// change. That is the whole state after that step: the counts follow from
// the slots before the change, S(j) xor D(j), and the phase from j; and the
// steps are a function of the state, so a block computed again from its
// point makes exactly the changes the first pass made. Where the points
// fall changes no answer, only time and memory. When they grow too many,
// every other one is dropped; a segment too large for one block is then
// split by a level of points of its own, made the same way when the cursor
// first enters it. Every level holds a bounded number of points, each level
// divides the volume by that number, so memory stays within the budget
// whatever the length, and a descent from L-1 to 0 computes each block
// about once per level.
//
// Cost. With V the arcs into the changes D(j) summed over the steps of the
// first pass (up to the repeat, at most about four times max(transient,
// period) of the slots, and never past hasta), building costs O(n + V), and
// a walk of L arcs costs O(L) look-ups plus, below the repeat, the changes
// the cursor passes, at most V again per level of restart points (one or two
// unless the budget is tiny). V is O(m) whenever the sets settle within a
// few periods or change by few nodes at each step against the set one
// period before: every family of the benchmark and random graphs of any
// period, uniform, skewed or local. It is not linear when the sets keep
// changing by a large part of the graph against the set one period before
// for many steps (a transient much longer than the period with wide moving
// fronts, as on a ring with a short chord at every node), unless against a
// set a few periods further back they change little, which a cover of the
// view lets the same engine compare (vista.cpp); nor when the period of the
// whole sequence is much longer than the classes' (parts of different
// periods above the target) and its changes do not fit the budget as
// phases: the cursor then goes round the period, L / period times. See
// bench/README.md for such graphs.

namespace {

// Brent's method on the slots: a copy at s, kept as the nodes in which the
// slots now differ from it; the next copy is taken at 2s.
class Brent {
 public:
  explicit Brent(std::size_t palabras) : diferencia_(palabras, 0) {}
  void anotar(const std::vector<int>& cambio) {
    for (int u : cambio) {
      const auto iu = static_cast<std::size_t>(u);
      std::uint64_t& w = diferencia_[iu / 64];
      w ^= std::uint64_t{1} << (iu % 64);
      if ((w >> (iu % 64)) & 1U)
        ++distintos_;
      else
        --distintos_;
    }
  }
  bool iguales() const { return distintos_ == 0; }
  long long s() const { return s_; }
  void seguir(long long j) {
    if (j != proximo_) return;
    std::fill(diferencia_.begin(), diferencia_.end(), 0);
    s_ = j;
    distintos_ = 0;
    proximo_ = 2 * j;
  }

 private:
  std::vector<std::uint64_t> diferencia_;
  std::size_t distintos_ = 0;
  long long s_ = 0, proximo_ = 1;
};

// A hash of the slots after each step, for the first steps: the step where a
// hash was first seen.
class Huella {
 public:
  static constexpr long long kPasos = 4096;
  explicit Huella(int destino) : suma_(mezcla(destino)), vistas_{{suma_, 0}} {}
  // After step j: the first earlier step with the same hash, if any.
  std::optional<long long> anotar(long long j, const Marcha& m) {
    if (j >= kPasos) {
      if (!vistas_.empty()) olvidar();
      return std::nullopt;
    }
    for (int u : m.cambio()) suma_ += m.en(u) ? mezcla(u) : 0 - mezcla(u);
    auto [it, nueva] = vistas_.emplace(suma_, j);
    if (nueva) return std::nullopt;
    return it->second;
  }
  void olvidar() { std::unordered_map<std::uint64_t, long long>().swap(vistas_); }

 private:
  static std::uint64_t mezcla(long long u) {
    std::uint64_t x = static_cast<std::uint64_t>(u) + 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
  }
  std::uint64_t suma_;
  std::unordered_map<std::uint64_t, long long> vistas_;
};

}  // namespace

AlcanceConjuntos::AlcanceConjuntos(const Vista& vista, int destino, long long hasta, std::size_t presupuesto,
                                   Ronda& vigia, std::size_t tope)
    : vista_(vista),
      dentro_(vista.filtro()),
      vigia_(vigia),
      hasta_(std::max(0LL, hasta)),
      q_(std::max(1LL, vista.periodo())),
      marcha_(vista, destino, vigia),
      registro_(static_cast<std::size_t>(vista.num_nodos())),
      tope_(tope) {
  assert(vista.periodo() > 0);
  // A restart point keeps a bitmap of the slots and its change.
  const std::size_t bytes_hito = marcha_.palabras() * 8 + 64;
  medidas_.bloque = std::max<std::size_t>(16, presupuesto / 8);
  medidas_.max_hitos = std::max<std::size_t>(4, presupuesto / 4 / bytes_hito);
  medidas_.copias = presupuesto / 8;
  medidas_.fases = presupuesto / 12;
  primera_pasada();
}

// With the whole log in memory, the slots after steps a and b are equal when
// every node is in an even number of the changes between them.
bool AlcanceConjuntos::iguales_en_el_registro(long long a, long long b) const {
  std::vector<std::uint64_t> paridad(marcha_.palabras(), 0);
  std::size_t impares = 0;
  for (long long j = a + 1; j <= b; ++j)
    registro_.para_cada(registro_.cambio(j), [&](int u) {
      const auto iu = static_cast<std::size_t>(u);
      paridad[iu / 64] ^= std::uint64_t{1} << (iu % 64);
      impares += (paridad[iu / 64] >> (iu % 64)) & 1U ? 1 : std::size_t(-1);
    });
  return impares == 0;
}

// A restart point of level 0 each time the volume since the last one passes
// the spacing; past max_hitos of them every other one goes, and the spacing
// doubles.
[[gnu::always_inline]] inline void AlcanceConjuntos::guardar_hito(Espaciado& e, std::size_t volumen) {
  auto& hitos = niveles_[0].hitos;
  if (volumen - e.ultimo < e.espacio) return;
  hitos.push_back(marcha_.hito(volumen));
  if (hitos.size() > medidas_.max_hitos) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < hitos.size(); i += 2, ++k)
      if (i != k) hitos[k] = std::move(hitos[i]);
    hitos.resize(k);
    e.espacio *= 2;
  }
  e.ultimo = hitos.back().volumen;
}

void AlcanceConjuntos::primera_pasada() {
  niveles_.assign(1, Nivel{0, 0, 0, {marcha_.hito(0)}});
  // Room for the whole first block at once.
  const auto h = static_cast<std::size_t>(hasta_);
  registro_.abrir(0, std::min(medidas_.bloque, h + 1), std::min(medidas_.bloque, h * 4 + 16));
  registro_.anotar(marcha_.cambio(), vigia_);
  Brent brent(marcha_.palabras());
  Huella huella(marcha_.destino());
  bool en_memoria = true;   // the log holds every change so far
  std::size_t volumen = 0;  // of the changes before the current step
  Espaciado puntos{0, medidas_.bloque};
  while (marcha_.j() < hasta_) {
    vigia_.avance(static_cast<std::uint64_t>(marcha_.j()), static_cast<std::uint64_t>(hasta_));
    volumen += marcha_.volumen();
    marcha_.paso();
    if (tope_ && marcha_.trabajo() > tope_) {
      abandonado_ = true;
      return;
    }
    const long long j = marcha_.j();
    brent.anotar(marcha_.cambio());
    if (en_memoria && volumen + marcha_.volumen() > medidas_.bloque) {
      // From here on, blocks are computed again from restart points.
      en_memoria = false;
      registro_.olvidar();
      huella.olvidar();
    }
    if (en_memoria) {
      registro_.anotar(marcha_.cambio(), vigia_);
      const auto a = huella.anotar(j, marcha_);
      if (a && misma_fase(*a, j) && iguales_en_el_registro(*a, j)) {
        // The whole log is in memory: no restart point is needed.
        rep_ = {*a, j - *a, j};
        niveles_[0].hitos.resize(1);
        break;
      }
    }
    guardar_hito(puntos, volumen);
    if (j >= q_ && (marcha_.cambio().empty() || marcha_.unos() == vista_.miembros())) {
      rep_ = {marcha_.cambio().empty() ? j - 1 : j, q_, j};
      break;
    }
    if (brent.iguales() && misma_fase(brent.s(), j)) {
      rep_ = {brent.s(), j - brent.s(), j};
      break;
    }
    brent.seguir(j);
  }
  rep_.fin = marcha_.j();
  niveles_[0].hasta = rep_.fin + 1;
  niveles_[0].volumen_hasta = volumen + marcha_.volumen();
  cursor_.ranuras = marcha_.ranuras();
  // The slots after fin are those after ancla.
  cursor_.c = rep_.periodo > 0 ? rep_.ancla : rep_.fin;
  if (rep_.periodo > 0) guardar_fases();
}

// The slots of the period as phases: the cursor stands at ancla, whose slots
// are those at fin; the changes after ancla up to fin give each node's
// phases (none past fin: the slots then stay as they are). Nothing is kept
// when they pass the budget.
void AlcanceConjuntos::guardar_fases() {
  const auto n = static_cast<std::size_t>(vista_.num_nodos());
  std::vector<std::pair<int, std::uint32_t>> pares;
  for (long long c = 1; c < rep_.periodo && rep_.ancla + c < rep_.fin; ++c) {
    const Cambio d = cambio(rep_.ancla + c);
    if (pares.size() + d.cuantos > medidas_.fases) return;
    registro_.para_cada(d, [&](int u) { pares.push_back({u, static_cast<std::uint32_t>(c)}); });
    vigia_.pasos(d.cuantos + 1);
  }
  fases_.base = cursor_.ranuras;
  fases_.hay = true;
  vigia_.pasos(fases_.base.size() + 1);
  if (pares.empty()) return;
  std::vector<std::uint32_t>& inicio = fases_.inicio;
  inicio.assign(n + 1, 0);
  for (const auto& [u, c] : pares) ++inicio[static_cast<std::size_t>(u) + 1];
  for (std::size_t u = 0; u < n; ++u) inicio[u + 1] += inicio[u];
  fases_.fase.resize(pares.size());
  // In order of phase, so each node's list comes sorted; each start serves as
  // its node's cursor and is put back after.
  for (const auto& [u, c] : pares) fases_.fase[inicio[static_cast<std::size_t>(u)]++] = c;
  for (std::size_t u = n; u > 0; --u) inicio[u] = inicio[u - 1];
  inicio[0] = 0;
  vigia_.pasos(n + pares.size());
}

// v's slot at the phase of j; the slots from ancla - q + 1 to ancla are
// those one period later.
bool AlcanceConjuntos::en_fase(long long j, int v) const {
  const bool b = bit(fases_.base, v);
  if (fases_.fase.empty()) return b;
  const long long p = rep_.periodo;
  const auto c = static_cast<std::uint32_t>(((j - rep_.ancla) % p + p) % p);
  const auto iv = static_cast<std::size_t>(v);
  const auto* a = fases_.fase.data() + fases_.inicio[iv];
  const auto* z = fases_.fase.data() + fases_.inicio[iv + 1];
  const auto k = std::upper_bound(a, z, c) - a;
  return (static_cast<unsigned>(b) ^ static_cast<unsigned>(k & 1)) != 0;
}

// D(j) from the block that holds it, computing the block first when it is
// not in the log: down the levels to the segment of one block that holds j,
// splitting a segment too large on the way.
Cambio AlcanceConjuntos::cambio(long long j) {
  for (std::size_t i = 0; !registro_.tiene(j);) {
    const Nivel& nivel = niveles_[i];
    auto it = std::upper_bound(nivel.hitos.begin(), nivel.hitos.end(), j,
                               [](long long x, const Hito& h) { return x < h.j; });
    const auto k = static_cast<std::size_t>(it - nivel.hitos.begin()) - 1;
    const bool ultimo = k + 1 == nivel.hitos.size();
    const long long a = nivel.hitos[k].j, b = ultimo ? nivel.hasta : nivel.hitos[k + 1].j;
    const std::size_t volumen_b = ultimo ? nivel.volumen_hasta : nivel.hitos[k + 1].volumen;
    const std::size_t volumen = volumen_b - nivel.hitos[k].volumen;
    // A level below the first with one point: a single step larger than a
    // block, taken whole.
    const bool indivisible = i > 0 && nivel.hitos.size() == 1;
    if (volumen <= medidas_.bloque || b - a <= 1 || indivisible) {
      cargar(nivel.hitos[k], b);
      break;
    }
    if (i + 1 < niveles_.size() && niveles_[i + 1].desde == a && niveles_[i + 1].hasta == b) {
      ++i;
      continue;
    }
    niveles_.resize(i + 1);
    subdividir(i, k, b, volumen_b);
    ++i;
  }
  return registro_.cambio(j);
}

// The log of [h.j, hasta), computed from h.
void AlcanceConjuntos::cargar(const Hito& h, long long hasta) {
  marcha_.reiniciar(h);
  registro_.abrir(h.j);
  registro_.anotar(marcha_.cambio(), vigia_);
  while (marcha_.j() + 1 < hasta) {
    marcha_.paso();
    registro_.anotar(marcha_.cambio(), vigia_);
  }
}

// A level below level i for its segment k, [its point, hasta): restart points
// at most max_hitos of them, a block of volume apart at least.
void AlcanceConjuntos::subdividir(std::size_t i, std::size_t k, long long hasta, std::size_t volumen_hasta) {
  Nivel nuevo{niveles_[i].hitos[k].j, hasta, volumen_hasta, {niveles_[i].hitos[k]}};
  const Hito& origen = nuevo.hitos[0];
  marcha_.reiniciar(origen);
  const std::size_t total = volumen_hasta - origen.volumen;
  const std::size_t espacio =
      std::max(medidas_.bloque, (total + medidas_.max_hitos - 1) / medidas_.max_hitos);
  std::size_t volumen = origen.volumen, ultimo = volumen;
  while (marcha_.j() + 1 < hasta) {
    volumen += marcha_.volumen();
    marcha_.paso();
    if (volumen - ultimo >= espacio) {
      nuevo.hitos.push_back(marcha_.hito(volumen));
      ultimo = volumen;
    }
  }
  niveles_.push_back(std::move(nuevo));
}

long long AlcanceConjuntos::canonico(long long j) const {
  if (rep_.periodo == 0 || j < rep_.ancla + rep_.periodo) return j;
  return rep_.ancla + (j - rep_.ancla) % rep_.periodo;
}

// A search for walks asks for j, j-1, j-2, ... on its way down and, between
// answers, goes back up: a set asked for with a greater index than the one
// before is one it had passed, and is copied (once) while the copies fit in
// an eighth of the budget. Each copy costs n/64 words, at most once per
// index, and saves the moves through it that every later answer would make.
void AlcanceConjuntos::leer(long long c) {
  Cursor& k = cursor_;
  if (!k.copias.empty()) {
    const auto e = k.copias.find(c);
    if (e != k.copias.end()) {
      k.leido = e->second.data();
      k.leido_c = c;
      return;
    }
  }
  const bool subida = k.leido_c >= 0 && c > k.leido_c;
  mover(c);
  k.leido = k.ranuras.data();
  k.leido_c = c;
  const std::size_t bytes = k.ranuras.size() * sizeof(std::uint64_t);
  if (subida && k.bytes_copias + bytes <= medidas_.copias) {
    k.leido = k.copias.emplace(c, k.ranuras).first->second.data();
    k.bytes_copias += bytes;
    vigia_.pasos(k.ranuras.size() + 1);
  }
}

void AlcanceConjuntos::alternar(long long j) {
  const Cambio d = cambio(j);
  std::vector<std::uint64_t>& r = cursor_.ranuras;
  if (d.bits) {
    for (std::size_t w = 0; w < r.size(); ++w) r[w] ^= d.bits[w];
    vigia_.pasos(r.size() + 1);
    return;
  }
  for (int u : d.lista) {
    const auto iu = static_cast<std::size_t>(u);
    r[iu / 64] ^= std::uint64_t{1} << (iu % 64);
  }
  vigia_.pasos(d.lista.size() + 1);
}

// Moves the cursor so that its window holds canonical index c: cursor.c in
// c .. c + q - 1. Round the period, when it has no phases, to c itself and
// the shorter way, through D(ancla + periodo) = the change from the slots
// at ancla + periodo - 1 to those at ancla.
void AlcanceConjuntos::mover(long long c) {
  long long& at = cursor_.c;
  const long long p = rep_.periodo, a = rep_.ancla;
  if (!(p > 0 && !fases_.hay)) {
    while (at > c + q_ - 1) alternar(at--);
    while (at < c) alternar(++at);
    return;
  }
  while (at != c) {
    const bool ciclo = at >= a && c >= a;
    bool arriba = c > at;
    if (ciclo) {
      const long long subir = ((c - at) % p + p) % p;
      arriba = subir <= p - subir;
    }
    if (arriba) {
      if (ciclo && at == a + p - 1) {
        alternar(a + p);
        at = a;
      } else {
        alternar(++at);
      }
    } else {
      if (ciclo && at == a) {
        alternar(a + p);
        at = a + p - 1;
      } else {
        alternar(at--);
      }
    }
  }
}

}  // namespace senderos
