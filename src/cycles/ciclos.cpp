#include "cycles/ciclos.hpp"

#include <cstdint>
#include <vector>

namespace senderos {

// Depth-first with three colours and an explicit stack: an arc into a node
// still on the stack closes a cycle. Linear in nodes and arcs.
bool existen_ciclos(const AlmacenArcos& arcos, const Vigia& vigia, std::vector<int>* ciclo) {
  const int n = arcos.num_nodos();
  Ronda ronda(vigia);
  // Each root once; each node entered and left once, each arc tried once.
  ronda.trabajo(arcos.num_arcos() + 3 * static_cast<std::uint64_t>(n));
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
      const auto sal = arcos.sucesores_de(m.v);
      // Past the finished successors, the usual case in dense graphs, in a
      // loop of one test.
      const int* w = sal.data() + m.proximo;
      const int* const fin = sal.data() + sal.size();
      int nuevo = -1;
      char c = negro;
      while (w < fin) {
        nuevo = *w++;
        c = color[static_cast<std::size_t>(nuevo)];
        if (c != negro) break;
      }
      if (c == gris) {
        // The stack holds the path from the grey node to this one.
        if (ciclo) {
          auto p = pila.end();
          while ((--p)->v != nuevo) {
          }
          ciclo->clear();
          for (; p != pila.end(); ++p) ciclo->push_back(p->v);
          ciclo->push_back(nuevo);
        }
        return true;
      }
      if (c == negro) nuevo = -1;
      const auto proximo = static_cast<std::uint32_t>(w - sal.data());
      ronda.pasos(proximo - m.proximo + 1);
      m.proximo = proximo;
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
