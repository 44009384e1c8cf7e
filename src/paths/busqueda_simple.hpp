// The search behind the simple paths and the simple cycles: every path
// from an origin to a destination that repeats no node, through the nodes
// admitted into it, in the order of a depth-first search that takes the
// distinct successors of each node in store order; the destination may be
// the origin itself, which makes the paths cycles. Branches that cannot
// lead to an answer are cut, which changes nothing of the answers or their
// order, only the time between them (the argument is in the .cpp).
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

// The successors of each node in store order, each distinct one once (an
// arc stored twice leads to the same node sequences), keeping only the
// nodes `queda` accepts, and listed only for the nodes `lista` accepts.
struct SucesoresDistintos {
  std::vector<std::uint32_t> inicio;
  std::vector<int> destino;
  std::span<const int> de(int v) const {
    const auto i = static_cast<std::size_t>(v);
    return {destino.data() + inicio[i], destino.data() + inicio[i + 1]};
  }
};

template <class Lista, class Queda>
SucesoresDistintos sucesores_distintos(const AlmacenArcos& arcos, Lista lista, Queda queda, Ronda& ronda) {
  const auto n = static_cast<std::size_t>(arcos.num_nodos());
  SucesoresDistintos s;
  s.inicio.assign(n + 1, 0);
  std::vector<int> sello(n, -1);
  for (int v = 0; v < static_cast<int>(n); ++v) {
    s.inicio[static_cast<std::size_t>(v)] = static_cast<std::uint32_t>(s.destino.size());
    if (!lista(v)) continue;
    const auto sal = arcos.sucesores_de(v);
    ronda.pasos(sal.size() + 1);
    for (int w : sal) {
      int& visto = sello[static_cast<std::size_t>(w)];
      if (visto == v || !queda(w)) continue;
      visto = v;
      s.destino.push_back(w);
    }
  }
  s.inicio[n] = static_cast<std::uint32_t>(s.destino.size());
  return s;
}

class BusquedaSimple {
 public:
  // No bound on the number of arcs.
  static constexpr std::uint64_t kSinTope = std::numeric_limits<std::uint64_t>::max();
  // The bound for a longitud_maxima (< 0: none) in a graph of n nodes: a
  // simple path or cycle has at most n arcs, so from n on it bounds nothing.
  static std::uint64_t tope(long long longitud_maxima, int n) {
    return longitud_maxima < 0 || longitud_maxima >= n ? kSinTope
                                                       : static_cast<std::uint64_t>(longitud_maxima);
  }

  BusquedaSimple(const AlmacenArcos& arcos, const SucesoresDistintos& sucesores, Ronda& ronda);
  // Lets the search enter v, from which the destination is at least
  // `distancia` arcs away (1 or more: v is not the destination).
  void admitir(int v, std::uint32_t distancia);
  // Takes every node out again, for a search with other nodes.
  void vaciar();
  // Each answer: origen, the nodes between, then destino (left out when it
  // is origen, the cycle's return). At most `tope` arcs each.
  void buscar(int origen, int destino, std::uint64_t tope, const Respuesta<std::span<const int>>& respuesta);

 private:
  static constexpr std::uint32_t kNunca = std::numeric_limits<std::uint32_t>::max();
  struct Nivel {
    std::uint32_t proximo;
    bool hallado;
  };
  void ajustar(int v, int destino);
  void apuntar(int v);
  void rebajar(int v, bool con_tope);

  const AlmacenArcos& arcos_;
  const SucesoresDistintos& sucesores_;
  Ronda& ronda_;
  std::vector<std::uint32_t> distancia_, barrera_;
  std::vector<unsigned char> en_camino_, pendiente_;
  std::vector<int> admitidos_, camino_, pendientes_;
  std::vector<Nivel> niveles_;
  // Johnson's lists B: for each node, the positions in the successor lists
  // of the failed nodes that lead to it, linked through siguiente_.
  std::vector<std::int32_t> cabeza_, siguiente_;
  std::vector<int> origen_;  // whose successor list each position is in
  std::vector<unsigned char> en_lista_;
};

}  // namespace senderos
