// Node lists: values, written on screen as each name followed by one blank.
#pragma once

#include <unordered_set>
#include <vector>

#include "graph/arcos.hpp"
#include "shell/console.hpp"

namespace senderos {

using lista_nodos = std::vector<nodo>;

bool pertenece(const nodo& x, const lista_nodos& l);
lista_nodos anteponer(const nodo& x, const lista_nodos& l);
lista_nodos concatenar(const lista_nodos& a, const lista_nodos& b);
void escribir_lista(Consola& consola, const lista_nodos& l);

// The distinct names of the current graph in order of first appearance. The
// set beside the list keeps anadir_nodo constant-time on large pasted graphs.
class NodosDelGrafo {
 public:
  void anadir_nodo(const nodo& x);
  void vaciar();
  const lista_nodos& lista() const { return lista_; }

 private:
  lista_nodos lista_;
  std::unordered_set<nodo> presentes_;
};

}  // namespace senderos

namespace senderos {

// The same format for a sequence of node numbers of the store.
void escribir_lista(Consola& consola, const AlmacenArcos& arcos, const std::vector<int>& nodos);

}  // namespace senderos
