// The searches exactly as first designed: plain depth-first over the store's
// enumerations, no pruning and no memory between branches. Slow, but the
// answers and their order are the reference the fast versions must match.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graph/arcos.hpp"
#include "graph/generador.hpp"
#include "graph/lista_nodos.hpp"

namespace senderos::literal {

// Both ends given: the path of each answer.
Generador<lista_nodos> camino(const AlmacenArcos& a, nodo inicio, nodo fin, lista_nodos visitados);
// End open: the end of each answer.
Generador<nodo> camino_abierto(const AlmacenArcos& a, nodo inicio, lista_nodos visitados);
// Both open: (inicio, fin) of each answer.
Generador<std::pair<nodo, nodo>> camino_libre(const AlmacenArcos& a, lista_nodos visitados);

bool existen_ciclos(const AlmacenArcos& a);

// Walks of exactly `longitud` arcs: the nodes x0 .. x(longitud-1) of each.
Generador<lista_nodos> camino_longitud(const AlmacenArcos& a, nodo inicio, nodo fin,
                                       long long longitud);

long long grado(const AlmacenArcos& a, const nodo& n);
long long num_sucesores(const AlmacenArcos& a, const nodo& n);
long long numero_arcos(const AlmacenArcos& a, const lista_nodos& l);

// 1 or 0 with the message written, as the option would write it.
struct Veredicto {
  int resultado;
  std::u32string mensaje;
};
Veredicto euleriano(const AlmacenArcos& a, const lista_nodos& l);
// The walk mostrar_ciclo writes, or nothing.
std::optional<lista_nodos> mostrar_ciclo(const AlmacenArcos& a, const lista_nodos& l, long long k);

}  // namespace senderos::literal
