#include "cycles/ciclos.hpp"

#include <vector>

namespace senderos {

// Depth-first with three colours and an explicit stack: an arc into a node
// still on the stack closes a cycle. Linear in nodes and arcs.
bool existen_ciclos(const AlmacenArcos& arcos) {
  const int n = arcos.num_nodos();
  enum : char { blanco, gris, negro };
  std::vector<char> color(n, blanco);
  struct Marco {
    int v;
    std::size_t proximo;
  };
  std::vector<Marco> pila;
  for (int raiz = 0; raiz < n; ++raiz) {
    if (color[raiz] != blanco) continue;
    color[raiz] = gris;
    pila.push_back({raiz, 0});
    while (!pila.empty()) {
      Marco& m = pila.back();
      const auto& sal = arcos.salientes(m.v);
      if (m.proximo == sal.size()) {
        color[m.v] = negro;
        pila.pop_back();
        continue;
      }
      int w = arcos.arcos()[sal[m.proximo++]].hasta;
      if (color[w] == gris) return true;
      if (color[w] == blanco) {
        color[w] = gris;
        pila.push_back({w, 0});
      }
    }
  }
  return false;
}

}  // namespace senderos
