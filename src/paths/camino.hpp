// The path search between two given nodes: one answer per stored arc
// inicio->fin, in store order, then at most one path through intermediate
// nodes, the first one a depth-first search in store order finds.
#pragma once

#include <span>

#include "graph/almacen_arcos.hpp"

namespace senderos {

// Each answer is the path's nodes, from inicio to fin.
void camino(const AlmacenArcos& arcos, int inicio, int fin, const Respuesta<std::span<const int>>& respuesta,
            const Vigia& vigia = {});
// The answers of camino without their paths, as option 2 needs them: one per
// stored arc inicio->fin, then one if a path through intermediate nodes
// exists. Found by a plain reachability search, cheaper than the ordered one.
void caminos_existentes(const AlmacenArcos& arcos, int inicio, int fin, const Respuesta<>& respuesta,
                        const Vigia& vigia = {});
// Whether a path of one or more arcs leads from inicio to fin.
bool hay_camino(const AlmacenArcos& arcos, int inicio, int fin, const Vigia& vigia = {});

}  // namespace senderos
