#pragma once

#include "graph/almacen_arcos.hpp"

namespace senderos {

// Whether some stored arc (x, y) has a path from y back to x: a directed
// cycle, a loop included.
bool existen_ciclos(const AlmacenArcos& arcos, const Vigia& vigia = {});

}  // namespace senderos
