#include "graph/leer_grafo.hpp"

#include "graph/escribir_lista.hpp"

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
    // Storing the arc also adds both names to the node list (anadir_nodo,
    // first then second): the list is the store's names in order.
    s.arcos.guardar_arco(*primero, *segundo);
    con.limpiar_ventana();
  }
  s.arcos.indexar(s.vigia);
  con.limpiar_ventana();
  con.escribir(U"Los eltos de la lista son: ");
  con.nueva_linea();
  escribir_lista(con, s.nodos_del_grafo());
  con.nueva_linea();
}

}  // namespace

void leer_grafo(Sesion& s) {
  s.arcos.borrar_arcos();  // the node list goes with it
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
