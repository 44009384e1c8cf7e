#pragma once

#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

// Whether some stored arc (x, y) has a path from y back to x: a directed
// cycle, a loop included. With `ciclo`, the first cycle the search closes,
// as a closed walk: its nodes from the one it came back to, and that one
// again at the end.
bool existen_ciclos(const AlmacenArcos& arcos, const Vigia& vigia = {}, std::vector<int>* ciclo = nullptr);

}  // namespace senderos
