/*
 * Draws the base window and the introduction once, then runs menu turns until an exception ends
 * the loop. FinTurno leads to another turn; ProgramaTerminado and TerminalPerdido become exit
 * statuses 0 and 1, while others, such as the bad_alloc and GrafoDanado that main handles, pass
 * through. A turn that returns normally goes on to consola_.terminar() before any new menu.
 */
#include "shell/programa.hpp"

#include "menu1/menu.hpp"

namespace senderos {

Programa::Programa(Terminal& terminal, const TablaMenu& tabla)
    : consola_(terminal), sesion_{consola_, {}}, tabla_(tabla) {
  // Same order as tabla_, so an index found by primera_consulta is also a position in the menu.
  for (const auto& e : tabla_) opciones_menu_.push_back(e.texto);
}

int Programa::arranque() {
  try {
    consola_.crear_ventana(kVentanaBase, kAtributoVentana, kAtributoVentana, U"", 0, 0, 25, 80);
    presentacion();
    for (;;) {
      try {
        bucle_menu();
        // The turn failed with nothing left to resume.
        consola_.terminar();
      } catch (const FinTurno&) {
      }
    }
  } catch (const ProgramaTerminado&) {
    return 0;
  } catch (const TerminalPerdido&) {
    return 1;
  }
}

void Programa::presentacion() {
  Consola& con = consola_;
  con.crear_ventana(kVentanaPresentacion, kAtributoVentana, kAtributoVentana, U"", 4, 4, 15, 50);
  con.activar_ventana(kVentanaPresentacion);
  auto linea = [&](std::u32string_view texto, int saltos) {
    con.escribir(texto);
    for (int i = 0; i < saltos; ++i) con.nueva_linea();
  };
  linea(U" PROGRAMA PARA BUSCAR CAMINOS EN UN GRAFO ", 3);
  linea(U" El grafo se introduce del siguiente modo:", 1);
  linea(U"(Nodo-a,Nodo-b), donde cada una de  estas ", 1);
  linea(U"parejas representa un arco del grafo.", 2);
  linea(U"A continuacion se dan diversas  opciones", 1);
  linea(U"utilizando para ello un menu.", 3);
  linea(U"Pulsa cualquier tecla para seguir ", 1);
  if (!con.leer_caracter()) con.terminar();
  con.quitar_ventana();
  con.activar_ventana(kVentanaBase);
}

// With either built-in table this gives 1, since only "Leer grafo" stands before the first query;
// 0 is the fallback for a table without queries.
int Programa::primera_consulta() const {
  for (std::size_t i = 0; i < tabla_.size(); ++i)
    if (tabla_[i].opcion != Opcion::leer_grafo && tabla_[i].opcion != Opcion::salir)
      return static_cast<int>(i);
  return 0;
}

void Programa::bucle_menu() {
  Consola& con = consola_;
  con.limpiar_ventana();
  con.activar_ventana(kVentanaBase);
  con.poner_cursor(4, 4);
  con.escribir(U"Elige una opcion del menu");
  // A graph the program was started with is there to be asked: the bar
  // starts on the first query while it is the current graph.
  auto numero = menu(con, 8, 20, opciones_menu_, sesion_.fichero_cargado ? primera_consulta() : 0);
  if (!numero) return;
  ejecutar_opcion(*numero);
}

}  // namespace senderos
