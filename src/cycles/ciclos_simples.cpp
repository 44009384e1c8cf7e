#include "cycles/ciclos_simples.hpp"

#include <cstdint>
#include <vector>

#include "graph/componentes.hpp"
#include "paths/busqueda_simple.hpp"

namespace senderos {

// Johnson's algorithm. The cycles whose first node is s lie in the subgraph
// of s and the nodes after it, and there in the strongly connected
// component of s; they are the simple paths from s back to s inside that
// component, which the search of paths/busqueda_simple.hpp gives in order.
// The components of the nodes from s on are kept from one s to the next:
// those of the whole graph first; taking s out splits only its own
// component, whose other nodes are then divided anew by Tarjan's algorithm
// run on that component alone.
//
// Time, with no bound: O(n + m) before the first cycle (the components and
// the distinct successors). Then for each s, the split of its component C
// costs O(|C| + its arcs), and a component of two nodes or more has a
// cycle through s, so each such cost comes with an answer, as does each
// search (Johnson's O(n + m) between two answers); a component of s alone
// costs only its arcs. So O((n + m)(c + 1)) for c cycles, and O(n + m)
// between two answers. With a bound L the searches take O(L^2 (n + m))
// between two answers instead (see the search); the splitting is the same.
// Memory: a few arrays of n entries, the distinct successor lists and the
// search's lists B (an entry per distinct arc).

namespace {

// The current components of the nodes from s on: each a run of `orden`.
class Particion {
 public:
  Particion(const AlmacenArcos& arcos, const SucesoresDistintos& sucesores, Ronda& ronda)
      : sucesores_(sucesores), ronda_(ronda) {
    const Componentes c = componentes(arcos, ronda.vigia());
    const auto n = static_cast<std::size_t>(arcos.num_nodos());
    de_ = c.de;
    inicio_.assign(static_cast<std::size_t>(c.cantidad) + 1, 0);
    for (int k : de_) ++inicio_[static_cast<std::size_t>(k) + 1];
    for (std::size_t k = 0; k + 1 < inicio_.size(); ++k) inicio_[k + 1] += inicio_[k];
    orden_.resize(n);
    std::vector<std::uint32_t> lugar(inicio_.begin(), inicio_.end() - 1);
    for (std::size_t v = 0; v < n; ++v)
      orden_[lugar[static_cast<std::size_t>(de_[v])]++] = static_cast<int>(v);
    fin_.assign(inicio_.begin() + 1, inicio_.end());
    inicio_.pop_back();
    indice_.assign(n, -1);
    bajo_.assign(n, 0);
    ronda_.pasos(2 * n);
  }

  int de(int v) const { return de_[static_cast<std::size_t>(v)]; }
  std::span<const int> miembros(int k) const {
    const auto i = static_cast<std::size_t>(k);
    return {orden_.data() + inicio_[i], orden_.data() + fin_[i]};
  }

  // Takes s, the first node of its component, out, and divides the rest.
  void quitar(int s);

