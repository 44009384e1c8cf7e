// The strongly connected components as lists of nodes, for the answers of the
// query componentes: all of them, or the one of a given node.
#pragma once

#include <span>

#include "graph/almacen_arcos.hpp"

namespace senderos {

// Each component once, its nodes in order of first appearance; the
// components in the order of their first nodes. A node on no cycle is a
// component of its own. All come once the whole graph has been searched.
void cada_componente(const AlmacenArcos& arcos, const Respuesta<std::span<const int>>& respuesta,
                     const Vigia& vigia = {});
// The component of desde alone, found from it: the nodes it reaches that
// reach it back, and desde, in order of first appearance. A name not in the
// graph (kNinguno) is in none.
void componente_de(const AlmacenArcos& arcos, int desde, const Respuesta<std::span<const int>>& respuesta,
                   const Vigia& vigia = {});

}  // namespace senderos
