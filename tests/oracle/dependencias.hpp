// What a node leads to, what leads to it, the strongly connected components
// and the first-appearance topological order, found literally over the plain
// list of arcs: by their definitions, through the literal path search and
// the store's scans. The reference for paths/alcanzables,
// graph/lista_componentes and cycles/orden_topologico.
#pragma once

#include <vector>

#include "oracle/literal.hpp"

namespace senderos::literal {

// Whether the literal path search (option 2's) finds a way of one or more
// arcs from inicio to fin.
bool existe(const Almacen& a, const nodo& inicio, const nodo& fin);
// Breadth-first over the store's scans: a list of the nodes found, each the
// first time an arc from inicio or from a node found before, taken in list
// order, leads to it.
lista_nodos alcanzables(const Almacen& a, const nodo& inicio);
// The same over the arcs into each node.
lista_nodos antecesores(const Almacen& a, const nodo& fin);
// Each name of the node list not yet in a component starts one: the names of
// the list that are it, or reach it and are reached from it.
std::vector<lista_nodos> componentes(const Almacen& a);

struct Orden {
  lista_nodos orden, ciclo;
};
// Again and again, the first name of the node list not yet placed whose
// every arc in comes from a placed one. When none is left but some names
// are: the cycle walked back from the first of them along the first arc
// into each from one of them, written from its name first in the list.
Orden orden_topologico(const Almacen& a);

}  // namespace senderos::literal