 private:
  const SucesoresDistintos& sucesores_;
  Ronda& ronda_;
  std::vector<int> de_, orden_;
  std::vector<std::uint32_t> inicio_, fin_;
  std::vector<int> indice_, bajo_, pila_, hechos_;
  std::vector<std::uint32_t> cortes_;
  std::vector<std::pair<int, std::uint32_t>> llamadas_;
};

void Particion::quitar(int s) {
  const int k = de(s);
  const std::uint32_t a = inicio_[static_cast<std::size_t>(k)], b = fin_[static_cast<std::size_t>(k)];
  de_[static_cast<std::size_t>(s)] = -1;
  // Tarjan's algorithm over the nodes of k but s, an explicit stack;
  // finished components are appended to hechos_, each a run.
  hechos_.clear();
  cortes_.clear();
  int contador = 0;
  for (std::uint32_t p = a; p < b; ++p) {
    const int raiz = orden_[p];
    if (raiz == s || indice_[static_cast<std::size_t>(raiz)] != -1) continue;
    indice_[static_cast<std::size_t>(raiz)] = bajo_[static_cast<std::size_t>(raiz)] = contador++;
    pila_.push_back(raiz);
    llamadas_.push_back({raiz, 0});
    while (!llamadas_.empty()) {
      auto& [v, proximo] = llamadas_.back();
      const auto sal = sucesores_.de(v);
      int nuevo = -1;
      const std::uint32_t antes = proximo;
      while (proximo < sal.size() && nuevo < 0) {
        const int w = sal[proximo++];
        const auto iw = static_cast<std::size_t>(w);
        if (de_[iw] != k) continue;
        if (indice_[iw] == -1)
          nuevo = w;
        else if (indice_[iw] >= 0)  // still on the stack: finished ones are -2
          bajo_[static_cast<std::size_t>(v)] = std::min(bajo_[static_cast<std::size_t>(v)], indice_[iw]);
      }
      ronda_.pasos(proximo - antes + 1);
      if (nuevo >= 0) {
        indice_[static_cast<std::size_t>(nuevo)] = bajo_[static_cast<std::size_t>(nuevo)] = contador++;
        pila_.push_back(nuevo);
        llamadas_.push_back({nuevo, 0});
        continue;
      }
      const int u = v;
      llamadas_.pop_back();
      if (!llamadas_.empty()) {
        int& b_padre = bajo_[static_cast<std::size_t>(llamadas_.back().first)];
        b_padre = std::min(b_padre, bajo_[static_cast<std::size_t>(u)]);
      }
      if (bajo_[static_cast<std::size_t>(u)] == indice_[static_cast<std::size_t>(u)]) {
        int w;
        do {
          w = pila_.back();
          pila_.pop_back();
          indice_[static_cast<std::size_t>(w)] = -2;
          hechos_.push_back(w);
        } while (w != u);
        cortes_.push_back(static_cast<std::uint32_t>(hechos_.size()));
      }
    }
  }
  // The new components take the run of the old one, which keeps its number
  // for the first of them.
  std::uint32_t p = a, desde = 0;
  for (std::size_t j = 0; j < cortes_.size(); ++j) {
    const int nuevo = j == 0 ? k : static_cast<int>(inicio_.size());
    if (j > 0) {
      inicio_.push_back(0);
      fin_.push_back(0);
    }
    inicio_[static_cast<std::size_t>(nuevo)] = p;
    for (std::uint32_t i = desde; i < cortes_[j]; ++i) {
      const int w = hechos_[i];
      de_[static_cast<std::size_t>(w)] = nuevo;
      indice_[static_cast<std::size_t>(w)] = -1;
      orden_[p++] = w;
    }
    fin_[static_cast<std::size_t>(nuevo)] = p;
    desde = cortes_[j];
  }
  if (cortes_.empty()) fin_[static_cast<std::size_t>(k)] = inicio_[static_cast<std::size_t>(k)];
  ronda_.pasos(b - a);
}

}  // namespace

void ciclos_simples(const AlmacenArcos& arcos, long long longitud_maxima,
                    const Respuesta<std::span<const int>>& respuesta, const Vigia& vigia) {
  if (longitud_maxima == 0) return;
  const int n = arcos.num_nodos();
  const std::uint64_t tope = BusquedaSimple::tope(longitud_maxima, n);
  Ronda ronda(vigia);
  const SucesoresDistintos sucesores = sucesores_distintos(
      arcos, [](int) { return true; }, [](int) { return true; }, ronda);
  Particion particion(arcos, sucesores, ronda);
  BusquedaSimple busqueda(arcos, sucesores, ronda);
  std::vector<int> cola;
  std::vector<std::uint32_t> distancia;
  if (tope != BusquedaSimple::kSinTope) distancia.assign(static_cast<std::size_t>(n), UINT32_MAX);
  for (int s = 0; s < n; ++s) {
    ronda.avance(static_cast<std::uint64_t>(s), static_cast<std::uint64_t>(n));  // the cycles from s on
    const int k = particion.de(s);
    const auto miembros = particion.miembros(k);
    if (tope == BusquedaSimple::kSinTope) {
      for (int v : miembros)
        if (v != s) busqueda.admitir(v, 1);
    } else {
      // The distances to s inside the component, as far as the bound allows.
      cola.assign(1, s);
      distancia[static_cast<std::size_t>(s)] = 0;
      for (std::size_t i = 0; i < cola.size(); ++i) {
        const int y = cola[i];
        const std::uint32_t d = distancia[static_cast<std::size_t>(y)] + 1;
        if (d >= tope) break;
        const auto ent = arcos.predecesores_de(y);
        ronda.pasos(ent.size() + 1);
        for (int x : ent) {
          const auto ix = static_cast<std::size_t>(x);
          if (particion.de(x) != k || distancia[ix] != UINT32_MAX) continue;
          distancia[ix] = d;
          cola.push_back(x);
          busqueda.admitir(x, d);
        }
      }
      for (int v : cola) distancia[static_cast<std::size_t>(v)] = UINT32_MAX;
    }
    busqueda.buscar(s, s, tope, respuesta);
    busqueda.vaciar();
    particion.quitar(s);
  }
}

}  // namespace senderos
