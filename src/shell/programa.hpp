// Start-up, the main loop and the dispatcher.
#pragma once

#include <string>
#include <vector>

#include "shell/sesion.hpp"
#include "shell/tabla_menu.hpp"

namespace senderos {

class Programa {
 public:
  Programa(Terminal& terminal, const TablaMenu& tabla);
  // Runs until the program ends and gives its exit status: 0 when it ended
  // as "Salir" ends it, 1 when the terminal was lost.
  int arranque();
  Sesion& sesion() { return sesion_; }
  const Consola& consola() const { return consola_; }

 private:
  void presentacion();
  void bucle_menu();
  void ejecutar_opcion(int numero);
  // The menu index of the first entry that asks the graph something.
  int primera_consulta() const;

  Consola consola_;
  Sesion sesion_;
  const TablaMenu& tabla_;
  std::vector<std::u32string> opciones_menu_;
};

}  // namespace senderos
