// Every simple cycle of the graph.
#pragma once

#include <span>

#include "graph/almacen_arcos.hpp"

namespace senderos {

// Each answer: a cycle that repeats no node, as its nodes from the one that
// comes first in first-appearance order (the lowest number), without that
// node again at the end; a loop is the cycle of its one node. Each node
// sequence comes once (an arc stored twice makes no second cycle). Order:
// by that first node, in first-appearance order; among the cycles from the
// same node, in the order of a depth-first search from it that takes
// successors in store order. With longitud_maxima >= 0, only the cycles of
// at most that many arcs (as many as nodes). The answers come as they are
// found: the time to each is polynomial in the graph.
void ciclos_simples(const AlmacenArcos& arcos, long long longitud_maxima,
                    const Respuesta<std::span<const int>>& respuesta, const Vigia& vigia = {});

}  // namespace senderos
