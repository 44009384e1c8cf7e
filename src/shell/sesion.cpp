/*
 * Carries an option's window from its opening to its end. pausa returns for another answer unless
 * s is typed, while busqueda_abandonada never returns. Both ways out remove the window and
 * activate the base one before throwing FinTurno, because the catch in Programa::arranque only
 * starts the next turn.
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
  if (c && *c == U's') {
    consola.quitar_ventana();
    consola.activar_ventana(kVentanaBase);
    throw FinTurno{};
  }
}

void Sesion::busqueda_abandonada() {
  // An unfinished line is ended first, so that the message starts at column 0.
  if (consola.columna_cursor() != 0) consola.nueva_linea();
  consola.escribir(U"Busqueda abandonada. Pulsa una tecla para volver al menu");
  consola.nueva_linea();
  consola.volcar_registro();
  // Whatever the key: an extended one is read whole.
  if (consola.leer_caracter() == U'\0') consola.leer_caracter();
  consola.quitar_ventana();
  consola.activar_ventana(kVentanaBase);
  throw FinTurno{};
}

void Sesion::abrir_ventana_opcion() {
  consola.crear_ventana(kVentanaOpcion, kAtributoVentana, kAtributoVentana, U"", 4, 2, 7, 75);
  consola.activar_ventana(kVentanaOpcion);
}

}  // namespace senderos
