#include "graph/componentes.hpp"

#include <algorithm>
#include <cstdint>

namespace senderos {

namespace {

// Tarjan's algorithm in Pearce's form, with an explicit stack: one number per
// node, its index while the search is open on it and its component's once
// that is closed, so that no low-link or on-stack arrays are needed. The
// components close from n-1 down (those numbers never meet the indices,
// which count only the open nodes) and are renumbered 0 .. cantidad-1 in the
// order they closed, sinks first.
//
// Whatever a component needs is gathered while it is open. An arc u -> w to
// an open w stays inside u's component, and to a closed one it leaves it;
// what the nodes of a component saw reaches its root through the parents,
// since every node between the root and one of its nodes on the search path
// is of the same component. With `periodo`: the depths of the search are
// levels of a spanning tree of each component, so the gcd of depth(u) + 1 -
// depth(w) over its inner arcs is its period (sumar_al_periodo). The chain: the components
// close in a topological order from the bottom, so the condensation is a
// chain exactly when each one has an arc into the one closed just before it.
//
// Cost O(n + m); memory one int per node (two with the depths), the bits of
// the roots, the stack of open nodes and the search's path of 16 bytes a
// level.
template <bool kPeriodos>
void buscar(const AlmacenArcos& arcos, const Vigia& vigia, Componentes& r, std::vector<long long>* periodo,
            std::vector<int>* profundidad) {
  const int n = arcos.num_nodos();
  const auto un = static_cast<std::size_t>(n);
  Ronda ronda(vigia);
  // Each root once, each node entered and left once, each arc tried once,
  // and the numbers turned round.
  ronda.trabajo(arcos.num_arcos() + 4 * static_cast<std::uint64_t>(un));
  std::vector<int>& numero = r.de;
  numero.assign(un, -1);
  if constexpr (kPeriodos) {
    profundidad->assign(un, 0);
    periodo->clear();
  }
  std::vector<std::uint64_t> raiz((un + 63) / 64, 0);
  struct Marco {
    int v;
    std::uint32_t proximo;
    int gcd;          // of the inner arcs seen below, for the period
    int mas_cercana;  // the lowest closed number an arc from below leads to
  };
  std::vector<Marco> camino;
  std::vector<int> abiertos;
  // Only the pages they reach are paid for.
  camino.reserve(un);
  abiertos.reserve(un);
  int indice = 0, cerrada = n;  // the next index; the last component's number
  // Closed numbers are >= cerrada, open indices < indice <= cerrada.
  auto abrir = [&](int v, int nivel) __attribute__((always_inline)) {
    numero[static_cast<std::size_t>(v)] = indice++;
    raiz[static_cast<std::size_t>(v) / 64] |= std::uint64_t{1} << (static_cast<unsigned>(v) % 64);
    if constexpr (kPeriodos) (*profundidad)[static_cast<std::size_t>(v)] = nivel;
    camino.push_back({v, 0, 0, n});
  };
  bool cadena = true;
  for (int s = 0; s < n; ++s) {
    ronda.paso();
    if (numero[static_cast<std::size_t>(s)] != -1) continue;
    abrir(s, 0);
    while (!camino.empty()) {
      Marco& m = camino.back();
      const int v = m.v;
      const auto iv = static_cast<std::size_t>(v);
      auto sal = arcos.sucesores_de(v);
      const std::uint32_t desde = m.proximo;
      int nuevo = -1;
      while (m.proximo < sal.size()) {
        const int w = sal[m.proximo++];
        const int nw = numero[static_cast<std::size_t>(w)];
        if (nw == -1) {
          nuevo = w;
          break;
        }
        if (nw >= cerrada) {
          if (nw < m.mas_cercana) m.mas_cercana = nw;
          continue;
        }
        if (nw < numero[iv]) {
          numero[iv] = nw;
          raiz[iv / 64] &= ~(std::uint64_t{1} << (iv % 64));
        }
        if constexpr (kPeriodos)
          if (m.gcd != 1)
            sumar_al_periodo(m.gcd, (*profundidad)[iv] + 1 - (*profundidad)[static_cast<std::size_t>(w)]);
      }
      ronda.pasos(m.proximo - desde + 1);
      if (nuevo >= 0) {
        abrir(nuevo, static_cast<int>(camino.size()));
        continue;
      }
      const Marco hecho = m;
      camino.pop_back();
      if ((raiz[iv / 64] >> (iv % 64)) & 1U) {
        // v closes its component: v and the open nodes after it.
        const int propio = numero[iv];
        --cerrada;
        --indice;
        while (!abiertos.empty() && numero[static_cast<std::size_t>(abiertos.back())] >= propio) {
          numero[static_cast<std::size_t>(abiertos.back())] = cerrada;
          abiertos.pop_back();
          --indice;
        }
        numero[iv] = cerrada;
        if (cerrada < n - 1 && hecho.mas_cercana != cerrada + 1) cadena = false;
        if constexpr (kPeriodos) periodo->push_back(hecho.gcd);
      } else {
        abiertos.push_back(v);
      }
      if (camino.empty()) continue;
      // Back in the parent, along the arc to v.
      Marco& padre = camino.back();
      const auto ip = static_cast<std::size_t>(padre.v);
      const int nv = numero[iv];
      if (nv >= cerrada) {
        if (nv < padre.mas_cercana) padre.mas_cercana = nv;
      } else {
        if (nv < numero[ip]) {
          numero[ip] = nv;
          raiz[ip / 64] &= ~(std::uint64_t{1} << (ip % 64));
        }
        padre.mas_cercana = std::min(padre.mas_cercana, hecho.mas_cercana);
        // Its inner arcs close cycles of the same component.
        if constexpr (kPeriodos) sumar_al_periodo(padre.gcd, hecho.gcd);
      }
    }
  }
  // Closed in the order n-1, n-2, ...: the first to close is 0.
  r.cantidad = n - cerrada;
  for (int& k : numero) k = n - 1 - k;
  ronda.pasos(un);
  r.en_cadena = cadena;
}

// The graph most queries for periods are asked on is strongly connected, and
// two breadth-first passes from node 0 tell so at a third of the search's
// cost and memory: forward, its levels, which are levels of a spanning tree,
// and from every other arc the gcd of the period; backward, over the
// predecessors, only whether it reaches every node too. The queue lives in
// the array of components, all 0 once it is one. False, with nothing kept,
// when the graph is not one component: at most two passes wasted.
bool fuerte(const AlmacenArcos& arcos, const Vigia& vigia, ComponentesConPeriodo& r) {
  const int n = arcos.num_nodos();
  if (n == 0) return false;
  const auto un = static_cast<std::size_t>(n);
  Ronda ronda(vigia);
  ronda.trabajo(2 * (arcos.num_arcos() + static_cast<std::uint64_t>(un)));  // each node and arc once each way
  std::vector<int>& nivel = r.nivel;
  std::vector<int>& cola = r.de;
  nivel.assign(un, -1);
  cola.resize(un);
  nivel[0] = 0;
  cola[0] = 0;
  std::size_t fin = 1;
  int g = 0;
  for (std::size_t i = 0; i < fin; ++i) {
    const int u = cola[i];
    const int siguiente = nivel[static_cast<std::size_t>(u)] + 1;
    auto sal = arcos.sucesores_de(u);
    ronda.pasos(sal.size() + 1);
    for (int w : sal) {
      int& nw = nivel[static_cast<std::size_t>(w)];
      if (nw < 0) {
        nw = siguiente;
        cola[fin++] = w;
      } else if (g != 1 && siguiente != nw) {
        sumar_al_periodo(g, siguiente - nw);
      }
    }
  }
  if (fin == un) {
    std::vector<std::uint64_t> visto((un + 63) / 64, 0);
    visto[0] = 1;
    cola[0] = 0;
    fin = 1;
    for (std::size_t i = 0; i < fin; ++i) {
      auto ent = arcos.predecesores_de(cola[i]);
      ronda.pasos(ent.size() + 1);
      for (int u : ent) {
        const auto iu = static_cast<std::size_t>(u);
        const std::uint64_t b = std::uint64_t{1} << (iu % 64);
        if (visto[iu / 64] & b) continue;
        visto[iu / 64] |= b;
        cola[fin++] = u;
      }
    }
  }
  if (fin != un) {
    r.de.clear();
    r.nivel.clear();
    return false;
  }
  std::fill(r.de.begin(), r.de.end(), 0);
  r.cantidad = 1;
  r.en_cadena = true;
  r.periodo.assign(1, g);
  return true;
}

}  // namespace

Componentes componentes(const AlmacenArcos& arcos, const Vigia& vigia) {
  Componentes r;
  buscar<false>(arcos, vigia, r, nullptr, nullptr);
  return r;
}

ComponentesConPeriodo componentes_y_periodos(const AlmacenArcos& arcos, const Vigia& vigia) {
  ComponentesConPeriodo r;
  // How far: the quick look first half, the search second.
  if (!fuerte(arcos, vigia.parte(0, 2), r)) buscar<true>(arcos, vigia.parte(1, 2), r, &r.periodo, &r.nivel);
  return r;
}

}  // namespace senderos
