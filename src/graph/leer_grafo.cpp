#include "graph/leer_grafo.hpp"

namespace senderos {

namespace {

// Reads pairs until an empty first line or a failed read, then shows the
// node list.
void leer_parejas(Sesion& s) {
  Consola& con = s.consola;
  for (;;) {
    con.escribir(U"( ENTER  para terminar )");
    con.nueva_linea();
    con.escribir(U"?");
    auto primero = con.leer_linea();
    auto segundo = primero ? con.leer_linea() : std::nullopt;
    if (!primero || !segundo || primero->empty()) break;
    // The node list and the store are emptied together and take the same
    // names in the same order, so a name is new to one exactly when it is new
    // to the other: the store's lookup serves both.
    auto [nuevo_primero, nuevo_segundo] = s.arcos.guardar_arco(*primero, *segundo);
    if (nuevo_primero) s.nodos_del_grafo.anadir_nodo_nuevo(*primero);
    if (nuevo_segundo) s.nodos_del_grafo.anadir_nodo_nuevo(*segundo);
    con.limpiar_ventana();
  }
  con.limpiar_ventana();
  con.escribir(U"Los eltos de la lista son: ");
  con.nueva_linea();
  escribir_lista(con, s.nodos_del_grafo.lista());
  con.nueva_linea();
}

}  // namespace

void leer_grafo(Sesion& s) {
  s.arcos.borrar_arcos();
  s.nodos_del_grafo.vaciar();
  s.consola.crear_ventana(2, kAtributoVentana, kAtributoVentana, U"", 2, 2, 8, 75);
  s.consola.activar_ventana(2);
  s.consola.escribir(U"Leer nodos del grafo");
  s.consola.nueva_linea();
  s.consola.escribir(U"Introduce las parejas");
  s.consola.nueva_linea();
  leer_parejas(s);
  s.pausa();
}

}  // namespace senderos
