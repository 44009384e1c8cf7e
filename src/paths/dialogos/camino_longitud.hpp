// Option "Buscar un camino de N nodos": the walks of a given length, written
// one line per answer.
#pragma once

#include "shell/sesion.hpp"

namespace senderos {

void camino_longitud(Sesion& s, const nodo& inicio, const nodo& fin, int longitud,
                     const Respuesta<>& respuesta);

}  // namespace senderos
