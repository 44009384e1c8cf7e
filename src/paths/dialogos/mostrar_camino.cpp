/*
 * Answers path questions on the console by nesting two searches: the existence search drives the
 * heading, and each of its answers runs the path-listing search again from the start.
 */
#include "paths/dialogos/mostrar_camino.hpp"

#include "graph/dialogos/escribir_lista.hpp"
#include "paths/camino.hpp"

namespace senderos {

void existe_camino(Sesion& s, const nodo& inicio, const nodo& fin, const Respuesta<>& respuesta) {
  bool alguno = false;
  caminos_existentes(
      s.arcos, s.arcos.id(inicio), s.arcos.id(fin),
      [&] {
        alguno = true;
        s.consola.escribir(U"Si existe el camino buscado ");
        s.consola.nueva_linea();
        respuesta();
      },
      s.vigia);
  if (alguno) return;
  s.consola.escribir(U"No existe ningun camino");
  s.consola.nueva_linea();
  s.pausa();
}

void mostrar_camino(Sesion& s, const nodo& inicio, const nodo& fin, const Respuesta<>& respuesta) {
  // With two stored arcs inicio->fin and no path through intermediate nodes, this body runs twice
  // and writes two paths each time: four path lines.
  existe_camino(s, inicio, fin, [&] {
    s.consola.escribir(U"El camino es:");
    s.consola.nueva_linea();
    escribir_camino(s, inicio, fin, respuesta);
  });
  // Comes even after the no-path message and its pause.
  respuesta();
}

void escribir_camino(Sesion& s, const nodo& inicio, const nodo& fin, const Respuesta<>& respuesta) {
  camino(
      s.arcos, s.arcos.id(inicio), s.arcos.id(fin),
      [&](std::span<const int> pasos) {
        escribir_lista(s.consola, s.arcos, pasos);
        respuesta();
      },
      s.vigia);
}

}  // namespace senderos
