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

// A graph of up to this many arcs is drawn whole; past that, the answer is
// drawn with at most this many other arcs. Graphviz 2.43's dot lays out a
// random graph of 300 arcs in about two seconds, of 500 in half a minute,
// of 1000 in minutes.
inline constexpr std::size_t kMaxArcosDibujo = 300;
// A picture with more arcs than this, a large answer's, is not laid out.
inline constexpr std::size_t kMaxArcosSvg = 2 * kMaxArcosDibujo;

struct Dibujo {
  std::vector<int> nodos;                 // in store order
  std::vector<AlmacenArcos::Arco> arcos;  // in store order
  std::vector<char> de_la_respuesta;      // for each of arcos: one of the answer's
  bool parte = false;
};

// The whole graph up to kMaxArcosDibujo arcs. Past that, the nodes and arcs
// of `respuesta`, the nodes `extremos`, and up to kMaxArcosDibujo more arcs
// in store order, with their ends: first those among these nodes, then those
// that join them to a neighbour. An arc stored twice that the answer takes
// once is its arc once; taken twice (an Eulerian walk), both copies.
Dibujo dibujo(const AlmacenArcos& arcos, std::span<const int> respuesta, std::span<const int> extremos);

// A node's name as a DOT ID that cgraph reads back as the same bytes;
// nothing when no DOT text holds it (an odd run of backslashes before a
// quote or at the end, and angle brackets that do not pair up).
std::optional<std::string> id_dot(std::string_view nombre);

}  // namespace senderos
