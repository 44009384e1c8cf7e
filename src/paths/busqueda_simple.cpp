#include "paths/busqueda_simple.hpp"

#include <algorithm>

namespace senderos {

// The search is the plain depth-first one, with one number per node, its
// barrier b(x), that cuts branches: w is entered from the end of a path of
// l arcs only when l + 1 + b(w) <= L, L being the bound (with no bound, b(w)
// is either finite, and w may be entered, or "never"). Let d(x) be the fewest
// arcs from x to the destination through admitted nodes off the current path.
//
// (1) For every node x off the path, b(x) <= d(x). So a cut branch holds no
//     answer, and the answers and their order are those of the plain search.
//
// b starts at the admitted distance a(x) (a lower bound of d(x) on any path)
// and changes in three places:
// - Failure: a node v left at depth l with no answer below it gets
//   b(v) = L - l + 1 (with no bound, "never": this is Johnson's blocking).
// - Success: a node v left with an answer below it gets
//   b(v) = max(a(v), min(b(v), b(z) + 1 over its successors z off the
//   path)), the destination counting as b = 0 (with no bound, b(v) stays
//   finite as it was).
// - Relaxation, right after a success at v: every predecessor x of v off the
//   path with b(x) > max(a(x), b(v) + 1) gets that value, and the same is
//   done from every node so lowered (with no bound, every "never" predecessor
//   gets a(x): Johnson's unblocking). Only raised predecessors (b(x) > a(x))
//   can be lowered, and they are found in Johnson's lists B(v): a node that
//   fails is put in the list of each of its successors, once, and leaves a
//   list only when it is found there no longer raised and off the path.
//
// (1) follows from
// (2) For every node x off the path with b(x) > a(x), and every admitted
//     successor z of x that is off the path or is the destination:
//     b(x) <= b(z) + 1.
// Along a shortest way x = q0 .. qk = destination off the path, from its
// end: b(qk) = 0, and each b(qi) is either at most a(qi) <= k - i or, by
// (2), at most b(qi+1) + 1 <= k - i.
//
// (2) holds throughout. Barriers go down only at a success and in its
// relaxation, that is only once an answer was found below every node then
// on the path; so below a node that fails, barriers only went up.
// - At a failure of v at depth l, each admitted successor z off the path
//   was cut (l + 1 + b(z) > L) or entered and failed (b(z) = L - l), and
//   neither has gone down since; the destination would have been an answer
//   (v was entered, so l + b(v) <= L and l + 1 <= L). So b(v) <= b(z) + 1.
// - A successor z on the path when x's barrier was set comes under (2) when
//   it leaves the path: failing, with b(z) = L - l(z) + 1, at least
//   b(x) - 1 as x was last set below z; or with an answer, and then the
//   relaxation from z reaches x, one of its predecessors off the path.
// - At a success of v, its new value satisfies (2) for v, or is a(v); its
//   predecessors, and theirs in turn, are relaxed.
// - A barrier going up never breaks (2) for the arcs into it, nor one going
//   down for the arcs out of it, and nodes on the path are outside (2).
//
// Why a bound needs more than Johnson's blocking: a node that failed at
// depth l may still reach the destination in L - l + 1 arcs, an answer when
// it is entered higher up; the failure barrier bars it only from depth l on.
//
// Time. With no bound this is Johnson's algorithm: at most O(n + m) between
// two answers (and before the first and after the last). With a bound L,
// between two answers barriers go down only when a node of the last
// answer's path leaves it, at most L times; in between, a node that failed
// at depth l is entered again only higher up, so at most L times, and a
// relaxation lowers each barrier at most L + 1 times. Each entry and each
// lowering costs the node's degree: O(L^2 (n + m)) between two answers.
// Memory: a few arrays of n entries, and three of one entry per distinct
// arc (the lists B), besides the successor lists.

BusquedaSimple::BusquedaSimple(const AlmacenArcos& arcos, const SucesoresDistintos& sucesores, Ronda& ronda)
    : arcos_(arcos), sucesores_(sucesores), ronda_(ronda) {
  const auto n = static_cast<std::size_t>(arcos.num_nodos());
  distancia_.assign(n, kNunca);
  barrera_.assign(n, kNunca);
  en_camino_.assign(n, 0);
  pendiente_.assign(n, 0);
  cabeza_.assign(n, -1);
  const std::size_t m = sucesores.destino.size();
  origen_.resize(m);
  for (std::size_t v = 0; v < n; ++v)
    for (std::uint32_t e = sucesores.inicio[v]; e < sucesores.inicio[v + 1]; ++e)
      origen_[e] = static_cast<int>(v);
  siguiente_.assign(m, -1);
  en_lista_.assign(m, 0);
  ronda_.pasos(n + m);
}

void BusquedaSimple::admitir(int v, std::uint32_t distancia) {
  const auto i = static_cast<std::size_t>(v);
  distancia_[i] = barrera_[i] = distancia;
  admitidos_.push_back(v);
}

void BusquedaSimple::vaciar() {
  for (int v : admitidos_) {
    const auto i = static_cast<std::size_t>(v);
    distancia_[i] = barrera_[i] = kNunca;
    cabeza_[i] = -1;
    ronda_.pasos(sucesores_.inicio[i + 1] - sucesores_.inicio[i] + 1);
    for (std::uint32_t e = sucesores_.inicio[i]; e < sucesores_.inicio[i + 1]; ++e) en_lista_[e] = 0;
  }
  admitidos_.clear();
}

void BusquedaSimple::apuntar(int v) {
  const auto i = static_cast<std::size_t>(v);
  ronda_.pasos(sucesores_.inicio[i + 1] - sucesores_.inicio[i]);
  for (std::uint32_t e = sucesores_.inicio[i]; e < sucesores_.inicio[i + 1]; ++e) {
    const auto z = static_cast<std::size_t>(sucesores_.destino[e]);
    if (en_lista_[e] || distancia_[z] == kNunca) continue;
    en_lista_[e] = 1;
    siguiente_[e] = cabeza_[z];
    cabeza_[z] = static_cast<std::int32_t>(e);
  }
}

void BusquedaSimple::ajustar(int v, int destino) {
  std::uint32_t mejor = kNunca;
  const auto sal = sucesores_.de(v);
  ronda_.pasos(sal.size());
  for (int z : sal) {
    const std::uint32_t b = barrera_[static_cast<std::size_t>(z)];
    if (z == destino)
      mejor = 1;  // the least there is, even where the destination is the origin, on the path
    else if (b != kNunca && !en_camino_[static_cast<std::size_t>(z)])
      mejor = std::min(mejor, b + 1);
  }
  const auto i = static_cast<std::size_t>(v);
  barrera_[i] = std::max(distancia_[i], std::min(barrera_[i], mejor));
}

void BusquedaSimple::rebajar(int v, bool con_tope) {
  pendientes_.push_back(v);
  pendiente_[static_cast<std::size_t>(v)] = 1;
  while (!pendientes_.empty()) {
    const int y = pendientes_.back();
    pendientes_.pop_back();
    pendiente_[static_cast<std::size_t>(y)] = 0;
    const std::uint32_t desde_y = barrera_[static_cast<std::size_t>(y)] + 1;
    // Through B(y), unlinking the nodes no longer raised.
    std::int32_t* enlace = &cabeza_[static_cast<std::size_t>(y)];
    while (*enlace >= 0) {
      const auto e = static_cast<std::size_t>(*enlace);
      const auto i = static_cast<std::size_t>(origen_[e]);
      ronda_.paso();
      if (en_camino_[i]) {
        enlace = &siguiente_[e];
        continue;
      }
      const std::uint32_t nuevo = con_tope ? std::max(distancia_[i], desde_y) : distancia_[i];
      if (barrera_[i] > nuevo) {
        barrera_[i] = nuevo;
        if (!pendiente_[i]) {
          pendiente_[i] = 1;
          pendientes_.push_back(origen_[e]);
        }
      }
      if (barrera_[i] == distancia_[i]) {
        en_lista_[e] = 0;
        *enlace = siguiente_[e];
      } else {
        enlace = &siguiente_[e];
      }
    }
  }
}

void BusquedaSimple::buscar(int origen, int destino, std::uint64_t tope,
                            const Respuesta<std::span<const int>>& respuesta) {
  const bool con_tope = tope != kSinTope;
  camino_.clear();
  niveles_.clear();
  camino_.reserve(static_cast<std::size_t>(arcos_.num_nodos()) + 1);
  camino_.push_back(origen);
  niveles_.push_back({0, false});
  en_camino_[static_cast<std::size_t>(origen)] = 1;
  while (!niveles_.empty()) {
    Nivel& nivel = niveles_.back();
    const int v = camino_.back();
    const std::uint64_t l = camino_.size() - 1;  // arcs so far
    const auto sal = sucesores_.de(v);
    const std::uint32_t antes = nivel.proximo;
    int entra = -1;
    while (nivel.proximo < sal.size()) {
      const int w = sal[nivel.proximo++];
      if (w == destino) {
        if (l + 1 > tope) continue;
        nivel.hallado = true;
        if (destino != origen) camino_.push_back(destino);
        respuesta(camino_);
        if (destino != origen) camino_.pop_back();
        continue;
      }
      const std::uint32_t b = barrera_[static_cast<std::size_t>(w)];
      if (b == kNunca || en_camino_[static_cast<std::size_t>(w)] || (con_tope && l + 1 + b > tope)) continue;
      entra = w;
      break;
    }
    ronda_.pasos(nivel.proximo - antes + 1);
    if (entra >= 0) {
      en_camino_[static_cast<std::size_t>(entra)] = 1;
      camino_.push_back(entra);
      niveles_.push_back({0, false});
      continue;
    }
    const bool hallado = nivel.hallado;
    niveles_.pop_back();
    camino_.pop_back();
    en_camino_[static_cast<std::size_t>(v)] = 0;
    if (niveles_.empty()) break;
    if (!hallado) {
      barrera_[static_cast<std::size_t>(v)] = con_tope ? static_cast<std::uint32_t>(tope - l + 1) : kNunca;
      apuntar(v);
      continue;
    }
    niveles_.back().hallado = true;
    if (con_tope) ajustar(v, destino);
    rebajar(v, con_tope);
  }
}

}  // namespace senderos
