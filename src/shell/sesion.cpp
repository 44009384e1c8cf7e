/*
 * Looks up node names in the arc store for completion, and handles the opening of the option
 * window and the prompt after an answer.
 */
#include "shell/sesion.hpp"

#include "graph/prefijos.hpp"

namespace senderos {

int NombresDelAlmacen::siguiente(std::string_view prefijo, int desde) {
  const int i = siguiente_con_prefijo(arcos_, prefijo, desde);
  return i == AlmacenArcos::kNinguno ? -1 : i;
}

std::string NombresDelAlmacen::comun(std::string_view prefijo) { return comienzo_comun(arcos_, prefijo); }

void Sesion::pausa() {
  consola.nueva_linea();
  consola.escribir(U"Pulsa S para seguir");
  consola.nueva_linea();
  consola.volcar_registro();  // so that every answer can be read as it comes
  auto c = consola.leer_caracter();
  // No character at all counts like a key other than s: pausa returns.
  if (c && *c == U's') {
    // The window goes before the throw, so FinTurno leaves with kVentanaBase activated.
    consola.quitar_ventana();
    consola.activar_ventana(kVentanaBase);
    throw FinTurno{};
  }
}

void Sesion::abrir_ventana_opcion() {
  consola.crear_ventana(kVentanaOpcion, kAtributoVentana, kAtributoVentana, U"", 4, 2, 7, 75);
  consola.activar_ventana(kVentanaOpcion);
}

}  // namespace senderos
