// Strongly connected components of the stored graph.
#pragma once

#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

struct Componentes {
  // Component of each node. Numbered so that an arc between two components
  // always goes from the higher number to the lower one.
  std::vector<int> de;
  int cantidad = 0;
};

Componentes componentes(const AlmacenArcos& arcos, const Vigia& vigia = {});
// For each component, the gcd of the lengths of its cycles; 0 when it has none.
std::vector<long long> periodos(const AlmacenArcos& arcos, const Componentes& c, const Vigia& vigia = {});
// The same, and in `nivel` each node's breadth-first level inside its
// component from the component's first node: along an arc inside a
// component the level mod the period grows by one.
std::vector<long long> periodos(const AlmacenArcos& arcos, const Componentes& c, std::vector<int>& nivel,
                                const Vigia& vigia = {});

}  // namespace senderos
