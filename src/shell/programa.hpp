// Start-up, the main loop and the dispatcher.
#pragma once

#include <string>
#include <vector>

#include "shell/sesion.hpp"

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

// The menu of senderos, or with `alternativo` the one of senderos2.
const std::vector<EntradaMenu>& tabla_menu(bool alternativo);

class Programa {
 public:
  Programa(Terminal& terminal, const std::vector<EntradaMenu>& tabla);
  // Runs until the program ends and gives its exit status.
  int arranque();
  Sesion& sesion() { return sesion_; }
  const Consola& consola() const { return consola_; }

 private:
  void presentacion();
  void bucle_menu();
  void ejecutar_opcion(int numero);

  Consola consola_;
  Sesion sesion_;
  const std::vector<EntradaMenu>& tabla_;
  std::vector<std::u32string> opciones_menu_;
};

}  // namespace senderos
