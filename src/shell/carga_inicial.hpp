// The graph a command line names, loaded before the first turn.
#pragma once

#include <string>

#include "graph/almacen_arcos.hpp"
#include "shell/linea_ordenes.hpp"

namespace senderos {

// Loads the graph of `ordenes.fichero` ("-": standard input) into
// `destino`, and gives 0. On a problem, one line "programa: FICHERO:LINEA: ..."
// on standard error and 1; when memory runs out, "programa: FICHERO: no queda
// memoria para cargar el grafo" and 3. The terminal is not touched. Loads that last
// more than half a second show a progress line on standard error when it is
// a terminal, erased at the end. A signal that asks the program to end stops
// the load, and the program then dies by it.
int cargar_al_empezar(const Ordenes& ordenes, const std::string& programa, AlmacenArcos& destino);

}  // namespace senderos
