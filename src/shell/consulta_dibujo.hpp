// What a picture of an answer holds.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

// Past this many arcs a picture holds only part of the graph, so that dot
// lays it out in seconds.
inline constexpr std::size_t kMaxArcosDibujo = 2000;

struct Dibujo {
  std::vector<int> nodos;                 // in store order
  std::vector<AlmacenArcos::Arco> arcos;  // in store order
  bool parte = false;
};

// The whole graph up to kMaxArcosDibujo arcs. Past that, the `marcados`
// nodes (the answer's, the query's ends), every arc among them, and, up to
// kMaxArcosDibujo more, the arcs that join them to a neighbour, in store
// order, with those neighbours.
Dibujo dibujo(const AlmacenArcos& arcos, std::span<const int> marcados);

}  // namespace senderos
