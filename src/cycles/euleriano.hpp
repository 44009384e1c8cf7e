// Option "¿Existe ciclo euleriano?": even degrees, every two nodes joined in
// at least one direction, and a closed walk with as many arcs as the graph
// has distinct arcs.
#pragma once

#include "graph/lista_nodos.hpp"
#include "shell/sesion.hpp"

namespace senderos {

// Distinct neighbours through arcs in either direction; a loop counts once.
long long grado(const AlmacenArcos& arcos, const nodo& n);
// Distinct successors.
long long num_sucesores(const AlmacenArcos& arcos, const nodo& n);
long long numero_arcos(const AlmacenArcos& arcos, const lista_nodos& l);

// 1 or 0; on 0 the check has written its message.
int grados_pares(Sesion& s, const lista_nodos& l);
bool conectado(const AlmacenArcos& arcos, const nodo& n, const lista_nodos& l);
int conexo(Sesion& s, const lista_nodos& l);
int euleriano(Sesion& s, const lista_nodos& l);

// Writes the first closed walk of k arcs from the first node of l that has one.
bool mostrar_ciclo(Sesion& s, const lista_nodos& l, long long k);

}  // namespace senderos
