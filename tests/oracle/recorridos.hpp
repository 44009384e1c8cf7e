// The shortest path, the simple paths and cycles and the walks through
// every arc, found literally: exhaustive searches over the plain list of
// arcs, with no pruning and no memory between branches. The reference for
// paths/mas_corto, paths/caminos_simples, cycles/ciclos_simples and
// cycles/circuito_euleriano.
#pragma once

#include <optional>

#include "oracle/literal.hpp"

namespace senderos::literal {

// Every simple path from inicio to fin (different names): depth-first over
// the arcs in order, a successor skipped when it is on the path or an earlier
// arc of the same node already led to it. tope < 0: any length.
void caminos_simples(const Almacen& a, const nodo& inicio, const nodo& fin, long long tope,
                     const Respuesta<const lista_nodos&>& respuesta);
// For each name of the node list, every simple path from it back to it
// through names that come later in the list, in the same order.
void ciclos_simples(const Almacen& a, long long tope, const Respuesta<const lista_nodos&>& respuesta);
// Of the simple paths from inicio to fin (with inicio equal to fin, of the
// cycles through it, ending at it again), the first of the shortest.
std::optional<lista_nodos> mas_corto(const Almacen& a, const nodo& inicio, const nodo& fin);
// Whether consecutive names of the walk are joined by arcs that use every
// stored arc exactly once.
bool usa_cada_arco_una_vez(const Almacen& a, const lista_nodos& paseo);
// Whether some walk uses every arc exactly once, by trying every order of
// them: closed ones from the first name of the list, or open ones from any.
bool hay_recorrido(const Almacen& a, bool cerrado);
// The arcs that end at n and those that leave it, repeats included.
long long entrada(const Almacen& a, const nodo& n);
long long salida(const Almacen& a, const nodo& n);

}  // namespace senderos::literal
