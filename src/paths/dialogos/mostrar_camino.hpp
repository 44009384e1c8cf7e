// Options "is there a path", "show a path" and "a cycle through a node".
#pragma once

#include "shell/sesion.hpp"

namespace senderos {

// Option 2 once the dispatcher has read its two names: one "Si existe el
// camino buscado " per answer of the path search; with no path at all, the
// no-path message and its own pause.
void existe_camino(Sesion& s, const nodo& inicio, const nodo& fin, const Respuesta<>& respuesta);
// For each answer of existe_camino, the heading and every path line; then
// one last answer that writes nothing.
void mostrar_camino(Sesion& s, const nodo& inicio, const nodo& fin, const Respuesta<>& respuesta);
// One path line per answer of the path search.
void escribir_camino(Sesion& s, const nodo& inicio, const nodo& fin, const Respuesta<>& respuesta);

}  // namespace senderos
