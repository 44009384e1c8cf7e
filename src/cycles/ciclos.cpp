#include "cycles/ciclos.hpp"

#include <cstdint>
#include <vector>

namespace senderos {

// Depth-first with three colours and an explicit stack: an arc into a node
// still on the stack closes a cycle. Linear in nodes and arcs.
bool existen_ciclos(const AlmacenArcos& arcos, const Vigia& vigia) {
  const int n = arcos.num_nodos();
  Ronda ronda(vigia);
  enum : char { blanco, gris, negro };
  std::vector<char> color(n, blanco);
  struct Marco {
    int v;
    std::uint32_t proximo;
  };
  std::vector<Marco> pila;
  pila.reserve(static_cast<std::size_t>(n));
  for (int raiz = 0; raiz < n; ++raiz) {
    ronda.paso();
    if (color[raiz] != blanco) continue;
    color[raiz] = gris;
    pila.push_back({raiz, 0});
    while (!pila.empty()) {
      Marco& m = pila.back();
      auto sal = arcos.sucesores_de(m.v);
      int nuevo = -1;
      const std::uint32_t desde = m.proximo;
      while (m.proximo < sal.size()) {
        const int w = sal[m.proximo++];
        const char c = color[w];
        if (c == negro) continue;  // the usual case in dense graphs: one test
        if (c == gris) return true;
        nuevo = w;
        break;
      }
      ronda.pasos(m.proximo - desde + 1);
      if (nuevo < 0) {
        color[m.v] = negro;
        pila.pop_back();
      } else {
        color[nuevo] = gris;
        pila.push_back({nuevo, 0});
      }
    }
  }
  return false;
}

}  // namespace senderos
