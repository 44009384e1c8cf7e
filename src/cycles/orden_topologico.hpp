// An order of the nodes in which every arc goes forwards, the one that takes
// the first-appearing free node at each step; or, when the graph has a
// cycle, one of its cycles.
#pragma once

#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

struct OrdenTopologico {
  // Every node once, each after all its predecessors: at each step, of the
  // nodes whose predecessors are all placed, the first in first-appearance
  // order. So it is the node list itself when that is already such an order.
  // Empty when there is a cycle.
  std::vector<int> orden;
  // When there is none: the cycle met walking back from the first node left
  // out of the order, along each node's first arc in store order from
  // another node left out, until a node comes again; written from its
  // first-appearing node, without it again at the end (a loop is a cycle of
  // one node).
  std::vector<int> ciclo;
};

// Kahn's algorithm with the free nodes in a ConjuntoBits: O(m + n log64 n).
OrdenTopologico orden_topologico(const AlmacenArcos& arcos, const Vigia& vigia = {});

}  // namespace senderos
