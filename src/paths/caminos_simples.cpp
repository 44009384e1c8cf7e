#include "paths/caminos_simples.hpp"

#include <cstdint>
#include <vector>

#include "paths/busqueda_simple.hpp"

namespace senderos {

// Only the nodes from which hasta can be reached without going through desde
// (a simple path never comes back to it) may be on a path, and with a bound,
// only those close enough to it; their distance to hasta, from a
// breadth-first search backwards, is also where their barriers start.
void caminos_simples(const AlmacenArcos& arcos, int desde, int hasta, long long longitud_maxima,
                     const Respuesta<std::span<const int>>& respuesta, const Vigia& vigia) {
  if (desde == AlmacenArcos::kNinguno || hasta == AlmacenArcos::kNinguno || desde == hasta) return;
  if (longitud_maxima == 0) return;
  const int n = arcos.num_nodos();
  const std::uint64_t tope = BusquedaSimple::tope(longitud_maxima, n);
  Ronda ronda(vigia);
  constexpr std::uint32_t kLejos = UINT32_MAX;
  std::vector<std::uint32_t> distancia(static_cast<std::size_t>(n), kLejos);
  std::vector<int> cola{hasta};
  distancia[static_cast<std::size_t>(hasta)] = 0;
  for (std::size_t i = 0; i < cola.size(); ++i) {
    const int y = cola[i];
    const std::uint32_t d = distancia[static_cast<std::size_t>(y)] + 1;
    if (tope != BusquedaSimple::kSinTope && d >= tope) break;  // entered at depth 1 or more
    const auto ent = arcos.predecesores_de(y);
    ronda.pasos(ent.size() + 1);
    for (int x : ent) {
      std::uint32_t& dx = distancia[static_cast<std::size_t>(x)];
      if (x == desde || dx != kLejos) continue;
      dx = d;
      cola.push_back(x);
    }
  }
  auto cerca = [&](int v) { return v != desde && distancia[static_cast<std::size_t>(v)] != kLejos; };
  const SucesoresDistintos sucesores = sucesores_distintos(
      arcos, [&](int v) { return v == desde || (v != hasta && cerca(v)); }, cerca, ronda);
  BusquedaSimple busqueda(arcos, sucesores, ronda);
  for (int v : cola)
    if (v != hasta) busqueda.admitir(v, distancia[static_cast<std::size_t>(v)]);
  busqueda.buscar(desde, hasta, tope, respuesta);
}

}  // namespace senderos
