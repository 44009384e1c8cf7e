// Walks that use every stored arc exactly once: the closed one (an Eulerian
// circuit) and the open one (an Eulerian trail). Repeated arcs are separate
// arcs and loops count. Unlike the menu's Eulerian option, which counts
// distinct neighbours and shows a closed walk of as many arcs as the graph
// has distinct ones, these count every stored arc.
#pragma once

#include <cstddef>
#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

struct RecorridoEuleriano {
  // Why there is no such walk. The words belong to the query that shows it;
  // for instance, for grados, "el nodo X tiene N arcos de entrada y M de
  // salida" (and for a trail whose otro is known, "los nodos Y y X tienen
  // cada uno un arco más de salida que de entrada", or "de entrada"); for
  // desconexo, "los arcos no están todos en una misma parte fuertemente
  // conexa" (for a trail, "en una misma parte conexa"); for vacio, "el grafo
  // no tiene arcos".
  enum class Motivo { ninguno, grados, desconexo, vacio };
  Motivo motivo = Motivo::ninguno;
  // With ninguno, the walk: m + 1 nodes for m stored arcs.
  std::vector<int> nodos;
  // With grados: the first node, in first-appearance order, whose degrees
  // rule the walk out, with its arcs in and out; for a trail, otro is the
  // earlier node with the same surplus of one, when that is the fault.
  int nodo = AlmacenArcos::kNinguno, otro = AlmacenArcos::kNinguno;
  std::size_t entrada = 0, salida = 0;
};

// The closed walk from the first node of the store (node 0), by Hierholzer's
// algorithm with successors in store order: from the start it follows the
// first unused arc of each node until it is stuck, which can only be back
// at the start; then, going back along that walk, at the latest node that
// still has unused arcs it walks a closed detour the same way and splices
// it in there. The walk is written out as the nodes are left behind, last
// first. Without one: grados for the first node whose arcs in and out
// differ, else desconexo when the walk from node 0 leaves arcs unused.
// The empty graph gives vacio: with no node there is nowhere to start, and a
// walk of no node is no line to write.
RecorridoEuleriano circuito_euleriano(const AlmacenArcos& arcos, const Vigia& vigia = {});

// The same for a walk that need not be closed: it starts at the node with
// one arc more out than in, if there is one, and ends at the node with one
// more in than out; otherwise it is the closed walk from node 0. Without
// one: grados for the first node, in first-appearance order, whose arcs in
// and out differ by more than one, or that is the second node with one arc
// more out than in (or more in than out); desconexo and vacio as above.
RecorridoEuleriano camino_euleriano(const AlmacenArcos& arcos, const Vigia& vigia = {});

}  // namespace senderos
