#include "cycles/ciclo_cerrado.hpp"

#include "graph/componentes.hpp"
#include "paths/paseos.hpp"

namespace senderos {

std::optional<std::vector<int>> primer_ciclo_cerrado(const AlmacenArcos& arcos, long long k) {
  if (k < 1 || arcos.num_nodos() == 0) return std::nullopt;
  Componentes c = componentes(arcos);
  std::vector<long long> periodo = periodos(arcos, c);
  for (int h = 0; h < arcos.num_nodos(); ++h) {
    // Every closed walk stays in one component, and its length is a multiple
    // of the component's period.
    const int comp = c.de[static_cast<std::size_t>(h)];
    const long long p = periodo[static_cast<std::size_t>(comp)];
    if (p == 0 || k % p != 0) continue;
    auto paseo = primera<std::vector<int>>([&](const auto& respuesta) {
      paseos(
          arcos, h, h, k, [&](std::span<const int> p) { respuesta(std::vector<int>(p.begin(), p.end())); },
          &c.de, comp);
    });
    if (paseo) return paseo;
  }
  return std::nullopt;
}

}  // namespace senderos
