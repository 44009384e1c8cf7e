// Options 6 and 7 on strongly connected graphs of a given period with
// out-degrees of three kinds, against one breadth-first search of the same
// graph over the store in the same process. Prints one table row per graph.
// Usage: periodicos_bench [NODOS [VECES]] (400000 and 5 by default).
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "cycles/ciclo_cerrado.hpp"
#include "cycles/grados.hpp"
#include "graph/componentes.hpp"
#include "paths/grafos_azar.hpp"
#include "paths/paseos.hpp"

namespace {

using namespace senderos;
using prueba::GrafoAzar;

struct Medida {
  double mediana, menor, mayor;
};

// VECES runs, each on a heap given back to the system first.
template <class F>
Medida medir(int veces, F f) {
  std::vector<double> t;
  for (int i = 0; i < veces; ++i) {
    malloc_trim(0);
    const auto a = std::chrono::steady_clock::now();
    f();
    t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
  }
  std::sort(t.begin(), t.end());
  return {t[t.size() / 2], t.front(), t.back()};
}

// n nodes in p classes (v in class v mod p), a ring through all of them, 1.5
// arcs per node more from each class to the next, one in ten repeated; the
// sources uniform, from a power law (weights 1/i^0.9 in random order), or,
// for local, v -> v + 1 + p c with c from 0 to 3. The distinct arcs are made
// a multiple of p, so that option 7's closed walk can exist.
std::vector<std::pair<int, int>> grafo(char tipo, int n, int p, std::mt19937& azar) {
  std::vector<std::pair<int, int>> a;
  for (int v = 0; v < n; ++v) a.push_back({v, (v + 1) % n});
  std::vector<double> peso(static_cast<std::size_t>(n), 1.0);
  if (tipo == 'p') {
    for (int i = 0; i < n; ++i) peso[static_cast<std::size_t>(i)] = 1.0 / std::pow(i + 1, 0.9);
    std::shuffle(peso.begin(), peso.end(), azar);
  }
  std::discrete_distribution<int> fuente(peso.begin(), peso.end());
  std::uniform_int_distribution<int> cualquiera(0, n - 1), c4(0, 3);
  auto siguiente_clase = [&](int u) { return (cualquiera(azar) / p * p + (u % p + 1) % p) % n; };
  for (long long e = 0; e < 3LL * n / 2; ++e) {
    const int u = tipo == 'u' ? cualquiera(azar) : fuente(azar);
    const int w = tipo == 'l' ? (u + 1 + p * c4(azar)) % n : siguiente_clase(u);
    a.push_back({u, w});
    if (e % 10 == 0) a.push_back({u, w});
  }
  std::set<std::pair<int, int>> distintos(a.begin(), a.end());
  while (distintos.size() % static_cast<std::size_t>(p) != 0) {
    const int u = cualquiera(azar), w = siguiente_clase(u);
    if (distintos.insert({u, w}).second) a.push_back({u, w});
  }
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  const int nodos = argc > 1 ? std::atoi(argv[1]) : 400000;
  const int veces = argc > 2 ? std::atoi(argv[2]) : 5;
  std::printf(
      "| degrees | p | option 6 (ms), x BFS | option 7 (ms), x BFS | BFS (ms) |\n|---|---:|---|---|---:|\n");
  for (const char* tipo : {"uniform", "power law", "local"})
    for (int p : {2, 3, 10, 100, 1000}) {
      std::mt19937 azar(static_cast<unsigned>(p * 7 + tipo[0]));
      const AlmacenArcos s = GrafoAzar::cargar(grafo(tipo[0], nodos / p * p, p, azar));
      const int inicio = s.id(GrafoAzar::nombre(0));
      // The end: where a walk of 32767 arcs taken at random from node 0 ends.
      int fin = inicio;
      for (int k = 0; k < 32767; ++k) {
        auto sal = s.sucesores_de(fin);
        fin = sal[azar() % sal.size()];
      }
      const Medida bfs = medir(veces, [&] {
        std::vector<char> visto(static_cast<std::size_t>(s.num_nodos()), 0);
        std::vector<int> cola{inicio};
        visto[static_cast<std::size_t>(inicio)] = 1;
        for (std::size_t k = 0; k < cola.size(); ++k)
          for (int z : s.sucesores_de(cola[k]))
            if (!visto[static_cast<std::size_t>(z)]) {
              visto[static_cast<std::size_t>(z)] = 1;
              cola.push_back(z);
            }
      });
      bool seis = false, siete = false;
      const Medida m6 = medir(veces, [&] {
        seis =
            alguna([&](const auto& r) { paseos(s, inicio, fin, 32767, [&](std::span<const int>) { r(); }); });
      });
      const Medida m7 = medir(veces, [&] {
        const long long k = numero_arcos(s);
        const ComponentesConPeriodo c = componentes_y_periodos(s);
        siete = primer_ciclo_cerrado(s, TodosLosNodos{}, k, c, [](std::span<const int>) {});
      });
      if (!seis || !siete) std::fprintf(stderr, "%s, p = %d: sin paseo\n", tipo, p);
      std::printf("| %s | %d | %.0f (%.0f-%.0f), %.0fx | %.0f (%.0f-%.0f), %.0fx | %.1f |\n", tipo, p,
                  m6.mediana, m6.menor, m6.mayor, m6.mediana / bfs.mediana, m7.mediana, m7.menor, m7.mayor,
                  m7.mediana / bfs.mediana, bfs.mediana);
      std::fflush(stdout);
    }
}
