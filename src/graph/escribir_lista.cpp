#include "graph/escribir_lista.hpp"

namespace senderos {

void escribir_lista(Consola& consola, const lista_nodos& l) {
  for (const nodo& n : l) {
    consola.escribir(n);
    consola.escribir(U' ');
  }
}

void escribir_lista(Consola& consola, const NodosDelGrafo& l) {
  for (int i = 0; i < l.size(); ++i) {
    consola.escribir_utf8(l.texto(i));
    consola.escribir(U' ');
  }
}

void escribir_lista(Consola& consola, const AlmacenArcos& arcos, std::span<const int> nodos) {
  for (int n : nodos) {
    consola.escribir_utf8(arcos.texto(n));
    consola.escribir(U' ');
  }
}

}  // namespace senderos
