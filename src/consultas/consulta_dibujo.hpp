// What a picture of an answer holds.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

// A graph of up to this many arcs is drawn whole, as it is small enough to
// read at a glance; a larger one only around the answer.
inline constexpr std::size_t kDibujoEntero = 80;
// A picture with more arcs than this, a large answer's, is not laid out.
// Graphviz 2.43's dot lays out a random graph of 300 arcs in about two
// seconds, of 500 in half a minute, of 1000 in minutes.
inline constexpr std::size_t kMaxArcosSvg = 600;
// Nor one with more nodes than a screen of 1200 x 900 pixels shows with
// their names 8 pixels high when the picture is fitted to it: a walk in
// columns of up to this many nodes, long names and all.
inline constexpr std::size_t kMaxNodosSvg = 100;
// And the same for a set of nodes found, which stack up in a few ranks.
inline constexpr std::size_t kMaxNodosJuntos = 40;
// A picture past this many arcs asks dot for fewer rounds of its layout.
inline constexpr std::size_t kArcosSinVueltas = 100;

// What a picture holds.
struct Dibujo {
  // The answer's nodes in its order, then the ends, then the rest as they
  // come in; in a whole graph, the answer's first and then the others in
  // store order.
  std::vector<int> nodos;
  // The answer's arcs in its order, then the rest.
  std::vector<AlmacenArcos::Arco> arcos;
  std::vector<char> de_la_respuesta;  // for each of arcos: one of the answer's
  // A node of the answer or an end with arcs left out of the picture, and
  // how many into it and out of it.
  struct Resto {
    int nodo;
    std::size_t entran = 0, salen = 0;
  };
  std::vector<Resto> resto;
  // The answer's nodes in its order when it is a walk that passes no node
  // twice (a cycle's first node is not repeated); empty otherwise.
  std::vector<int> sencillo;
  bool parte = false;  // not the whole graph
};

// A centre of up to this many nodes has its arcs left out said in the
// picture; a larger one's would be more notes than picture. A set's nodes,
// which stack up in a few ranks, fewer.
inline constexpr std::size_t kCentroConNotas = 24;
inline constexpr std::size_t kConjuntoConNotas = 12;

// The whole graph up to kDibujoEntero arcs. Past that, the picture is
// chosen around the answer: the nodes of `respuesta` and `extremos` are its
// centre, and the arcs between consecutive nodes of `respuesta` (those that
// are stored arcs) are the answer's, all of them: an arc stored twice that
// the answer takes once is its arc once, taken twice (an Eulerian walk),
// both copies. With `entre_ellos` (an answer that is a set of nodes), each
// node of the centre brings first its first arc from another node of the
// centre, and one that has none, its first arc to another, in store order.
// Each node of the centre
// then brings at most a few of its other arcs in each direction (three for a
// centre of one or two nodes, two up to four, one up to twelve, none past
// that), first those to other nodes of the centre, then those to nodes
// already drawn, then the rest, each group in store order; what it leaves
// out is counted in resto, for a centre of up to kCentroConNotas nodes
// (kConjuntoConNotas for a set). A
// hub thus adds a few arcs, not thousands, and the picture stays around the
// answer however large the graph.
Dibujo dibujo(const AlmacenArcos& arcos, std::span<const int> respuesta, std::span<const int> extremos,
              bool entre_ellos = false);

}  // namespace senderos
