// Node lists as values, and the node list of the current graph.
#pragma once

#include <string_view>
#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

using lista_nodos = std::vector<nodo>;

// The list operations by name. The searches keep their visited nodes and
// counted neighbours in marker arrays indexed by node number instead.
bool pertenece(const nodo& x, const lista_nodos& l);
lista_nodos anteponer(const nodo& x, const lista_nodos& l);
lista_nodos concatenar(const lista_nodos& a, const lista_nodos& b);
// Appends x unless l already holds it.
void anadir_nodo(lista_nodos& l, const nodo& x);

// The distinct names of the current graph in order of first appearance,
// from-name before to-name within each pair. The store numbers its names in
// exactly that order, so the list is the store's names 0, 1, 2, ... and
// holds no copy of them: storing an arc is its anadir_nodo of both names.
class NodosDelGrafo {
 public:
  explicit NodosDelGrafo(const AlmacenArcos& arcos) : arcos_(arcos) {}
  int size() const { return arcos_.num_nodos(); }
  bool empty() const { return size() == 0; }
  std::string_view texto(int i) const { return arcos_.texto(i); }
  // The bytes of names 0 .. i-1 together; whether all are printable ASCII.
  std::size_t bytes_antes(int i) const { return arcos_.bytes_antes(i); }
  bool imprimibles() const { return arcos_.nombres_imprimibles(); }
  lista_nodos lista() const;

 private:
  const AlmacenArcos& arcos_;
};

}  // namespace senderos
