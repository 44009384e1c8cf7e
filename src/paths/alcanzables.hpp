// The nodes a node leads to, and those that lead to it: each node for which
// existe says si, found by one breadth-first search.
#pragma once

#include "graph/almacen_arcos.hpp"

namespace senderos {

// Each node that a path of one or more arcs from desde reaches, once, in the
// order a breadth-first search from desde meets them, each node's arcs in
// store order; each answer given at most 16 nodes after the search meets it,
// and all those met by each check before the check. desde itself only when it lies on a cycle, where the
// first arc back into it is met. A name not in the graph (kNinguno) reaches nothing.
void alcanzables(const AlmacenArcos& arcos, int desde, const Respuesta<int>& respuesta,
                 const Vigia& vigia = {});
// The same backwards: each node from which a path leads to hasta, along the
// arcs into each node in store order.
void antecesores(const AlmacenArcos& arcos, int hasta, const Respuesta<int>& respuesta,
                 const Vigia& vigia = {});

}  // namespace senderos
