#include "shell/sesion.hpp"

namespace senderos {

void Sesion::pausa() {
  consola.nueva_linea();
  consola.escribir(U"Pulsa S para seguir");
  consola.nueva_linea();
  auto c = consola.leer_caracter();
  if (c && *c == U's') {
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
