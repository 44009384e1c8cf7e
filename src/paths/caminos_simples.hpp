// Every simple path between two given nodes.
#pragma once

#include <span>

#include "graph/almacen_arcos.hpp"

namespace senderos {

// Each answer: a path from desde to hasta (different nodes) that repeats no
// node, as its nodes, each node sequence once (an arc stored twice makes no
// second path), in the order of a depth-first search that takes successors
// in store order; with longitud_maxima >= 0, only the paths of at most that
// many arcs. desde equal to hasta, or a name not in the graph (kNinguno),
// gives no answer. The answers come as they are found: the time to each is
// polynomial in the graph, however many there are before it.
void caminos_simples(const AlmacenArcos& arcos, int desde, int hasta, long long longitud_maxima,
                     const Respuesta<std::span<const int>>& respuesta, const Vigia& vigia = {});

}  // namespace senderos
