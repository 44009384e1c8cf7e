#include "paths/alcance.hpp"

#include <algorithm>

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
  conjuntos_ = std::make_unique<AlcanceConjuntos>(vista_, t, hasta, presupuesto, ronda_);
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
  const bool fijo = (conjuntos_ && conjuntos_->fijo(j)) || (capas_ && capas_->fijo(j));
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
