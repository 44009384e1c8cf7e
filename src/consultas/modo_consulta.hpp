// The program run for a query (--consulta, --consultas): the graph loaded,
// the answers on standard output, no terminal opened or needed.
#pragma once

#include <string>

#include "shell/linea_ordenes.hpp"

namespace senderos {

// The exit status: 0 some answer (or yes), 1 none (or no), 2 a misused
// command line (with the usage), a graph or query file that cannot be read
// or has a problem, or answers that could not be written; 3 memory ran
// out. Every message is one line on standard error after "programa: ".
int responder_consultas(const Ordenes& ordenes, const std::string& programa);

}  // namespace senderos
