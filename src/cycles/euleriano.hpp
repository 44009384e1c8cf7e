// Option "¿Existe ciclo euleriano?": even degrees, every two nodes joined in
// at least one direction, and a closed walk with as many arcs as the graph
// has distinct arcs. Each check writes its message when it fails.
#pragma once

#include "shell/sesion.hpp"

namespace senderos {

// 1 or 0; on 0 the check has written its message.
int grados_pares(Sesion& s);
int conexo(Sesion& s);
int euleriano(Sesion& s);
// Writes the first closed walk of k arcs from the first node of the node
// list that has one; false, with nothing written, when none has.
bool mostrar_ciclo(Sesion& s, long long k);

}  // namespace senderos
