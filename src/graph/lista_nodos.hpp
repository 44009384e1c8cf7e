// Node lists: values, written on screen as each name followed by one blank.
#pragma once

#include <vector>

#include "graph/arcos.hpp"
#include "graph/internador.hpp"
#include "shell/console.hpp"

namespace senderos {

using lista_nodos = std::vector<nodo>;

bool pertenece(const nodo& x, const lista_nodos& l);
lista_nodos anteponer(const nodo& x, const lista_nodos& l);
lista_nodos concatenar(const lista_nodos& a, const lista_nodos& b);
void escribir_lista(Consola& consola, const lista_nodos& l);

// The distinct names of the current graph in order of first appearance,
// with a table beside the list so that anadir_nodo stays constant-time on
// large pasted graphs.
class NodosDelGrafo {
 public:
  void anadir_nodo(const nodo& x) { nombres_.insertar(x); }
  // For a name the caller knows the list does not hold yet.
  void anadir_nodo_nuevo(const nodo& x) { nombres_.insertar_nuevo(x); }
  void vaciar() { nombres_.vaciar(); }
  const lista_nodos& lista() const { return nombres_.nombres(); }

 private:
  Internador nombres_;
};

}  // namespace senderos

namespace senderos {

// The same format for a sequence of node numbers of the store.
void escribir_lista(Consola& consola, const AlmacenArcos& arcos, const std::vector<int>& nodos);

}  // namespace senderos
