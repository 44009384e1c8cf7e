// Option "¿Existe ciclo euleriano?": even degrees, every two nodes joined in
// at least one direction, and a closed walk with as many arcs as the graph
// has distinct arcs. Each check writes its message when it fails.
#pragma once

#include "shell/sesion.hpp"

namespace senderos {

// The option after its heading: the node list, the checks, "HAY CICLO" and
// the closed walk, one answer; returns with nothing more when a check fails
// or no walk is found.
void ciclo_euleriano(Sesion& s, const Respuesta<>& respuesta);
// False after writing the check's message.
bool grados_pares(Sesion& s);
bool conexo(Sesion& s);
bool euleriano(Sesion& s);
// Writes the first closed walk of k arcs from the first node of the node
// list that has one; false, with nothing written, when none has.
bool mostrar_ciclo(Sesion& s, long long k);

}  // namespace senderos
