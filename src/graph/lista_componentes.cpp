#include "graph/lista_componentes.hpp"

#include <bit>
#include <cstdint>
#include <vector>

#include "graph/anchura.hpp"

namespace senderos {

namespace {

// Forwards from v, marking what it reaches; then backwards from it through
// marked nodes only. A node met both ways has a path from v and one to it:
// v's component, whose every path between its nodes stays inside it, so the
// backward search loses none of them by keeping to marked nodes. Two
// breadth-first searches, each node once with its arcs; the marks `atras`
// hold the component.
void dos_busquedas(const AlmacenArcos& arcos, int v, Ronda& ronda, Marcas& adelante, Marcas& atras) {
  adelante.marcar(v);
  atras.marcar(v);
  en_anchura<Sentido::adelante>(arcos, v, ronda, [&](int w) { return adelante.marcar(w); });
  en_anchura<Sentido::atras>(arcos, v, ronda, [&](int w) { return adelante.tiene(w) && atras.marcar(w); });
}

// The component of every node, numbered from 0: the large one first, then
// the others as they close. Each node once, with its arcs, in each part.
//
// 1. The large component. In the graphs people have, most nodes are in one
//    component, and that one holds the node with most arcs in times arcs
//    out. Its two breadth-first searches from that node (dos_busquedas)
//    cost a third of what a depth-first search of the whole costs, which
//    follows one long chain of cache misses, where a breadth-first search
//    overlaps them (bench/dependencias_bench, aleatorio/10000000/
//    cada_componente: 190 ms, against 480 for the depth-first search
//    alone). When the node is in no cycle its component is itself, and the
//    searches cost what it reaches and what reaches it, at most the graph.
// 2. The others, by Pearce's form of Tarjan's algorithm with an explicit
//    stack, over the nodes not in the first: one number per node, its index
//    while the search is open on it and its component's once that is
//    closed. Components close from n-1 down, the first being n-1; indices
//    count only the nodes still open, so they stay below every closed
//    number: a number >= cerrada is closed, and an arc into a closed node
//    leaves the component being searched. A node whose number nothing
//    lowered while it was open (raiz) closes its component: itself and the
//    open nodes after it. The number of a node reached is what it and
//    those below it in the search reach of open nodes, so a node is a root
//    exactly when nothing below it leads back above it.
struct Numeradas {
  std::vector<int> de;  // of each node
  int cantidad = 0;
};

Numeradas numerar(const AlmacenArcos& arcos, const Vigia& vigia) {
  const int n = arcos.num_nodos();
  const auto un = static_cast<std::size_t>(n);
  Numeradas r;
  if (n == 0) return r;
  Ronda ronda(vigia);
  // Both parts: three passes of each node with its arcs at most.
  ronda.trabajo(3 * (arcos.num_arcos() + static_cast<std::uint64_t>(n)));
  int pivote = 0;
  std::uint64_t mejor = 0;
  for (int v = 0; v < n; ++v) {
    ronda.paso();
    const std::uint64_t x =
        static_cast<std::uint64_t>(arcos.sucesores_de(v).size()) * arcos.predecesores_de(v).size();
    if (x > mejor) mejor = x, pivote = v;
  }
  constexpr int kSinVer = -1;
  std::vector<int>& numero = r.de;
  numero.assign(un, kSinVer);
  int cerrada = n - 1;
  {
    Marcas adelante(n), atras(n);
    dos_busquedas(arcos, pivote, ronda, adelante, atras);
    const auto& a = atras.palabras();
    for (std::size_t i = 0; i < a.size(); ++i)
      for (std::uint64_t p = a[i]; p; p &= p - 1)
        numero[i * 64 + static_cast<std::size_t>(std::countr_zero(p))] = cerrada;
  }
  Marcas raiz(n);
  struct Marco {
    int v;
    std::uint32_t proximo;  // the next of its arcs to look at
  };
  std::vector<Marco> camino;  // the search's path, its deepest node last
  std::vector<int> abiertos;  // searched, not roots, their component still open
  // Only the pages they reach are paid for.
  camino.reserve(un);
  abiertos.reserve(un);
  int indice = 0;
  auto abrir = [&](int v) {
    numero[static_cast<std::size_t>(v)] = indice++;
    raiz.marcar(v);
    camino.push_back({v, 0});
  };
  // v's number down to w's, if lower: v is no root.
  auto bajar = [&](int v, int w) {
    int& nv = numero[static_cast<std::size_t>(v)];
    const int nw = numero[static_cast<std::size_t>(w)];
    if (nw < cerrada && nw < nv) {
      nv = nw;
      raiz.quitar(v);
    }
  };
  for (int s = 0; s < n; ++s) {
    ronda.paso();
    if (numero[static_cast<std::size_t>(s)] != kSinVer) continue;
    abrir(s);
    while (!camino.empty()) {
      Marco& m = camino.back();
      const int v = m.v;
      const auto sal = arcos.sucesores_de(v);
      const std::uint32_t desde = m.proximo;
      int nuevo = kSinVer;
      while (m.proximo < sal.size()) {
        const int w = sal[m.proximo++];
        if (numero[static_cast<std::size_t>(w)] == kSinVer) {
          nuevo = w;
          break;
        }
        bajar(v, w);
      }
      ronda.pasos(m.proximo - desde + 1);
      if (nuevo != kSinVer) {
        abrir(nuevo);
        continue;
      }
      camino.pop_back();
      if (raiz.tiene(v)) {
        const int propio = numero[static_cast<std::size_t>(v)];
        --cerrada;
        --indice;
        while (!abiertos.empty() && numero[static_cast<std::size_t>(abiertos.back())] >= propio) {
          numero[static_cast<std::size_t>(abiertos.back())] = cerrada;
          abiertos.pop_back();
          --indice;
        }
        numero[static_cast<std::size_t>(v)] = cerrada;
      } else {
        abiertos.push_back(v);
      }
      if (!camino.empty()) bajar(camino.back().v, v);
    }
  }
  r.cantidad = n - cerrada;
  for (int& k : numero) k = n - 1 - k;
  return r;
}

}  // namespace

// The components by number, then a counting sort of the nodes by the rank of
// their component, ranks given in the order of the nodes: stable, so each
// component keeps its nodes in their order. Linear, like the search.
void cada_componente(const AlmacenArcos& arcos, const Respuesta<std::span<const int>>& respuesta,
                     const Vigia& vigia) {
  // The search the first half of the work, the nodes placed the second.
  const Numeradas c = numerar(arcos, vigia.parte(0, 2));
  const auto n = static_cast<std::size_t>(arcos.num_nodos());
  const Vigia resto = vigia.parte(1, 2);
  Ronda ronda(resto);
  ronda.trabajo(2 * static_cast<std::uint64_t>(n));
  constexpr int kSinRango = -1;
  // rango[k]: the place of component k among the answers, given when its
  // first node comes.
  std::vector<int> rango(static_cast<std::size_t>(c.cantidad), kSinRango);
  // inicio[r]: where the nodes of answer r start in `nodos`; the last entry
  // is the end. Counted first, one entry ahead.
  std::vector<int> inicio{0};
  inicio.reserve(static_cast<std::size_t>(c.cantidad) + 1);
  for (std::size_t v = 0; v < n; ++v) {
    ronda.paso();
    int& r = rango[static_cast<std::size_t>(c.de[v])];
    if (r == kSinRango) {
      r = static_cast<int>(inicio.size()) - 1;
      inicio.push_back(0);
    }
    ++inicio[static_cast<std::size_t>(r) + 1];
  }
  for (std::size_t r = 1; r < inicio.size(); ++r) inicio[r] += inicio[r - 1];
  std::vector<int> nodos(n);
  std::vector<int> siguiente(inicio.begin(), inicio.end() - 1);
  for (std::size_t v = 0; v < n; ++v) {
    ronda.paso();
    const auto r = static_cast<std::size_t>(rango[static_cast<std::size_t>(c.de[v])]);
    nodos[static_cast<std::size_t>(siguiente[r]++)] = static_cast<int>(v);
  }
  const std::span<const int> todos(nodos);
  for (std::size_t r = 0; r + 1 < inicio.size(); ++r)
    respuesta(todos.subspan(static_cast<std::size_t>(inicio[r]),
                            static_cast<std::size_t>(inicio[r + 1] - inicio[r])));
}

void componente_de(const AlmacenArcos& arcos, int desde, const Respuesta<std::span<const int>>& respuesta,
                   const Vigia& vigia) {
  if (desde == AlmacenArcos::kNinguno) return;
  Ronda ronda(vigia);
  // Two searches, each node once with its arcs, and a pass over the nodes.
  ronda.trabajo(2 * arcos.num_arcos() + 3 * static_cast<std::uint64_t>(arcos.num_nodos()));
  Marcas adelante(arcos.num_nodos()), atras(arcos.num_nodos());
  dos_busquedas(arcos, desde, ronda, adelante, atras);
  // Its nodes, word by word.
  std::vector<int> nodos;
  const auto& a = atras.palabras();
  for (std::size_t i = 0; i < a.size(); ++i) {
    ronda.pasos(64);
    for (std::uint64_t p = a[i]; p; p &= p - 1)
      nodos.push_back(static_cast<int>(i * 64 + static_cast<std::size_t>(std::countr_zero(p))));
  }
  respuesta(nodos);
}

}  // namespace senderos
