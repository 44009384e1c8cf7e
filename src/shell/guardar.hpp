// Saving a graph in its binary form, and checking a saved one, from the
// command line: nothing of the terminal.
#pragma once

#include <string>

#include "shell/linea_ordenes.hpp"

namespace senderos {

// --guardar=G FICHERO: loads FICHERO as a start would (the arcs straight to
// the file, so the graph need not fit in memory) and writes G. 0 when
// written; 1 with one line when the graph or G has a problem; 3 when memory
// runs out.
int guardar_grafo(const Ordenes& ordenes, const std::string& programa);
// --comprobar G: every block and section of the saved graph G against its
// sums. 0 and one line on standard output when whole; 1 and one line on
// standard error when not, or when G is no saved graph.
int comprobar_grafo(const Ordenes& ordenes, const std::string& programa);

}  // namespace senderos
