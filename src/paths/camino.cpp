#include "paths/camino.hpp"

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "paths/ceros.hpp"

namespace senderos {

namespace {

// The first entry equal to x from i on, or the size. In blocks of 16 whose
// test has no branch, so that the compiler compares them as vectors: a hub
// has lists of 10^5 arcs, read whole when the arc asked for is not there.
std::size_t siguiente_igual(std::span<const int> v, std::size_t i, int x) {
  const std::size_t n = v.size();
  for (; i + 16 <= n; i += 16) {
    unsigned hay = 0;
    for (std::size_t k = 0; k < 16; ++k) hay |= v[i + k] == x;
    if (hay) break;
  }
  for (; i < n; ++i)
    if (v[i] == x) return i;
  return n;
}

// The way through intermediate nodes, as the literal search finds it:
// depth-first, arcs in store order, never entering a node already on the
// path, and at every node below the top a direct arc into the end taken
// before any longer way.
// - The start is not on the path (the visited list starts empty), so it may
//   be entered again as an intermediate node: it is a node like any other
//   here, only the top level does not mark it.
// - Below the top, a node with an arc into the end ("meta") ends the search
//   as soon as it is entered, so the end is never entered as an intermediate
//   node below the top. Only the top, whose direct arcs were the answers
//   before this one, may enter the end itself; a loop on the end then ends
//   the path at once.
//
// A node from which the end was not reached is marked dead and never entered
// again in this search; the first path found stays the same, because a
// search from a dead node would fail whenever it is entered later:
// - A dead node has no arc into the end: entered below the top, such a node
//   ends the search at once instead of dying.
// - When a node dies, each of its successors is on the path or dead (it
//   tried them all, and every one it entered died). A node leaves the path
//   only by dying, so this stays true later: the successors of every dead
//   node are dead or on the current path, which is the literal search's
//   visited list. A search entering a dead node finds no arc into the end
//   and only successors that are visited or dead, and by induction it fails.
// So each node is entered at most once and the search is linear in nodes
// and arcs.
std::optional<std::vector<int>> por_intermedios(const AlmacenArcos& arcos, int inicio, int fin,
                                                Ronda& ronda) {
  // Such a path ends with an arc into the end: without one, nothing to search.
  if (arcos.predecesores_de(fin).empty()) return std::nullopt;
  enum : unsigned char { meta = 1, muerto = 2, en_camino = 4 };
  // Pages paid where written: a search that ends near the start costs the
  // nodes it saw, not a byte for every node.
  const auto n = static_cast<std::size_t>(arcos.num_nodos());
  const TablaCeros<unsigned char> estado(n);
  for (int x : arcos.predecesores_de(fin)) estado[static_cast<std::size_t>(x)] = meta;

  struct Nivel {
    int nodo;
    std::uint32_t proximo;
  };
  std::vector<Nivel> pila;
  pila.reserve(n + 1);  // the path never holds a node twice
  pila.push_back({inicio, 0});
  while (!pila.empty()) {
    Nivel& nivel = pila.back();
    const auto sal = arcos.sucesores_de(nivel.nodo);
    // Past the successors on the path or dead: in a dense graph most are.
    const int* w = sal.data() + nivel.proximo;
    const int* const fin_sal = sal.data() + sal.size();
    while (w < fin_sal && (estado[static_cast<std::size_t>(*w)] & (en_camino | muerto))) ++w;
    const int z = w < fin_sal ? *w++ : -1;
    const auto proximo = static_cast<std::uint32_t>(w - sal.data());
    ronda.pasos(proximo - nivel.proximo + 1);
    nivel.proximo = proximo;
    if (z < 0) {
      estado[static_cast<std::size_t>(nivel.nodo)] = muerto;
      pila.pop_back();
      continue;
    }
    if (estado[static_cast<std::size_t>(z)] & meta) {
      std::vector<int> camino;
      camino.reserve(pila.size() + 2);
      for (const Nivel& v : pila) camino.push_back(v.nodo);
      camino.push_back(z);
      camino.push_back(fin);
      return camino;
    }
    estado[static_cast<std::size_t>(z)] = en_camino;
    pila.push_back({z, 0});
  }
  return std::nullopt;
}

// Whether por_intermedios would find a path, without its order. It finds
// one exactly when some predecessor of the end ("meta") is reachable from
// the start by one arc or more: every node it enters is marked and never
// entered again, so it is a complete reachability search from the start in
// which a meta node ends the search as soon as it is entered; and on any
// walk from the start to a meta node, the first meta node is reached
// through nodes that are not. Nothing else limits it: the end is entered
// only from the top (below it every node entered is not meta, so none has
// an arc into the end), and the start, unmarked at the top, is a node like
// the others. So a search from the start's successors, in any order, that
// stops at the first meta node gives the same yes or no. It goes breadth
// first: a meta node near the start is met after the nodes nearer than it,
// not after whatever a deep first branch leads to.
bool hay_por_intermedios(const AlmacenArcos& arcos, int inicio, int fin, Ronda& ronda) {
  if (arcos.predecesores_de(fin).empty()) return false;
  enum : unsigned char { meta = 1, visto = 2 };
  // A heap block, not pages mapped apart: this search reads nodes all over
  // the graph before it stops, and a fresh page costs more than clearing a
  // reused one (twice the time on a torus).
  std::vector<unsigned char> estado(static_cast<std::size_t>(arcos.num_nodos()), 0);
  for (int x : arcos.predecesores_de(fin)) estado[static_cast<std::size_t>(x)] = meta;
  // A queue that reuses its blocks: on a long chain or ring it holds a few
  // nodes at a time, and fresh pages for every node that passed through it
  // would cost more than the search.
  std::deque<int> pendientes;
  auto ver = [&](std::span<const int> sal) {
    ronda.pasos(sal.size() + 1);
    for (int w : sal) {
      unsigned char& e = estado[static_cast<std::size_t>(w)];
      if (e == visto) continue;  // the usual case in dense graphs: one test
      if (e == meta) return true;
      e = visto;
      pendientes.push_back(w);
    }
    return false;
  };
  if (ver(arcos.sucesores_de(inicio))) return true;
  while (!pendientes.empty()) {
    std::span<const int> sal = arcos.sucesores_de(pendientes.front());
    pendientes.pop_front();
    // Along a chain with nothing else pending, the one new successor would
    // be the next node out of the queue: it is taken at once, in the same
    // order, without passing through the queue.
    if (sal.size() == 1 && pendientes.empty()) [[unlikely]] {
      do {
        ronda.paso();
        unsigned char& e = estado[static_cast<std::size_t>(sal[0])];
        if (e == visto) break;
        if (e == meta) return true;
        e = visto;
        sal = arcos.sucesores_de(sal[0]);
      } while (sal.size() == 1);
    }
    if (ver(sal)) return true;
  }
  return false;
}

// The most units hay_por_intermedios counts, after the look at the start's
// own arcs `sal`: each node taken once, with its arcs.
std::uint64_t trabajo_por_intermedios(const AlmacenArcos& arcos, std::span<const int> sal) {
  return 2 * sal.size() + 1 + arcos.num_arcos() + static_cast<std::uint64_t>(arcos.num_nodos());
}

}  // namespace

void camino(const AlmacenArcos& arcos, int inicio, int fin, const Respuesta<std::span<const int>>& respuesta,
            const Vigia& vigia) {
  if (inicio == AlmacenArcos::kNinguno || fin == AlmacenArcos::kNinguno) return;
  Ronda ronda(vigia);
  const int directo[] = {inicio, fin};
  const auto sal = arcos.sucesores_de(inicio);
  // Each node is entered once, each arc tried once, and each node left.
  ronda.trabajo(sal.size() + arcos.num_arcos() + 2 * static_cast<std::uint64_t>(arcos.num_nodos()));
  ronda.pasos(sal.size());
  for (std::size_t i = siguiente_igual(sal, 0, fin); i < sal.size(); i = siguiente_igual(sal, i + 1, fin))
    respuesta(directo);
  // The way through intermediate nodes gives one answer at most.
  if (auto c = por_intermedios(arcos, inicio, fin, ronda)) respuesta(*c);
}

void caminos_existentes(const AlmacenArcos& arcos, int inicio, int fin, const Respuesta<>& respuesta,
                        const Vigia& vigia) {
  if (inicio == AlmacenArcos::kNinguno || fin == AlmacenArcos::kNinguno) return;
  Ronda ronda(vigia);
  const auto sal = arcos.sucesores_de(inicio);
  ronda.trabajo(trabajo_por_intermedios(arcos, sal));
  ronda.pasos(sal.size());
  for (std::size_t i = siguiente_igual(sal, 0, fin); i < sal.size(); i = siguiente_igual(sal, i + 1, fin))
    respuesta();
  if (hay_por_intermedios(arcos, inicio, fin, ronda)) respuesta();
}

bool hay_camino(const AlmacenArcos& arcos, int inicio, int fin, const Vigia& vigia) {
  if (inicio == AlmacenArcos::kNinguno || fin == AlmacenArcos::kNinguno) return false;
  Ronda ronda(vigia);
  const auto sal = arcos.sucesores_de(inicio);
  ronda.trabajo(trabajo_por_intermedios(arcos, sal));
  ronda.pasos(sal.size());
  if (siguiente_igual(sal, 0, fin) < sal.size()) return true;
  return hay_por_intermedios(arcos, inicio, fin, ronda);
}

}  // namespace senderos
