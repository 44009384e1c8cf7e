// Strongly connected components of the stored graph.
#pragma once

#include <numeric>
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

// The period of a strongly connected part (the gcd of the lengths of its
// cycles) is the gcd of level(u) + 1 - level(w) over its arcs u -> w, for
// the levels of any spanning tree of it from one root (the depths of a
// breadth-first or a depth-first search inside it): a cycle's length is the
// sum of these differences along it, and each arc closes a cycle with the
// tree. The same gcd over the nodes one search reaches grades them into
// classes (paths/vista.hpp). One arc's share of it: `diferencia` is
// level(u) + 1 - level(w); once the gcd is 1 no arc changes it.
template <class Entero>
[[gnu::always_inline]] inline void sumar_al_periodo(Entero& periodo, Entero diferencia) {
  if (periodo == 1 || diferencia == 0 || diferencia == periodo) return;
  periodo = std::gcd(periodo, diferencia < 0 ? -diferencia : diferencia);
}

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
