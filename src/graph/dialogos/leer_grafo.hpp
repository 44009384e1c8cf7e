#pragma once

#include <string>
#include <string_view>

#include "shell/sesion.hpp"

namespace senderos {

// Menu option 1: replaces the graph with the pairs typed, shows the node list
// and ends in the pause.
void leer_grafo(Sesion& sesion);

// Before option 1 drops a graph the program was started with: says where it
// came from in the option window and reads one key. Returns, the window
// gone, on s or S; on any other key removes the window and throws FinTurno,
// back to the menu with nothing changed.
void confirmar_otro_grafo(Sesion& sesion);

// A file's name as one row of a window shows it: the locale's characters,
// each one cell, anything else '?'; a name longer than `ancho` keeps its
// end after "...".
std::u32string nombre_de_fichero(std::string_view bytes, std::size_t ancho);

}  // namespace senderos
