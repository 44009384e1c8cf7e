// Strongly connected components of the stored graph.
#pragma once

#include <vector>

#include "graph/arcos.hpp"

namespace senderos {

struct Componentes {
  // Component of each node. Numbered so that an arc between two components
  // always goes from the higher number to the lower one.
  std::vector<int> de;
  int cantidad = 0;
  // gcd of the cycle lengths inside each component; 0 when it has no cycle.
  std::vector<long long> periodo;
};

Componentes componentes(const AlmacenArcos& arcos);

}  // namespace senderos
