// Whether every two nodes are joined by a path in at least one direction.
#pragma once

#include "graph/almacen_arcos.hpp"
#include "graph/componentes.hpp"

namespace senderos {

bool semiconexo(const AlmacenArcos& arcos, const Vigia& vigia = {});
// The same from the graph's components, already found.
bool semiconexo(const Componentes& c);

}  // namespace senderos
