// The graph a command line names, loaded before the first turn.
#pragma once

#include <string>

#include "graph/almacen_arcos.hpp"
#include "shell/linea_ordenes.hpp"

namespace senderos {

// The first thing main does: each of the descriptors 0, 1 and 2 that is
// closed is opened on /dev/null, so that no file or terminal the program
// opens later takes its number. A graph from a standard input that was
// closed is then an input that cannot be read.
void tomar_descriptores_estandar();
// Whether standard output was closed when the program started: answers
// written there would be lost.
bool salida_estandar_cerrada();

// Loads the graph of `ordenes.fichero` ("-": standard input) into
// `destino`, and gives 0. On a problem, one line "programa: FICHERO:LINEA: ..."
// on standard error and 1; when memory runs out, "programa: FICHERO: no queda
// memoria para cargar el grafo" and 3. The terminal is not touched. Loads that last
// more than half a second show a progress line on standard error when it is
// a terminal, erased at the end. The signals that ask the program to end
// take their default action meanwhile (unless ignored), and are put back
// after: nothing of the load needs undoing, so the kernel ends it at once,
// by that signal.
// With `derrame`, the arcs go there as they come (a graph being saved).
int cargar_al_empezar(const Ordenes& ordenes, const std::string& programa, AlmacenArcos& destino,
                      Derrame* derrame = nullptr);

}  // namespace senderos
