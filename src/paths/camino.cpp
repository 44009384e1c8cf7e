#include "paths/camino.hpp"

#include <cstdint>

namespace senderos {

Camino::Camino(const AlmacenArcos& arcos, const nodo& inicio, const nodo& fin)
    : Camino(arcos, arcos.id(inicio), arcos.id(fin)) {}

Camino::Camino(const AlmacenArcos& arcos, int inicio, int fin)
    : arcos_(arcos),
      inicio_(inicio),
      fin_(fin),
      fase_(inicio == AlmacenArcos::kNinguno || fin == AlmacenArcos::kNinguno ? Fase::acabado
                                                                              : Fase::directos) {}

std::optional<std::vector<int>> Camino::siguiente() {
  if (fase_ == Fase::directos) {
    auto sal = arcos_.sucesores_de(inicio_);
    while (proximo_ < sal.size())
      if (sal[proximo_++] == fin_) return std::vector<int>{inicio_, fin_};
    fase_ = Fase::intermedios;
  }
  if (fase_ == Fase::intermedios) {
    fase_ = Fase::acabado;  // the way through intermediate nodes gives one answer at most
    return por_intermedios();
  }
  return std::nullopt;
}

// Depth-first, arcs in store order, never entering a node already on the
// path; inicio itself is not on the path, and fin is never compared with it.
// At every node below the top, a direct arc into fin ends the search.
//
// A node from which fin was not reached is marked dead and never entered again
// in this search. That keeps the first path found the same: when a node dies,
// each of its successors is on the path or dead; a node leaves the path only
// by dying, so every node a dead one could have used later is still on the
// path or dead too, and it would fail again. Each node is entered at most
// once, so the search is linear in nodes and arcs.
std::optional<std::vector<int>> Camino::por_intermedios() {
  enum : unsigned char { meta = 1, muerto = 2, en_camino = 4 };
  std::vector<unsigned char> estado(static_cast<std::size_t>(arcos_.num_nodos()), 0);
  for (int x : arcos_.predecesores_de(fin_)) estado[x] = meta;

  struct Nivel {
    int nodo;
    std::uint32_t proximo;
  };
  std::vector<Nivel> pila;
  pila.reserve(estado.size() + 1);  // the path never holds a node twice
  pila.push_back({inicio_, 0});
  while (!pila.empty()) {
    Nivel& nivel = pila.back();
    auto sal = arcos_.sucesores_de(nivel.nodo);
    int z = -1;
    while (nivel.proximo < sal.size() && z < 0) {
      int w = sal[nivel.proximo++];
      if (!(estado[w] & (en_camino | muerto))) z = w;
    }
    if (z < 0) {
      if (pila.size() > 1) estado[nivel.nodo] = muerto;
      pila.pop_back();
      continue;
    }
    if (estado[z] & meta) {
      std::vector<int> camino;
      camino.reserve(pila.size() + 2);
      for (const Nivel& v : pila) camino.push_back(v.nodo);
      camino.push_back(z);
      camino.push_back(fin_);
      return camino;
    }
    estado[z] = en_camino;
    pila.push_back({z, 0});
  }
  return std::nullopt;
}

bool hay_camino(const AlmacenArcos& arcos, int inicio, int fin) {
  return Camino(arcos, inicio, fin).siguiente().has_value();
}

}  // namespace senderos
