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
    : vigia_(std::move(o.vigia)), vista_(arcos, destino, Filtro{o.componente, o.comp}, ronda_) {
  const std::size_t presupuesto = o.presupuesto ? o.presupuesto : presupuesto_por_defecto(arcos);
  const int t = vista_.destino();
  if (o.motor != Motor::conjuntos)
    cadenas_ = AlcanceCadenas::intentar(vista_, t, hasta, vista_.filtro(), presupuesto,
                                        o.motor == Motor::cadenas, ronda_);
  if (!cadenas_)
    conjuntos_ = std::make_unique<AlcanceConjuntos>(vista_, t, hasta, vista_.filtro(), presupuesto, ronda_);
}

}  // namespace senderos
