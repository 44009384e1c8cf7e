#include "paths/alcance.hpp"

#include <algorithm>
#include <numeric>

namespace senderos {

// The store already spends some 16 bytes per arc and far more per node; the
// same again for what one query keeps, and at least a megabyte so that small
// graphs never split their work.
std::size_t Alcance::presupuesto_por_defecto(const AlmacenArcos& arcos) {
  return std::max<std::size_t>(std::size_t{1} << 20,
                               16 * (static_cast<std::size_t>(arcos.num_nodos()) + arcos.num_arcos()));
}

Alcance::Alcance(const AlmacenArcos& arcos, int destino, long long hasta, Opciones o)
    : vigia_(std::move(o.vigia)),
      vista_(arcos, destino, o.inicio, Filtro{o.componente.de, o.componente.comp},
             o.componente.nivel ? &o.componente : nullptr, ronda_),
      n_(arcos.num_nodos()) {
  if (vista_.vacia() || vista_.periodo() == 0) return;
  const std::size_t presupuesto = o.presupuesto ? o.presupuesto : presupuesto_por_defecto(arcos);
  const int t = vista_.destino();
  const bool todos = o.motor == Motor::automatico;
  if (todos || o.motor == Motor::cadenas)
    cadenas_ = AlcanceCadenas::intentar(vista_, t, hasta, presupuesto, !todos, ronda_);
  if (cadenas_) return;
  if (todos || o.motor == Motor::capas)
    capas_ = AlcanceCapas::intentar(vista_, t, hasta, presupuesto, !todos, ronda_);
  if (capas_) return;
  conjuntos_ = conjuntos(t, std::max(0LL, hasta), presupuesto, o);
}

// The moving set, and on what. Where its changes stay within a few times the
// graph it is taken at once: on every family of the benchmark its first pass
// does at most 2.4 times the view's nodes and arcs in work, and at most 2.2
// on periodic graphs of periods 2 to 1000 with uniform, skewed or local
// degrees. Past 8 times, plus 8 a step (a step that changes a few nodes
// never gets there), its sets slide against the set one period before, and
// a cover (vista.cpp) that compares them with a set further back is tried
// under the same bound; when no cover fits or helps, the moving set runs on
// the view without a bound, what was tried having cost a constant times the
// graph. On a ring of 10^5 nodes with a chord of seven at every node, option
// 6 at 32767 arcs took 6.3 s for the sets and 16 s for the walk over them;
// on the cover, 0.04 s in all.
std::unique_ptr<AlcanceConjuntos> Alcance::conjuntos(int t, long long hasta, std::size_t presupuesto,
                                                     const Opciones& o) {
  const auto tope = [&](const Vista& v) {
    return 8 * (static_cast<std::size_t>(v.num_nodos()) + v.num_arcos() + static_cast<std::size_t>(hasta));
  };
  const long long q = std::max(1LL, vista_.periodo());
  if (o.retardo > 0) {
    cubierta_ = std::make_unique<Vista>(vista_, std::lcm(q, o.retardo), ronda_);
    return std::make_unique<AlcanceConjuntos>(*cubierta_, t, hasta, presupuesto, ronda_);
  }
  auto c = std::make_unique<AlcanceConjuntos>(vista_, t, hasta, presupuesto, ronda_, tope(vista_));
  if (!c->abandonado()) return c;
  c.reset();
  const long long retardo = vista_.retardo_para_cubrir(ronda_);
  // The cover's arrays, two ints per node and one per arc r times, within
  // twice the budget; the budget of its own computation grows with it.
  const auto copias = static_cast<std::size_t>(retardo / q);
  const std::size_t bytes =
      copias * 4 * (2 * static_cast<std::size_t>(vista_.num_nodos()) + vista_.num_arcos());
  if (retardo > 0 && bytes <= 2 * presupuesto) {
    cubierta_ = std::make_unique<Vista>(vista_, retardo, ronda_);
    const std::size_t suyo = o.presupuesto ? presupuesto : copias * presupuesto;
    c = std::make_unique<AlcanceConjuntos>(*cubierta_, t, hasta, suyo, ronda_, tope(*cubierta_));
    if (!c->abandonado()) return c;
    c.reset();
    cubierta_.reset();
  }
  return std::make_unique<AlcanceConjuntos>(vista_, t, hasta, presupuesto, ronda_);
}

bool Alcance::en_cubierta(long long j, int l) {
  const int c = cubierta_->en_cubierta(l, j);
  return c >= 0 && conjuntos_->contiene(j, c);
}

// Where the sets of the period are whole classes of a fixed set of nodes
// (on a strongly connected graph, of all of them), the successors of x are
// all of one class, so the first of them in that set answers for every j of
// the period, and it is found once per node: a node of many arcs visited at
// every level of a long walk costs its arcs once.
[[gnu::always_inline]] inline std::uint32_t Alcance::primero_fijo(int x, std::span<const int> sal) {
  if (!primero_) primero_ = Ceros(static_cast<std::size_t>(n_));
  int& p = primero_[static_cast<std::size_t>(x)];
  if (p == 0) {
    std::uint32_t i = 0;
    while (i < sal.size()) {
      const int l = vista_.local(sal[i]);
      if (l >= 0 && (conjuntos_ ? conjuntos_->en_base(l) : capas_->en_base(l))) break;
      ++i;
    }
    ronda_.pasos(i + 1);
    p = static_cast<int>(i) + 1;
  }
  return static_cast<std::uint32_t>(p - 1);
}

std::uint32_t Alcance::siguiente(int x, std::span<const int> sal, std::uint32_t desde, long long j) {
  // On a cover the fixed set is per copy, and the copy per j.
  const bool fijo = (conjuntos_ && !cubierta_ && conjuntos_->fijo(j)) || (capas_ && capas_->fijo(j));
  if (desde == 0 && fijo) {
    const std::uint32_t i = primero_fijo(x, sal);
    return i < sal.size() && contiene(j, sal[i]) ? i : static_cast<std::uint32_t>(sal.size());
  }
  std::uint32_t i = desde;
  while (i < sal.size() && !contiene(j, sal[i])) ++i;
  ronda_.pasos(i - desde + 1);
  return i;
}

}  // namespace senderos
