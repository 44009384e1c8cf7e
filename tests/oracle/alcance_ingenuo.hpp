// Reach sets the slow, obvious way: every R(j) built from R(j-1) from
// scratch and all of them kept. The reference for the fast engines.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos::ingenuo {

class Alcance {
 public:
  Alcance(const AlmacenArcos& arcos, int destino, long long hasta,
          const std::vector<int>* componente = nullptr, int comp = -1);
  bool contiene(long long j, int v) const;

 private:
  std::vector<std::vector<char>> r_;
};

// The first `tope` walks of exactly `longitud` arcs, depth-first in store
// order, entering only nodes that still reach fin in the arcs left.
std::vector<std::vector<int>> paseos(const AlmacenArcos& arcos, int inicio, int fin, long long longitud,
                                     std::size_t tope);

// The first closed walk of k arcs from the first candidate that has one.
std::optional<std::vector<int>> ciclo_cerrado(const AlmacenArcos& arcos, std::span<const int> candidatos,
                                              long long k);

}  // namespace senderos::ingenuo
