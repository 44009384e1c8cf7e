// A breadth-first search from one node, forwards along the arcs out of each
// node or backwards along the arcs into it, each node's arcs in store order.
// Which nodes it takes, and what taking one means, is the caller's: its marks
// live in the caller's hook, the queue here.
#pragma once

#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

enum class Sentido { adelante, atras };

// Calls tomar(w) for every arc u -> w (u <- w backwards) met, u being inicio
// first and then each node taken, in the order taken. tomar returns whether it
// takes w: a node taken is followed in its turn, except inicio, which was
// followed first. A node taken twice would be followed twice: tomar takes
// each once. The queue holds every node taken, so that the nodes a search
// meets are found at their distance from inicio, the nearest first, and at
// equal distance in the order of the arcs that led to them.
template <Sentido kSentido, class Tomar>
void en_anchura(const AlmacenArcos& arcos, int inicio, Ronda& ronda, Tomar&& tomar) {
  std::vector<int> cola;
  // Only the pages it reaches are paid for.
  cola.reserve(static_cast<std::size_t>(arcos.num_nodos()));
  cola.push_back(inicio);
  for (std::size_t i = 0; i < cola.size(); ++i) {
    const auto vecinos =
        kSentido == Sentido::adelante ? arcos.sucesores_de(cola[i]) : arcos.predecesores_de(cola[i]);
    ronda.pasos(vecinos.size() + 1);
    for (const int w : vecinos)
      if (tomar(w) && w != inicio) cola.push_back(w);
  }
}

}  // namespace senderos
