#include "familias.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "shell/texto/utf8.hpp"

namespace senderos::banco {

const std::vector<std::string> kFamilias = {"cadena",          "dag_denso",  "disperso",
                                            "ciclos_pequenos", "scc_grande", "sin_camino"};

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
  }
  // Ask about nodes that occur in some arc.
  g.origen = g.arcos.front().desde;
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
  almacen.indexar();
}

}  // namespace senderos::banco
