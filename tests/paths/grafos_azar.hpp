// Random graphs made of the pieces that make reach sets hard: rings (periodic
// components), a ring with a chord one shorter (a transient of about the
// square of its length), dense bipartite pieces (sets that alternate), two
// rings of coprime lengths through one node, chains and arcs between pieces,
// repeated arcs and loops.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "graph/almacen_arcos.hpp"
#include "shell/texto/utf8.hpp"

namespace senderos::prueba {

struct GrafoAzar {
  std::mt19937 gen;
  explicit GrafoAzar(unsigned semilla) : gen(semilla) {}
  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }

  static nodo nombre(int i) { return U"v" + de_utf8(std::to_string(i)); }

  // The arcs by node number; nodes are numbered as the store will number
  // them only after cargar().
  std::vector<std::pair<int, int>> pares(int tamano) {
    std::vector<std::pair<int, int>> p;
    std::vector<std::pair<int, int>> piezas;  // [first node, count)
    int n = 0;
    for (int k = entre(1, 3); k > 0; --k) {
      const int inicio = n;
      switch (entre(0, 4)) {
        case 0: {
          int l = entre(1, tamano);
          for (int i = 0; i < l; ++i) p.push_back({n + i, n + (i + 1) % l});
          n += l;
          break;
        }
        case 1: {
          int l = entre(3, tamano + 2);
          for (int i = 0; i < l; ++i) p.push_back({n + i, n + (i + 1) % l});
          p.push_back({n + l - 2, n});
          n += l;
          break;
        }
        case 2: {
          int a = entre(1, 5), b = entre(1, 5);
          for (int i = 0; i < a; ++i)
            for (int j = 0; j < b; ++j) {
              if (entre(0, 4) != 0) p.push_back({n + i, n + a + j});
              if (entre(0, 4) != 0) p.push_back({n + a + j, n + i});
            }
          p.push_back({n, n + a});
          p.push_back({n + a, n});
          n += a + b;
          break;
        }
        case 3: {
          // Rings of lengths x and y through node n.
          int x = entre(2, tamano / 2 + 2), y = entre(2, tamano / 2 + 2);
          for (int i = 0; i < x; ++i) p.push_back({i == 0 ? n : n + i, i + 1 == x ? n : n + i + 1});
          const int base = n + x - 1;
          for (int i = 0; i < y; ++i) p.push_back({i == 0 ? n : base + i, i + 1 == y ? n : base + i + 1});
          n = base + y;
          break;
        }
        default: {
          int l = entre(1, tamano);
          for (int i = 0; i < l; ++i) p.push_back({n + i, n + i + 1});
          n += l + 1;
          break;
        }
      }
      piezas.push_back({inicio, n - inicio});
    }
    auto en = [&](std::size_t pieza) { return piezas[pieza].first + entre(0, piezas[pieza].second - 1); };
    // Arcs from later pieces to earlier ones only, so pieces stay apart as
    // components; a few arcs anywhere now and then.
    for (std::size_t i = 1; i < piezas.size(); ++i)
      for (int k = entre(0, 2); k > 0; --k)
        p.push_back({en(i), en(static_cast<std::size_t>(entre(0, static_cast<int>(i) - 1)))});
    if (entre(0, 3) == 0) p.push_back({entre(0, n - 1), entre(0, n - 1)});
    for (int k = entre(0, 2); k > 0 && !p.empty(); --k)
      p.push_back(p[static_cast<std::size_t>(entre(0, static_cast<int>(p.size()) - 1))]);
    if (entre(0, 4) == 0) {
      int v = entre(0, n - 1);
      p.push_back({v, v});
    }
    if (entre(0, 1) == 0) std::shuffle(p.begin(), p.end(), gen);
    return p;
  }

  static AlmacenArcos cargar(const std::vector<std::pair<int, int>>& pares) {
    AlmacenArcos a;
    for (auto [x, y] : pares) a.guardar_arco(nombre(x), nombre(y));
    a.indexar();
    return a;
  }
};

}  // namespace senderos::prueba
