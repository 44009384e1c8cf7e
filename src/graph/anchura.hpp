// A breadth-first search from one node, forwards along the arcs out of each
// node or backwards along the arcs into it, each node's arcs in store order.
// Which nodes it takes, and what taking one means, is the caller's: its marks
// live in the caller's hook, the queue here.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

enum class Sentido { adelante, atras };

// A mark a node, a bit each: the marks of a large graph stay in the cache
// (a fifth less than a byte a node on bench/dependencias_bench's
// aleatorio/10000000/alcanzables).
class Marcas {
 public:
  explicit Marcas(int nodos) : bits_((static_cast<std::size_t>(nodos) + 63) / 64, 0) {}
  bool tiene(int v) const { return (bits_[palabra(v)] & bit(v)) != 0; }
  // Whether v was not marked yet; marked now.
  bool marcar(int v) {
    std::uint64_t& p = bits_[palabra(v)];
    if (p & bit(v)) return false;
    p |= bit(v);
    return true;
  }
  void quitar(int v) { bits_[palabra(v)] &= ~bit(v); }
  const std::vector<std::uint64_t>& palabras() const { return bits_; }

 private:
  static std::size_t palabra(int v) { return static_cast<std::size_t>(v) / 64; }
  static std::uint64_t bit(int v) { return std::uint64_t{1} << (static_cast<unsigned>(v) % 64); }
  std::vector<std::uint64_t> bits_;
};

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
  const auto vecinos_de = [&](int v) {
    return kSentido == Sentido::adelante ? arcos.sucesores_de(v) : arcos.predecesores_de(v);
  };
  // The lists of the nodes a few places ahead in the queue are fetched while
  // this one's are looked at: in a large graph each is a cache miss, and the
  // queue says which come next (a third less on
  // bench/dependencias_bench's aleatorio/10000000/alcanzables).
  constexpr std::size_t kAdelanto = 8;
  for (std::size_t i = 0; i < cola.size(); ++i) {
    if (i + kAdelanto < cola.size()) __builtin_prefetch(vecinos_de(cola[i + kAdelanto]).data());
    const auto vecinos = vecinos_de(cola[i]);
    ronda.pasos(vecinos.size() + 1);
    for (const int w : vecinos)
      if (tomar(w) && w != inicio) cola.push_back(w);
  }
}

}  // namespace senderos
