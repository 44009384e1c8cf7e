#include "paths/alcanzables.hpp"

#include <cstdint>
#include <vector>

#include "graph/anchura.hpp"

namespace senderos {

namespace {

// The start is followed first and left unmarked, so that the first arc back
// into it, if any, gives it as an answer like any other node.
template <Sentido kSentido>
void buscar(const AlmacenArcos& arcos, int inicio, const Respuesta<int>& respuesta, const Vigia& vigia) {
  if (inicio == AlmacenArcos::kNinguno) return;
  Ronda ronda(vigia);
  // Each node once, with its arcs.
  ronda.trabajo(arcos.num_arcos() + static_cast<std::uint64_t>(arcos.num_nodos()));
  std::vector<char> visto(static_cast<std::size_t>(arcos.num_nodos()), 0);
  en_anchura<kSentido>(arcos, inicio, ronda, [&](int w) {
    char& v = visto[static_cast<std::size_t>(w)];
    if (v) return false;
    v = 1;
    respuesta(w);
    return true;
  });
}

}  // namespace

void alcanzables(const AlmacenArcos& arcos, int desde, const Respuesta<int>& respuesta, const Vigia& vigia) {
  buscar<Sentido::adelante>(arcos, desde, respuesta, vigia);
}

void antecesores(const AlmacenArcos& arcos, int hasta, const Respuesta<int>& respuesta, const Vigia& vigia) {
  buscar<Sentido::atras>(arcos, hasta, respuesta, vigia);
}

}  // namespace senderos
