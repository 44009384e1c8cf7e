#include "familias.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "texto/utf8.hpp"

namespace senderos::banco {

const std::vector<std::string> kFamilias = {"cadena",
                                            "dag_denso",
                                            "disperso",
                                            "ciclos_pequenos",
                                            "scc_grande",
                                            "sin_camino",
                                            "anillo_cuerdas",
                                            "anillos_coprimos",
                                            "anillo_transitorio",
                                            "bipartito_y_cuerdas",
                                            "ciclos_por_centro",
                                            "toro",
                                            "de_bruijn",
                                            "potencias",
                                            "anillo_siete"};
const std::vector<std::string> kFamiliasPaseos = {
    "anillo_cuerdas", "anillos_coprimos", "anillo_transitorio", "bipartito_y_cuerdas", "ciclos_por_centro",
    "toro",           "de_bruijn",        "potencias",          "anillo_siete"};

namespace {

// i -> i+1 then i -> i+2 (mod n), the +1 arc of each node first.
void anillo_cuerdas(Grafo& g, int base, int n) {
  for (int i = 0; i < n; ++i) {
    g.arcos.push_back({base + i, base + (i + 1) % n});
    g.arcos.push_back({base + i, base + (i + 2) % n});
  }
}

}  // namespace

nodo nombre(int n) { return U"n" + de_utf8(std::to_string(n)); }

Grafo construir(const std::string& familia, long long m) {
  std::mt19937_64 azar(static_cast<std::uint64_t>(m) * 7919 + familia.size());
  Grafo g;
  auto al_azar = [&](int n) { return static_cast<int>(azar() % static_cast<std::uint64_t>(n)); };
  if (familia == "cadena") {
    g.nodos = static_cast<int>(m) + 1;
    for (int i = 0; i < m; ++i) g.arcos.push_back({i, i + 1});
    g.destino = g.nodos - 1;
  } else if (familia == "dag_denso") {
    // Every arc i -> j with i < j, in random order.
    int n = static_cast<int>(std::sqrt(2.0 * static_cast<double>(m))) + 1;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n && static_cast<long long>(g.arcos.size()) < m; ++j) g.arcos.push_back({i, j});
    std::shuffle(g.arcos.begin(), g.arcos.end(), azar);
    g.nodos = n;
    g.destino = n - 1;
  } else if (familia == "disperso" || familia == "sin_camino") {
    int n = std::max<int>(2, static_cast<int>(m / 4));
    while (static_cast<long long>(g.arcos.size()) < m) g.arcos.push_back({al_azar(n), al_azar(n)});
    g.nodos = n;
    g.destino = n - 1;
    if (familia == "sin_camino") {
      // The asked end has arcs of its own but none into it.
      std::erase_if(g.arcos, [&](const auto& a) { return a.hasta == g.destino; });
      g.arcos.push_back({g.destino, 0});
      while (static_cast<long long>(g.arcos.size()) < m) {
        int y = al_azar(n);
        g.arcos.push_back({al_azar(n), y == g.destino ? 0 : y});
      }
    }
  } else if (familia == "ciclos_pequenos") {
    int t = std::max<int>(2, static_cast<int>(m / 3));
    for (int i = 0; i < t; ++i) {
      g.arcos.push_back({3 * i, 3 * i + 1});
      g.arcos.push_back({3 * i + 1, 3 * i + 2});
      g.arcos.push_back({3 * i + 2, 3 * i});
    }
    g.nodos = 3 * t;
    g.destino = g.nodos - 1;  // in another triangle: no path
  } else if (familia == "scc_grande") {
    int n = std::max<int>(2, static_cast<int>(m / 5));
    for (int i = 0; i < n; ++i) g.arcos.push_back({i, (i + 1) % n});
    while (static_cast<long long>(g.arcos.size()) < m) g.arcos.push_back({al_azar(n), al_azar(n)});
    std::shuffle(g.arcos.begin(), g.arcos.end(), azar);
    g.nodos = n;
    g.destino = n / 2;
  } else if (familia == "anillo_cuerdas") {
    g.nodos = static_cast<int>(m / 2);
    anillo_cuerdas(g, 0, g.nodos);
    g.destino = g.nodos / 2;
  } else if (familia == "anillos_coprimos") {
    // Rings of a and a + 1 arcs through node 0.
    int a = static_cast<int>(m / 2);
    for (int i = 0; i < a; ++i) g.arcos.push_back({i, (i + 1) % a});
    g.arcos.push_back({0, a});
    for (int i = 0; i < a - 1; ++i) g.arcos.push_back({a + i, a + i + 1});
    g.arcos.push_back({2 * a - 1, 0});
    g.nodos = 2 * a;
    g.origen = 1;
    g.destino = a + a / 2;
  } else if (familia == "anillo_transitorio") {
    // A ring of n and a chord closing a cycle of n - 1: the sets repeat only
    // after about n * n steps.
    int n = static_cast<int>(m - 1);
    for (int i = 0; i < n; ++i) g.arcos.push_back({i, (i + 1) % n});
    g.arcos.push_back({n - 2, 0});
    g.nodos = n;
    g.destino = n / 2;
  } else if (familia == "bipartito_y_cuerdas") {
    // Half the arcs in a complete bipartite graph, both ways, over 2s nodes;
    // half in a ring with chords. The query goes from the bipartite part to
    // the ring: no path, no walk.
    int s = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(m) / 4)));
    for (int i = 0; i < s; ++i)
      for (int j = 0; j < s; ++j) {
        g.arcos.push_back({i, s + j});
        g.arcos.push_back({s + j, i});
      }
    int n = static_cast<int>((m - static_cast<long long>(g.arcos.size())) / 2);
    anillo_cuerdas(g, 2 * s, n);
    g.nodos = 2 * s + n;
    g.destino = 2 * s + n / 2;
  } else if (familia == "ciclos_por_centro") {
    // K = 10 cycles of lengths P .. P + 9 through node 0, P = m/10 - 4: P is
    // about 1000 at 10^4 arcs and grows with the graph, K stays.
    const int k = 10;
    const int p = static_cast<int>(m / k) - 4;
    int n = 1;
    for (int c = 0; c < k; ++c) {
      int l = p + c;
      g.arcos.push_back({0, n});
      for (int i = 0; i < l - 2; ++i) g.arcos.push_back({n + i, n + i + 1});
      g.arcos.push_back({n + l - 2, 0});
      if (c == k / 2) g.destino = n + l / 2;
      n += l - 1;
    }
    g.nodos = n;
  } else if (familia == "toro") {
    // (i, j) -> (i, j+1) and (i+1, j), both mod s: period s, and reach sets
    // that are antidiagonals of about s nodes once they wrap round. Asked
    // from (0, 0) to a node at a distance that a walk of 32767 arcs can end on.
    const int s = std::max(2, static_cast<int>(std::lround(std::sqrt(static_cast<double>(m) / 2))));
    auto en = [s](int i, int j) { return (i % s) * s + j % s; };
    for (int i = 0; i < s; ++i)
      for (int j = 0; j < s; ++j) {
        g.arcos.push_back({en(i, j), en(i, j + 1)});
        g.arcos.push_back({en(i, j), en(i + 1, j)});
      }
    g.nodos = s * s;
    const int d = 32767 % s;
    g.destino = en(d / 2, d - d / 2);
  } else if (familia == "de_bruijn") {
    // B(2, k) with the power of two nearest m arcs: x -> 2x and 2x+1 mod 2^k.
    // Every node reaches every node in exactly k arcs, so the sets double at
    // each step until they hold the whole graph.
    const int k = std::max(1, static_cast<int>(std::lround(std::log2(static_cast<double>(m)))) - 1);
    const int n = 1 << k;
    for (int x = 0; x < n; ++x) {
      g.arcos.push_back({x, (2 * x) % n});
      g.arcos.push_back({x, (2 * x + 1) % n});
    }
    g.nodos = n;
    g.origen = 1;
    g.destino = n / 3;
  } else if (familia == "anillo_siete") {
    // i -> i+1 and i -> i+7 (mod m/2): the nodes that reach the end in j arcs
    // are some j nodes six apart, which slide against the set two steps
    // before (the period) until they wrap round the ring. Asked from 0 to a
    // node that a walk of 32767 arcs reaches: 6000 arcs further than 32767
    // steps of one, with a thousand chords.
    g.nodos = static_cast<int>(m / 2);
    for (int i = 0; i < g.nodos; ++i) {
      g.arcos.push_back({i, (i + 1) % g.nodos});
      g.arcos.push_back({i, (i + 7) % g.nodos});
    }
    g.destino = static_cast<int>((32767 + 6000) % g.nodos);
  } else if (familia == "potencias") {
    // m/4 nodes; three hubs with m/10 arcs each, the other nodes with
    // out-degrees from a power law (the i-th of them about 1/i of the
    // largest); every arc to a node drawn uniformly. Asked from a hub.
    const int n = std::max(8, static_cast<int>(m / 4));
    const long long hub = m / 10;
    for (int h = 0; h < 3; ++h)
      for (long long i = 0; i < hub; ++i) g.arcos.push_back({h, al_azar(n)});
    std::vector<double> peso(static_cast<std::size_t>(n));
    for (int i = 3; i < n; ++i) peso[static_cast<std::size_t>(i)] = 1.0 / (i - 2);
    std::discrete_distribution<int> fuente(peso.begin(), peso.end());
    while (static_cast<long long>(g.arcos.size()) < m) g.arcos.push_back({fuente(azar), al_azar(n)});
    std::shuffle(g.arcos.begin() + 3 * hub, g.arcos.end(), azar);
    g.nodos = n;
    g.destino = n / 2;
  }
  // Ask about nodes that occur in some arc.
  if (familia != "anillos_coprimos" && familia != "de_bruijn") g.origen = g.arcos.front().desde;
  if (std::none_of(g.arcos.begin(), g.arcos.end(),
                   [&](const auto& a) { return a.desde == g.destino || a.hasta == g.destino; }))
    g.destino = g.arcos.back().hasta;
  return g;
}

void cargar(const Grafo& g, AlmacenArcos& almacen) {
  almacen.borrar_arcos();
  std::vector<nodo> nombres;
  nombres.reserve(static_cast<std::size_t>(g.nodos));
  for (int i = 0; i < g.nodos; ++i) nombres.push_back(nombre(i));
  for (const auto& a : g.arcos) almacen.guardar_arco(nombres[a.desde], nombres[a.hasta]);
  almacen.indexar();  // as the graph input does when it ends
}

}  // namespace senderos::banco
