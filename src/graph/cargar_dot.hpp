// Graphviz DOT through cgraph, Graphviz's own parser: a digraph or a strict
// digraph, one graph per file. Every edge gives an arc, in the order the
// file states them (cgraph's creation sequence: a -> b -> c is a->b, b->c;
// a -> {b c} is a->b, a->c); a node in no edge is not part of the graph.
// The node IDs are the names (quotes removed), under the same rule as in an
// edge list; a name cgraph gives no line for is reported by the name itself.
// The text is UTF-8, whatever the locale, unless the graph's charset
// attribute says Latin-1; only the names are checked (and converted): the
// bytes of labels and other attributes are the parser's business. A NUL is
// refused anywhere, with its line and column: the text ends before it, and
// it is reported unless cgraph found an error on an earlier line.
//
// cgraph parses in a process of its own (cgraph_aparte.hpp), within the
// bounds of limites_dot.hpp: past them the load is refused with their line,
// and a parse that runs out of memory throws std::bad_alloc. Nothing of
// cgraph's state in this process is touched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graph/carga.hpp"
#include "graph/carga_paralela.hpp"
#include "graph/lectura.hpp"
#include "graph/nombre_leido.hpp"

namespace senderos {

// The plain form of DOT is read by a reader of the program's own, on the
// parallel loader's threads (cargar_dot_plano.cpp): "digraph ID {", edge
// statements "a -> b -> c" between names, numbers and strings without
// backslashes, node statements, attribute lists (except an edge's key and
// the graph's charset), graph attributes ID = ID, default attributes
// (graph, node, edge), comments, and "}" with nothing but comments after
// it. It gives what cgraph gives for those texts: the same arcs in the same
// order, the same nodes and the same errors (its names are checked as
// cgraph's are). Anything else (strict, an undirected graph, subgraphs,
// ports, HTML-like names, escapes, a NUL, a syntax error) is cgraph's, as
// is a DOT text that cannot be read again from its start (a pipe): that is
// decided from the text before any arc is kept.
bool cargar_dot(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino, std::string& error,
                const OpcionesCarga& opciones);
// Each reader alone (the tests'): the plain form's says FinCarga::ajeno for
// a text not of it, having read what it had to.
FinCarga cargar_dot_plano(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino,
                          std::string& error, const OpcionesCarga& opciones);
bool cargar_dot_cgraph(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino, std::string& error,
                       const OpcionesCarga& opciones);

// What is wrong with a node's name, as a DOT load says it: "el nombre
// "..." ...", its bytes shown as the file has them.
std::string nombre_dot_rechazado(const FalloNombre& f, std::string_view bytes, Codificacion c, bool utf8);

// The first word of a DOT text (letters, digits and _), after a byte order
// mark, blanks, comments (// and /* */) and lines starting with #, and its
// line; an empty word when the text starts otherwise.
struct PrimeraPalabra {
  std::string_view palabra;
  std::uint64_t linea = 1;
};
PrimeraPalabra primera_palabra(std::string_view texto);

}  // namespace senderos
