/*
 * Membership is a linear scan with mismo_nodo, so building a list through anadir_nodo takes
 * quadratic time, and joining copies both inputs.
 */
#include "graph/lista_nodos.hpp"

#include <algorithm>

namespace senderos {

bool pertenece(const nodo& x, const lista_nodos& l) {
  return std::any_of(l.begin(), l.end(), [&](const nodo& y) { return mismo_nodo(x, y); });
}

lista_nodos concatenar(const lista_nodos& a, const lista_nodos& b) {
  lista_nodos r;
  r.reserve(a.size() + b.size());
  r.insert(r.end(), a.begin(), a.end());
  r.insert(r.end(), b.begin(), b.end());
  return r;
}

lista_nodos anteponer(const nodo& x, const lista_nodos& l) { return concatenar({x}, l); }

void anadir_nodo(lista_nodos& l, const nodo& x) {
  if (!pertenece(x, l)) l.push_back(x);
}

lista_nodos NodosDelGrafo::lista() const {
  lista_nodos l;
  // The loop index is the store's node number, so element i is node i.
  for (int i = 0; i < size(); ++i) l.push_back(arcos_.nombre(i));
  return l;
}

}  // namespace senderos
