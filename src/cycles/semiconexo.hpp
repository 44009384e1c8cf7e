// Whether every two nodes are joined by a path in at least one direction.
#pragma once

#include "graph/almacen_arcos.hpp"

namespace senderos {

bool semiconexo(const AlmacenArcos& arcos, const Vigia& vigia = {});

}  // namespace senderos
