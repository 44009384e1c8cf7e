// The shortest path between two given nodes: of the paths with the fewest
// arcs (one or more), the first in store order.
#pragma once

#include <span>

#include "graph/almacen_arcos.hpp"

namespace senderos {

// At most one answer: the path's nodes from desde to hasta. Found by a
// breadth-first search from desde that takes successors in store order,
// each node's parent being the first node that reached it; so desde equal to
// hasta gives the shortest cycle through it, and among equally short paths
// the one whose arcs come first, position by position, in the successor
// lists. A name not in the graph (kNinguno) gives no answer.
void mas_corto(const AlmacenArcos& arcos, int desde, int hasta,
               const Respuesta<std::span<const int>>& respuesta, const Vigia& vigia = {});

}  // namespace senderos
