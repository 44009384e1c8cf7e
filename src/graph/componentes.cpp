#include "graph/componentes.hpp"

#include <numeric>

namespace senderos {

Componentes componentes(const AlmacenArcos& arcos) {
  const int n = arcos.num_nodos();
  const auto& lista = arcos.arcos();
  Componentes r;
  r.de.assign(n, -1);

  // Tarjan's algorithm with an explicit stack.
  std::vector<int> indice(n, -1), bajo(n, 0), pila;
  std::vector<char> en_pila(n, 0);
  struct Marco {
    int v;
    std::size_t proximo;
  };
  std::vector<Marco> llamadas;
  int contador = 0;
  for (int raiz = 0; raiz < n; ++raiz) {
    if (indice[raiz] != -1) continue;
    llamadas.push_back({raiz, 0});
    indice[raiz] = bajo[raiz] = contador++;
    pila.push_back(raiz);
    en_pila[raiz] = 1;
    while (!llamadas.empty()) {
      Marco& m = llamadas.back();
      const auto& sal = arcos.salientes(m.v);
      if (m.proximo < sal.size()) {
        int w = lista[sal[m.proximo++]].hasta;
        if (indice[w] == -1) {
          indice[w] = bajo[w] = contador++;
          pila.push_back(w);
          en_pila[w] = 1;
          llamadas.push_back({w, 0});
        } else if (en_pila[w]) {
          bajo[m.v] = std::min(bajo[m.v], indice[w]);
        }
        continue;
      }
      int v = m.v;
      llamadas.pop_back();
      if (!llamadas.empty()) bajo[llamadas.back().v] = std::min(bajo[llamadas.back().v], bajo[v]);
      if (bajo[v] == indice[v]) {
        int w;
        do {
          w = pila.back();
          pila.pop_back();
          en_pila[w] = 0;
          r.de[w] = r.cantidad;
        } while (w != v);
        ++r.cantidad;
      }
    }
  }

  // Periods: breadth-first levels from one root per component; the gcd of
  // level(u) + 1 - level(v) over the arcs inside the component.
  r.periodo.assign(r.cantidad, 0);
  std::vector<long long> nivel(n, -1);
  std::vector<int> cola;
  for (int raiz = 0; raiz < n; ++raiz) {
    if (nivel[raiz] != -1) continue;
    int c = r.de[raiz];
    nivel[raiz] = 0;
    cola.assign(1, raiz);
    for (std::size_t i = 0; i < cola.size(); ++i) {
      int u = cola[i];
      for (int a : arcos.salientes(u)) {
        int v = lista[a].hasta;
        if (r.de[v] != c) continue;
        if (nivel[v] == -1) {
          nivel[v] = nivel[u] + 1;
          cola.push_back(v);
        } else {
          long long d = nivel[u] + 1 - nivel[v];
          r.periodo[c] = std::gcd(r.periodo[c], d < 0 ? -d : d);
        }
      }
    }
  }
  return r;
}

}  // namespace senderos
