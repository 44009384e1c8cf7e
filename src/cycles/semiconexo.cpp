#include "cycles/semiconexo.hpp"

#include <vector>

#include "graph/componentes.hpp"

namespace senderos {

// Two nodes of one strongly connected component reach each other; nodes of
// two components are joined in some direction exactly when the condensation,
// in topological order, is a chain: each component has an arc into the next.
bool semiconexo(const AlmacenArcos& arcos, const Vigia& vigia) {
  Componentes c = componentes(arcos, vigia);
  Ronda ronda(vigia);
  // Arcs between components go from a higher number to a lower one, so the
  // chain is c-1 -> c-2 -> ... -> 0.
  std::vector<char> enlazada(static_cast<std::size_t>(c.cantidad), 0);
  for (const auto& a : arcos.arcos()) {
    ronda.paso();
    int k = c.de[static_cast<std::size_t>(a.desde)];
    if (k == c.de[static_cast<std::size_t>(a.hasta)] + 1) enlazada[static_cast<std::size_t>(k)] = 1;
  }
  for (int k = 1; k < c.cantidad; ++k)
    if (!enlazada[static_cast<std::size_t>(k)]) return false;
  return true;
}

}  // namespace senderos
