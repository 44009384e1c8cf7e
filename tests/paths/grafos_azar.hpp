// Random graphs made of the pieces that make reach sets hard: rings (periodic
// components), a ring with a chord one shorter (a transient of about the
// square of its length), dense bipartite pieces (sets that alternate), two
// rings of coprime lengths through one node, chains and arcs between pieces,
// repeated arcs and loops; and whole families: tori, de Bruijn graphs and
// graphs of a given period.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "graph/almacen_arcos.hpp"
#include "texto/utf8.hpp"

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

  // A torus a x b: (i, j) -> (i, j+1) and (i+1, j), both mod their side;
  // period gcd(a, b), sets that run round as antidiagonals.
  std::vector<std::pair<int, int>> toro(int a, int b) {
    std::vector<std::pair<int, int>> p;
    auto en = [&](int i, int j) { return (i % a) * b + j % b; };
    for (int i = 0; i < a; ++i)
      for (int j = 0; j < b; ++j) {
        p.push_back({en(i, j), en(i, j + 1)});
        p.push_back({en(i, j), en(i + 1, j)});
      }
    return desordenar(p);
  }

  // The de Bruijn graph B(d, k): x -> d x + c mod d^k for c < d. Every node
  // reaches every node in exactly k arcs; the sets grow d-fold each step.
  std::vector<std::pair<int, int>> de_bruijn(int d, int k) {
    int n = 1;
    for (int i = 0; i < k; ++i) n *= d;
    std::vector<std::pair<int, int>> p;
    for (int x = 0; x < n; ++x)
      for (int c = 0; c < d; ++c) p.push_back({x, (d * x + c) % n});
    return desordenar(p);
  }

  // A strongly connected graph of period p: nodes in p classes, a ring
  // through all of them and random arcs from each class to the next, some
  // of them local (a ring with chords) and some repeated; now and then a
  // second piece of another period feeding it, or fed by it.
  std::vector<std::pair<int, int>> periodico(int p, int por_clase) {
    std::vector<std::pair<int, int>> r;
    const int n = p * por_clase;
    auto pieza = [&](int base, int q, int m) {
      const int k = q * m;
      for (int v = 0; v < k; ++v) r.push_back({base + v, base + (v + 1) % k});
      for (int e = entre(0, 2 * k); e > 0; --e) {
        const int u = entre(0, k - 1);
        const int w =
            entre(0, 2) == 0 ? (u + 1 + q * entre(1, 3)) % k : entre(0, m - 1) * q + (u % q + 1) % q;
        r.push_back({base + u, base + w});
      }
    };
    pieza(0, p, por_clase);
    if (entre(0, 2) == 0) {
      const int q = entre(1, 5), m = entre(1, 4);
      pieza(n, q, m);
      for (int e = entre(1, 3); e > 0; --e) {
        if (entre(0, 1))
          r.push_back({n + entre(0, q * m - 1), entre(0, n - 1)});
        else
          r.push_back({entre(0, n - 1), n + entre(0, q * m - 1)});
      }
    }
    for (int k = entre(0, 2); k > 0; --k)
      r.push_back(r[static_cast<std::size_t>(entre(0, static_cast<int>(r.size()) - 1))]);
    return desordenar(r);
  }

  std::vector<std::pair<int, int>> desordenar(std::vector<std::pair<int, int>> p) {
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
