#include "paths/mas_corto.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace senderos {

// The queue holds the nodes in the order they were reached, so the nodes at
// each distance come in the order of their own paths, compared arc by arc,
// and the first arc into hasta seen closes the first of the shortest paths.
// desde counts as reached from the start, but hasta is tested before that
// mark, so that an arc back into desde closes a cycle.
void mas_corto(const AlmacenArcos& arcos, int desde, int hasta,
               const Respuesta<std::span<const int>>& respuesta, const Vigia& vigia) {
  if (desde == AlmacenArcos::kNinguno || hasta == AlmacenArcos::kNinguno) return;
  Ronda ronda(vigia);
  ronda.trabajo(arcos.num_arcos() +
                static_cast<std::uint64_t>(arcos.num_nodos()));  // each node once, with its arcs
  std::vector<int> padre(static_cast<std::size_t>(arcos.num_nodos()), -1);
  std::vector<int> cola;
  cola.reserve(padre.size());
  padre[static_cast<std::size_t>(desde)] = desde;
  cola.push_back(desde);
  for (std::size_t i = 0; i < cola.size(); ++i) {
    const int u = cola[i];
    const auto sal = arcos.sucesores_de(u);
    ronda.pasos(sal.size() + 1);
    for (int w : sal) {
      if (w == hasta) {
        // The queue is no longer needed: the path is written over it.
        cola.clear();
        cola.push_back(hasta);
        for (int x = u; x != desde; x = padre[static_cast<std::size_t>(x)]) cola.push_back(x);
        cola.push_back(desde);
        std::reverse(cola.begin(), cola.end());
        respuesta(cola);
        return;
      }
      int& p = padre[static_cast<std::size_t>(w)];
      if (p < 0) {
        p = u;
        cola.push_back(w);
      }
    }
  }
}

}  // namespace senderos
