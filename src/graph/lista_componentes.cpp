#include "graph/lista_componentes.hpp"

#include <bit>
#include <cstdint>
#include <vector>

#include "graph/anchura.hpp"
#include "graph/componentes.hpp"

namespace senderos {

// The components by number, then a counting sort of the nodes by the rank of
// their component, ranks given in the order of the nodes: stable, so each
// component keeps its nodes in their order. Linear, like the search.
void cada_componente(const AlmacenArcos& arcos, const Respuesta<std::span<const int>>& respuesta,
                     const Vigia& vigia) {
  // The search the first half of the work, the nodes placed the second.
  const Componentes c = componentes(arcos, vigia.parte(0, 2));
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

// Forwards from desde, marking what it reaches; then backwards from it
// through marked nodes only. A node met both ways has a path from desde and
// one to it: the component, whose every path between its nodes stays inside
// it, so the backward search loses none of them by keeping to marked nodes.
void componente_de(const AlmacenArcos& arcos, int desde, const Respuesta<std::span<const int>>& respuesta,
                   const Vigia& vigia) {
  if (desde == AlmacenArcos::kNinguno) return;
  Ronda ronda(vigia);
  // Two searches, each node once with its arcs, and a pass over the nodes.
  ronda.trabajo(2 * arcos.num_arcos() + 3 * static_cast<std::uint64_t>(arcos.num_nodos()));
  Marcas adelante(arcos.num_nodos()), atras(arcos.num_nodos());
  adelante.marcar(desde);
  atras.marcar(desde);
  en_anchura<Sentido::adelante>(arcos, desde, ronda, [&](int w) { return adelante.marcar(w); });
  en_anchura<Sentido::atras>(arcos, desde, ronda,
                             [&](int w) { return adelante.tiene(w) && atras.marcar(w); });
  // The nodes marked both ways, word by word.
  std::vector<int> nodos;
  const auto& a = adelante.palabras();
  const auto& b = atras.palabras();
  for (std::size_t i = 0; i < a.size(); ++i) {
    ronda.pasos(64);
    for (std::uint64_t ambas = a[i] & b[i]; ambas; ambas &= ambas - 1)
      nodos.push_back(static_cast<int>(i * 64 + static_cast<std::size_t>(std::countr_zero(ambas))));
  }
  respuesta(nodos);
}

}  // namespace senderos
