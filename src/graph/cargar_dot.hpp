// Graphviz DOT through cgraph, Graphviz's own parser: a digraph or a strict
// digraph, one graph per file. Every edge gives an arc, in the order the
// file states them (cgraph's creation sequence: a -> b -> c is a->b, b->c;
// a -> {b c} is a->b, a->c); a node in no edge is not part of the graph.
// The node IDs are the names (quotes removed), under the same rule as in an
// edge list; a name cgraph gives no line for is reported by the name itself.
//
// cgraph's error function and error level are global: they are set for the
// load and put back after it, so a load must not run on two threads at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graph/carga.hpp"

namespace senderos {

bool cargar_dot(std::string_view texto, std::string_view fichero, AlmacenArcos& destino, std::string& error,
                const OpcionesCarga& opciones);

// The first word of a DOT text (letters, digits and _), after a byte order
// mark, blanks, comments (// and /* */) and lines starting with #, and its
// line; an empty word when the text starts otherwise.
struct PrimeraPalabra {
  std::string_view palabra;
  std::uint64_t linea = 1;
};
PrimeraPalabra primera_palabra(std::string_view texto);

}  // namespace senderos
