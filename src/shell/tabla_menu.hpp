// The main menu: its texts in order, and the option each one runs.
#pragma once

#include <string>
#include <vector>

#include "shell/linea_ordenes.hpp"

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

// The numbers the menu shows before the entries the help names.
NumerosDelMenu numeros_del_menu(const TablaMenu& menu);

}  // namespace senderos
