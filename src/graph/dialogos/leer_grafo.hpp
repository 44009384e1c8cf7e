#pragma once

#include "shell/sesion.hpp"

namespace senderos {

// Menu option 1: replaces the graph with the pairs typed, shows the node list
// and ends in the pause.
void leer_grafo(Sesion& sesion);

}  // namespace senderos
