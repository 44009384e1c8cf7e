#include "cycles/orden_topologico.hpp"

#include <algorithm>
#include <cstdint>

#include "cycles/conjunto_bits.hpp"

namespace senderos {

namespace {

// Every node left out of the order has an arc from another one left out:
// each left out still waits for a predecessor, which is left out too, or it
// would have been placed and freed the arc. So the walk back never ends on
// its own, and the first node it meets again closes a cycle.
std::vector<int> ciclo_hacia_atras(const AlmacenArcos& arcos, const std::vector<std::uint32_t>& faltan,
                                   Ronda& ronda) {
  const auto fuera = [&](int v) { return faltan[static_cast<std::size_t>(v)] > 0; };
  int v = 0;
  while (!fuera(v)) ++v;
  // Each node then an arc back: camino[i + 1] -> camino[i].
  std::vector<int> camino;
  std::vector<bool> en_camino(faltan.size(), false);
  while (!en_camino[static_cast<std::size_t>(v)]) {
    en_camino[static_cast<std::size_t>(v)] = true;
    camino.push_back(v);
    const auto entran = arcos.predecesores_de(v);
    const auto p = std::find_if(entran.begin(), entran.end(), fuera);
    ronda.pasos(static_cast<std::size_t>(p - entran.begin()) + 1);
    // Only where the predecessors are not those of the arcs followed out.
    if (p == entran.end()) arcos.no_cuadra(v);
    v = *p;
  }
  // From the end of the walk back to v's place, forwards along the arcs.
  const auto inicio = std::find(camino.begin(), camino.end(), v);
  std::vector<int> ciclo(camino.rbegin(), std::make_reverse_iterator(inicio));
  std::rotate(ciclo.begin(), std::min_element(ciclo.begin(), ciclo.end()), ciclo.end());
  return ciclo;
}

}  // namespace

OrdenTopologico orden_topologico(const AlmacenArcos& arcos, const Vigia& vigia) {
  const auto n = static_cast<std::size_t>(arcos.num_nodos());
  Ronda ronda(vigia);
  // Each node's arcs in counted, then each node placed with its arcs out.
  ronda.trabajo(arcos.num_arcos() + 2 * static_cast<std::uint64_t>(n));
  OrdenTopologico r;
  // faltan[v]: the arcs into v from nodes not yet placed, repeats and loops
  // counted. The free nodes are those with none, not yet placed.
  std::vector<std::uint32_t> faltan(n);
  ConjuntoBits libres(n);
  for (std::size_t v = 0; v < n; ++v) {
    ronda.paso();
    faltan[v] = static_cast<std::uint32_t>(arcos.predecesores_de(static_cast<int>(v)).size());
    if (faltan[v] == 0) libres.insertar(v);
  }
  r.orden.reserve(n);
  while (!libres.vacio()) {
    const int x = static_cast<int>(libres.sacar_menor());
    r.orden.push_back(x);
    const auto salen = arcos.sucesores_de(x);
    ronda.pasos(salen.size() + 1);
    for (const int w : salen)
      if (--faltan[static_cast<std::size_t>(w)] == 0) {
        libres.insertar(static_cast<std::size_t>(w));
        // Its arcs are looked at when it is placed: fetched now, they come
        // while others are (a fifth less on bench/dependencias_bench's
        // dag/10000000/orden_topologico).
        __builtin_prefetch(arcos.sucesores_de(w).data());
      }
  }
  if (r.orden.size() == n) return r;
  r.orden = std::vector<int>();
  r.ciclo = ciclo_hacia_atras(arcos, faltan, ronda);
  return r;
}

}  // namespace senderos
