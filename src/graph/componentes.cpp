#include "graph/componentes.hpp"

#include <cstdint>
#include <numeric>

namespace senderos {

namespace {

// Tarjan's algorithm with an explicit stack; with `profundidad`, each node's
// depth in the search.
Componentes tarjan(const AlmacenArcos& arcos, const Vigia& vigia, std::vector<int>* profundidad) {
  const int n = arcos.num_nodos();
  Ronda ronda(vigia);
  Componentes r;
  r.de.assign(n, -1);
  if (profundidad) profundidad->assign(static_cast<std::size_t>(n), 0);

  // Tarjan's algorithm with an explicit stack.
  std::vector<int> indice(n, -1), bajo(n, 0), pila;
  std::vector<char> en_pila(n, 0);
  struct Marco {
    int v;
    std::uint32_t proximo;
  };
  std::vector<Marco> llamadas;
  llamadas.reserve(static_cast<std::size_t>(n));
  pila.reserve(static_cast<std::size_t>(n));
  int contador = 0;
  for (int raiz = 0; raiz < n; ++raiz) {
    ronda.paso();
    if (indice[raiz] != -1) continue;
    llamadas.push_back({raiz, 0});
    indice[raiz] = bajo[raiz] = contador++;
    pila.push_back(raiz);
    en_pila[raiz] = 1;
    while (!llamadas.empty()) {
      Marco& m = llamadas.back();
      auto sal = arcos.sucesores_de(m.v);
      int nuevo = -1;
      const std::uint32_t desde = m.proximo;
      while (m.proximo < sal.size() && nuevo < 0) {
        int w = sal[m.proximo++];
        if (indice[w] == -1)
          nuevo = w;
        else if (en_pila[w])
          bajo[m.v] = std::min(bajo[m.v], indice[w]);
      }
      ronda.pasos(m.proximo - desde + 1);
      if (nuevo >= 0) {
        if (profundidad) (*profundidad)[nuevo] = (*profundidad)[m.v] + 1;
        indice[nuevo] = bajo[nuevo] = contador++;
        pila.push_back(nuevo);
        en_pila[nuevo] = 1;
        llamadas.push_back({nuevo, 0});
        continue;
      }
      int v = m.v;
      llamadas.pop_back();
      if (!llamadas.empty()) bajo[llamadas.back().v] = std::min(bajo[llamadas.back().v], bajo[v]);
      if (bajo[v] == indice[v]) {
        int w;
        do {
          w = pila.back();
          pila.pop_back();
          en_pila[w] = 0;
          r.de[w] = r.cantidad;
        } while (w != v);
        ++r.cantidad;
      }
    }
  }

  return r;
}

}  // namespace

Componentes componentes(const AlmacenArcos& arcos, const Vigia& vigia) {
  return tarjan(arcos, vigia, nullptr);
}

// The depths of the search are levels of a spanning tree of each component,
// so the gcd of depth(u) + 1 - depth(v) over its arcs is its period, and one
// pass over the arcs finds it.
ComponentesConPeriodo componentes_y_periodos(const AlmacenArcos& arcos, const Vigia& vigia) {
  ComponentesConPeriodo r;
  static_cast<Componentes&>(r) = tarjan(arcos, vigia, &r.nivel);
  Ronda ronda(vigia);
  r.periodo.assign(static_cast<std::size_t>(r.cantidad), 0);
  for (const auto& a : arcos.arcos()) {
    ronda.paso();
    const int k = r.de[static_cast<std::size_t>(a.desde)];
    auto& p = r.periodo[static_cast<std::size_t>(k)];
    if (p == 1 || k != r.de[static_cast<std::size_t>(a.hasta)]) continue;
    const long long d = static_cast<long long>(r.nivel[static_cast<std::size_t>(a.desde)]) + 1 -
                        r.nivel[static_cast<std::size_t>(a.hasta)];
    if (d) p = std::gcd(p, d < 0 ? -d : d);
  }
  return r;
}

// Breadth-first levels from one root per component; the gcd of
// level(u) + 1 - level(v) over the arcs inside the component.
std::vector<long long> periodos(const AlmacenArcos& arcos, const Componentes& c, const Vigia& vigia) {
  const int n = arcos.num_nodos();
  Ronda ronda(vigia);
  std::vector<long long> periodo(c.cantidad, 0);
  std::vector<int> nivel(static_cast<std::size_t>(n), -1);
  std::vector<int> cola;
  for (int raiz = 0; raiz < n; ++raiz) {
    ronda.paso();
    if (nivel[raiz] != -1) continue;
    int k = c.de[raiz];
    nivel[raiz] = 0;
    cola.assign(1, raiz);
    for (std::size_t i = 0; i < cola.size(); ++i) {
      int u = cola[i];
      ronda.pasos(arcos.sucesores_de(u).size() + 1);
      for (int v : arcos.sucesores_de(u)) {
        if (c.de[v] != k) continue;
        if (nivel[v] == -1) {
          nivel[v] = nivel[u] + 1;
          cola.push_back(v);
        } else {
          long long d = static_cast<long long>(nivel[u]) + 1 - nivel[v];
          periodo[k] = std::gcd(periodo[k], d < 0 ? -d : d);
        }
      }
    }
  }
  return periodo;
}

}  // namespace senderos
