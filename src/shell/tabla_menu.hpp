// The main menu: its texts in order, and the option each one runs.
#pragma once

#include <string>
#include <vector>

namespace senderos {

enum class Opcion {
  leer_grafo,
  existe_camino,
  mostrar_camino,
  ciclo_por_nodo,
  existen_ciclos,
  camino_longitud,
  euleriano,
  salir
};

struct EntradaMenu {
  std::u32string texto;
  Opcion opcion;
};

using TablaMenu = std::vector<EntradaMenu>;

// The menu of senderos, or with `alternativo` the one of senderos2.
const TablaMenu& tabla_menu(bool alternativo);

// The number the menu shows before an option's entry, from 1.
int numero_de(const TablaMenu& menu, Opcion opcion);

}  // namespace senderos
