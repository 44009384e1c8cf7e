// Walks with an exact number of arcs, answer by answer, in the order of the
// positions in the store of their arcs. Nodes and arcs may repeat.
#pragma once

#include <span>
#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

// Each answer is a walk's nodes x0 .. x(longitud-1) from inicio; the end
// node is not included. Two walks that differ only in which stored copy of
// their last arc they use are one walk. With `componente`, the walk stays
// among the nodes v with (*componente)[v] == comp (walks between two nodes
// of one strongly connected component never leave it).
void paseos(const AlmacenArcos& arcos, int inicio, int fin, long long longitud,
            const Respuesta<std::span<const int>>& respuesta, const std::vector<int>* componente = nullptr,
            int comp = -1);

}  // namespace senderos
