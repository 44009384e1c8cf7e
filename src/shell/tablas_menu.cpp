/*
 * Holds the two menu orders. Both tables are built once and live until exit, so Programa can keep
 * a reference to its one. The help's numbers are looked up in whichever table is given.
 */
#include "shell/tabla_menu.hpp"

namespace senderos {

const TablaMenu& tabla_menu(bool alternativo) {
  using O = Opcion;
  // The second table picks these by index, so moving one changes both menus.
  static const TablaMenu senderos = {
      {U"Leer grafo", O::leer_grafo},
      {U"Comprobar si existe algun camino entre dos nodos", O::existe_camino},
      {U"Dar un posible camino entre 2 nodos", O::mostrar_camino},
      {U"Buscar un ciclo que pase por un nodo", O::ciclo_por_nodo},
      {U"Comprobar si existen ciclos en el grafo", O::existen_ciclos},
      {U"Buscar un camino de N nodos", O::camino_longitud},
      {U"¿Existe ciclo euleriano?", O::euleriano},
      {U"Salir", O::salir},
  };
  // The same entries with the Eulerian option second.
  static const TablaMenu senderos2 = {
      senderos[0], senderos[6], senderos[1], senderos[2], senderos[3], senderos[4], senderos[5], senderos[7],
  };
  return alternativo ? senderos2 : senderos;
}

NumerosDelMenu numeros_del_menu(const TablaMenu& menu) {
  // Counted from 1: mostrar_camino is 3 in the first table and 4 in the second; 0 means the option
  // is absent.
  auto n = [&menu](Opcion o) {
    for (std::size_t i = 0; i < menu.size(); ++i)
      if (menu[i].opcion == o) return static_cast<int>(i) + 1;
    return 0;
  };
  return {n(Opcion::mostrar_camino), n(Opcion::ciclo_por_nodo), n(Opcion::existen_ciclos),
          n(Opcion::camino_longitud), n(Opcion::euleriano)};
}

}  // namespace senderos
