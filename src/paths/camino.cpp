#include "paths/camino.hpp"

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
    const auto& sal = arcos_.salientes(inicio_);
    while (proximo_ < sal.size())
      if (arcos_.arcos()[sal[proximo_++]].hasta == fin_) return std::vector<int>{inicio_, fin_};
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
  const int n = arcos_.num_nodos();
  std::vector<char> meta(n, 0), muerto(n, 0), en_camino(n, 0);
  for (int i : arcos_.entrantes(fin_)) meta[arcos_.arcos()[i].desde] = 1;

  struct Nivel {
    int nodo;
    std::size_t proximo;
  };
  std::vector<Nivel> pila{{inicio_, 0}};
  while (!pila.empty()) {
    Nivel& nivel = pila.back();
    const auto& sal = arcos_.salientes(nivel.nodo);
    if (nivel.proximo == sal.size()) {
      if (pila.size() > 1) {
        muerto[nivel.nodo] = 1;
        en_camino[nivel.nodo] = 0;
      }
      pila.pop_back();
      continue;
    }
    int z = arcos_.arcos()[sal[nivel.proximo++]].hasta;
    if (en_camino[z] || muerto[z]) continue;
    if (meta[z]) {
      std::vector<int> camino;
      camino.reserve(pila.size() + 2);
      for (const Nivel& v : pila) camino.push_back(v.nodo);
      camino.push_back(z);
      camino.push_back(fin_);
      return camino;
    }
    en_camino[z] = 1;
    pila.push_back({z, 0});
  }
  return std::nullopt;
}

bool hay_camino(const AlmacenArcos& arcos, int inicio, int fin) {
  return Camino(arcos, inicio, fin).siguiente().has_value();
}

}  // namespace senderos
