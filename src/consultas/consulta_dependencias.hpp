// The searches behind the questions of dependency graphs: what a node leads
// to, what leads to it, the strongly connected components, and an order in
// which every arc goes forwards. Rows of the table of queries.
#pragma once

#include "consultas/consulta.hpp"

namespace senderos {

// desde: each node it reaches.
Motivo consulta_alcanzables(const AlmacenArcos& arcos, const Valores& valores,
                            const RespuestaNodos& respuesta, const Vigia& vigia);
// hasta: each node that reaches it.
Motivo consulta_antecesores(const AlmacenArcos& arcos, const Valores& valores,
                            const RespuestaNodos& respuesta, const Vigia& vigia);
// Each component, or with desde its component alone.
Motivo consulta_componentes(const AlmacenArcos& arcos, const Valores& valores,
                            const RespuestaNodos& respuesta, const Vigia& vigia);
// Each node in the order; or none, and the cycle that keeps the graph from
// having one.
Motivo consulta_orden_topologico(const AlmacenArcos& arcos, const Valores& valores,
                                 const RespuestaNodos& respuesta, const Vigia& vigia);

}  // namespace senderos
