#include "paths/alcance_cadenas.hpp"

#include <algorithm>

namespace senderos {

// A node with one distinct successor z (among the nodes looked at) is in
// R(j) exactly when z is in R(j-1): it has no choice. Following such nodes
// leads to a vertex, the target or a node with two or more distinct
// successors, after some number of arcs d, and then the node is in R(j)
// exactly when that vertex is in R(j-d). Rings, long cycles through a hub and
// chains collapse to a handful of vertices joined by long weighted arcs.
//
// For each vertex the lengths with which it reaches the target form a bitmap
// over 0..hasta, filled 64 lengths at a time: an arc of weight w >= 64 reads
// a word already finished, so it costs one shift and one or per word; arcs
// shorter than that are followed one length at a time. The cost is about
// (long arcs + vertices) * hasta / 64 + short arcs * hasta, the memory
// vertices * hasta bits, and the bitmaps are only built when that cost is at
// most 8 (n + m + hasta) and the memory fits the budget: so this engine,
// when taken, costs O(n + m + hasta) on any graph, and a look-up O(1). Where
// the sets themselves change little at each step this loses to the
// incremental sets, and where there are many vertices it does not fit; the
// caller then takes the sets. Turning it down costs a pass over the nodes'
// arc counts, or, past that, a pass over the arcs. Its memory is three ints
// per node, and a fifth only where some node has more than 64 arcs.

namespace {

struct ArcoPesado {
  int desde, hasta;
  long long peso;
};

}  // namespace

std::unique_ptr<AlcanceCadenas> AlcanceCadenas::intentar(const Vista& arcos, int destino, long long hasta,
                                                         Filtro dentro, std::size_t presupuesto, bool forzar,
                                                         Ronda& vigia) {
  const int n = arcos.num_nodos();
  const auto un = static_cast<std::size_t>(n);
  hasta = std::max(0LL, hasta);
  const std::size_t palabras = static_cast<std::size_t>(hasta) / 64 + 1;

  // Stored arcs bound the distinct successors from above, so a graph with too
  // many nodes of two or more arcs, or too many arcs out of them, is turned
  // down before any arc is read (repeated arcs could make it fit after all;
  // the sets are exact too).
  if (!forzar) {
    double cota = 1, arcos_cota = 0;
    for (int u = 0; u < n; ++u) {
      const std::size_t k = arcos.sucesores_de(u).size();
      if (k >= 2 && dentro(u)) {
        ++cota;
        arcos_cota += static_cast<double>(k);
      }
    }
    vigia.pasos(un);
    const double tope =
        8.0 * (static_cast<double>(n) + static_cast<double>(arcos.num_arcos()) + static_cast<double>(hasta));
    if (cota * static_cast<double>(palabras) * 8 > static_cast<double>(presupuesto) ||
        arcos_cota * static_cast<double>(palabras) > tope)
      return nullptr;
  }
  // The distinct successors of u inside, each once, in the order of
  // `cada`. Most nodes have one or two arcs, and they are compared; a few
  // more are sorted; only many need a table of one mark per node, made the
  // first time it is needed (its pages cost memory and time on the graphs
  // that never do).
  std::vector<int> sello, pocos;
  auto distintos_de = [&](int u, int marca, auto&& cada) {
    auto sal = arcos.sucesores_de(u);
    vigia.pasos(sal.size() + 1);
    if (sal.size() <= 2) {
      int previo = -1;
      for (int z : sal)
        if (dentro(z) && z != previo) {
          cada(z);
          previo = z;
        }
    } else if (sal.size() <= 64) {
      pocos.clear();
      for (int z : sal)
        if (dentro(z)) pocos.push_back(z);
      std::sort(pocos.begin(), pocos.end());
      for (std::size_t i = 0; i < pocos.size(); ++i)
        if (i == 0 || pocos[i] != pocos[i - 1]) cada(pocos[i]);
    } else {
      if (sello.empty()) sello.assign(un, -1);
      for (int z : sal) {
        if (!dentro(z) || sello[static_cast<std::size_t>(z)] == marca) continue;
        sello[static_cast<std::size_t>(z)] = marca;
        cada(z);
      }
    }
  };
  // unico[u]: its one distinct successor; -1 a vertex; -2 never reaches.
  std::vector<int> unico(un, -2);
  int vertices = 0;
  for (int u = 0; u < n; ++u) {
    if (!dentro(u)) continue;
    int distintos = 0, z0 = -1;
    distintos_de(u, u, [&](int z) {
      if (++distintos == 1) z0 = z;
    });
    const auto iu = static_cast<std::size_t>(u);
    if (u == destino || distintos >= 2) {
      unico[iu] = -1;
      ++vertices;
    } else if (distintos == 1) {
      unico[iu] = z0;
    }
  }
  if (!forzar &&
      static_cast<double>(vertices) * static_cast<double>(palabras) * 8 > static_cast<double>(presupuesto))
    return nullptr;

  std::unique_ptr<AlcanceCadenas> r(new AlcanceCadenas);
  r->hasta_ = hasta;
  r->vertices_ = vertices;
  r->palabras_ = palabras;
  r->fin_.assign(un, -1);
  r->retraso_.assign(un, 0);
  {
    int k = 0;
    for (std::size_t u = 0; u < un; ++u)
      if (unico[u] == -1) r->fin_[u] = k++;
  }
  // Forced paths, followed iteratively; a loop of forced nodes never meets
  // the target. Until its path is done a forced node's fin_ says where it
  // stands: not reached yet, or on the path being followed.
  {
    constexpr int kNuevo = -3, kEnCurso = -4;
    for (std::size_t u = 0; u < un; ++u)
      if (unico[u] >= 0) r->fin_[u] = kNuevo;
    // Each path twice, without a stack: first to where it ends, counting
    // its nodes, then again to write each one's delay (rings of millions of
    // forced nodes are common).
    for (int u0 = 0; u0 < n; ++u0) {
      if (r->fin_[static_cast<std::size_t>(u0)] != kNuevo) continue;
      int u = u0;
      long long largo = 0;
      while (r->fin_[static_cast<std::size_t>(u)] == kNuevo) {
        r->fin_[static_cast<std::size_t>(u)] = kEnCurso;
        ++largo;
        u = unico[static_cast<std::size_t>(u)];
      }
      // u is a vertex, a node that never reaches, finished, or on this path.
      const auto iu = static_cast<std::size_t>(u);
      const int f = r->fin_[iu] >= 0 ? r->fin_[iu] : -1;
      long long d = f >= 0 ? r->retraso_[iu] + largo : 0;
      for (int w = u0; largo > 0; --largo, w = unico[static_cast<std::size_t>(w)]) {
        r->fin_[static_cast<std::size_t>(w)] = f;
        r->retraso_[static_cast<std::size_t>(w)] = f >= 0 ? static_cast<int>(d--) : 0;
      }
      vigia.pasos(1);
    }
  }
  // The arcs between vertices, weighted by the forced path they stand for.
  std::vector<ArcoPesado> largos, cortos;
  for (int u = 0; u < n; ++u) {
    const auto iu = static_cast<std::size_t>(u);
    if (unico[iu] != -1) continue;
    distintos_de(u, n + u, [&](int z) {
      const auto iz = static_cast<std::size_t>(z);
      if (r->fin_[iz] < 0) return;
      ArcoPesado a{r->fin_[iu], r->fin_[iz], 1 + static_cast<long long>(r->retraso_[iz])};
      (a.peso >= 64 ? largos : cortos).push_back(a);
    });
  }
  const double coste =
      static_cast<double>(cortos.size()) * static_cast<double>(hasta) +
      static_cast<double>(largos.size() + static_cast<std::size_t>(vertices)) * static_cast<double>(palabras);
  const double tope =
      8.0 * (static_cast<double>(n) + static_cast<double>(arcos.num_arcos()) + static_cast<double>(hasta));
  if (!forzar && coste > tope) return nullptr;

  std::vector<std::uint64_t>& bits = r->bits_;
  bits.assign(static_cast<std::size_t>(vertices) * palabras, 0);
  auto fila = [&](int x) { return bits.data() + static_cast<std::size_t>(x) * palabras; };
  // Bits p .. p+63 of a vertex's bitmap, zero below 0.
  auto ventana = [&](int y, long long p) -> std::uint64_t {
    const std::uint64_t* f = fila(y);
    if (p <= -64) return 0;
    if (p < 0) return f[0] << (-p);
    const auto q = static_cast<std::size_t>(p / 64);
    const auto s = static_cast<unsigned>(p % 64);
    std::uint64_t w = f[q] >> s;
    if (s != 0 && q + 1 < palabras) w |= f[q + 1] << (64 - s);
    return w;
  };
  const int t = r->fin_[static_cast<std::size_t>(destino)];
  for (std::size_t q = 0; q < palabras; ++q) {
    const long long base = static_cast<long long>(q) * 64;
    for (const ArcoPesado& a : largos) fila(a.desde)[q] |= ventana(a.hasta, base - a.peso);
    if (q == 0) fila(t)[0] |= 1;
    if (!cortos.empty()) {
      for (long long l = std::max(1LL, base); l < base + 64 && l <= hasta; ++l)
        for (const ArcoPesado& a : cortos) {
          const long long p = l - a.peso;
          if (p >= 0 && ((fila(a.hasta)[static_cast<std::size_t>(p) / 64] >> (p % 64)) & 1U))
            fila(a.desde)[q] |= std::uint64_t{1} << (l - base);
        }
    }
    vigia.pasos(largos.size() + cortos.size() * 64 + 1);
  }
  return r;
}

}  // namespace senderos
