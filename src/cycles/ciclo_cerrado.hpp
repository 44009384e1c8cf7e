// The closed walk the Eulerian option shows.
#pragma once

#include <optional>
#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

// The first closed walk of k arcs, in store order, from the first node of
// the node list that has one: its nodes x0 .. x(k-1). Nothing if no node has.
std::optional<std::vector<int>> primer_ciclo_cerrado(const AlmacenArcos& arcos, long long k);

}  // namespace senderos
