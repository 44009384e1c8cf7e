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

void escribir_lista(Consola& consola, const lista_nodos& l) {
  for (const nodo& n : l) {
    consola.escribir(n);
    consola.escribir(U' ');
  }
}

}  // namespace senderos

namespace senderos {

void escribir_lista(Consola& consola, const AlmacenArcos& arcos, const std::vector<int>& nodos) {
  for (int n : nodos) {
    consola.escribir(arcos.nombre(n));
    consola.escribir(U' ');
  }
}

}  // namespace senderos
