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
  // Each component has an arc into the one numbered just below it: the
  // components make a chain, and every two nodes are joined by a path in
  // at least one direction.
  bool en_cadena = true;
};

Componentes componentes(const AlmacenArcos& arcos, const Vigia& vigia = {});
// For each component, the gcd of the lengths of its cycles; 0 when it has none.
std::vector<long long> periodos(const AlmacenArcos& arcos, const Componentes& c, const Vigia& vigia = {});

// The components, each with its period, and for every node a level inside
// its component (its depth in a spanning tree of the component): along
// an arc inside a component the level mod the period grows by one. One
// search finds it all.
struct ComponentesConPeriodo : Componentes {
  std::vector<long long> periodo;
  std::vector<int> nivel;
};
ComponentesConPeriodo componentes_y_periodos(const AlmacenArcos& arcos, const Vigia& vigia = {});

}  // namespace senderos
