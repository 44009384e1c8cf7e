// A node list on screen: each name followed by one blank, nothing else.
#pragma once

#include <span>

#include "graph/lista_nodos.hpp"
#include "shell/console.hpp"

namespace senderos {

void escribir_lista(Consola& consola, const lista_nodos& l);
void escribir_lista(Consola& consola, const NodosDelGrafo& l);
// A sequence of node numbers of the store: a path or a walk line.
void escribir_lista(Consola& consola, const AlmacenArcos& arcos, std::span<const int> nodos);

}  // namespace senderos
