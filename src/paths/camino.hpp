// The path search between two given nodes, answer by answer: one answer per
// stored arc inicio->fin, then at most one path through intermediate nodes.
#pragma once

#include <optional>
#include <vector>

#include "graph/arcos.hpp"

namespace senderos {

class Camino {
 public:
  Camino(const AlmacenArcos& arcos, const nodo& inicio, const nodo& fin);
  Camino(const AlmacenArcos& arcos, int inicio, int fin);
  // The next path (node numbers from inicio to fin), or nothing.
  std::optional<std::vector<int>> siguiente();

 private:
  std::optional<std::vector<int>> por_intermedios();

  const AlmacenArcos& arcos_;
  int inicio_, fin_;
  enum class Fase { directos, intermedios, acabado } fase_;
  std::size_t proximo_ = 0;  // next arc leaving inicio to look at for a direct answer
};

// Whether a path of one or more arcs leads from inicio to fin.
bool hay_camino(const AlmacenArcos& arcos, int inicio, int fin);

}  // namespace senderos
