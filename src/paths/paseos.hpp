// Walks with an exact number of arcs, answer by answer, in the order of the
// positions in the store of their arcs. Nodes and arcs may repeat.
#pragma once

#include <span>

#include "graph/almacen_arcos.hpp"
#include "paths/alcance.hpp"

namespace senderos {

// Each answer is a walk's nodes x0 .. x(longitud-1) from inicio; the end
// node is not included. Two walks that differ only in which stored copy of
// their last arc they use are one walk. `opciones` as for Alcance (a
// component to stay in, the hook for long work).
void paseos(const AlmacenArcos& arcos, int inicio, int fin, long long longitud,
            const Respuesta<std::span<const int>>& respuesta, Alcance::Opciones opciones = {});
// The same over reach sets already computed for the end node, up to
// longitud - 1 at least.
void paseos(const AlmacenArcos& arcos, int inicio, long long longitud, Alcance& alcance,
            const Respuesta<std::span<const int>>& respuesta);

}  // namespace senderos
