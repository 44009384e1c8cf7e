/*
 * Turns the walk search into console output: each walk's line is written before its answer is
 * passed on, and a longitud below 1 gives neither.
 */
#include "paths/dialogos/camino_longitud.hpp"

#include "graph/dialogos/escribir_lista.hpp"
#include "paths/paseos.hpp"

namespace senderos {

void camino_longitud(Sesion& s, const nodo& inicio, const nodo& fin, int longitud,
                     const Respuesta<>& respuesta) {
  Alcance::Opciones opciones;
  opciones.vigia = s.vigia;
  paseos(
      s.arcos, s.arcos.id(inicio), s.arcos.id(fin), longitud,
      [&](std::span<const int> paseo) {
        escribir_lista(s.consola, s.arcos, paseo);
        respuesta();
      },
      std::move(opciones));
}

}  // namespace senderos
