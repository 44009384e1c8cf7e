// Strongly connected components and their periods against the definitions,
// on random small graphs made of rings, chords, repeated arcs and loops.
#include "graph/componentes.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "paths/grafos_azar.hpp"

namespace senderos {
namespace {

using prueba::GrafoAzar;

TEST(Componentes, ComoLaDefinicion) {
  GrafoAzar azar(31337);
  for (int caso = 0; caso < 300; ++caso) {
    const auto pares = caso % 3 == 0   ? azar.periodico(azar.entre(1, 6), azar.entre(1, 4))
                       : caso % 3 == 1 ? azar.pares(8)
                                       : azar.toro(azar.entre(1, 4), azar.entre(1, 4));
    const AlmacenArcos a = GrafoAzar::cargar(pares);
    const int n = a.num_nodos();
    SCOPED_TRACE(caso);
    // Walks of each length up to 2n between every two nodes.
    const int tope = 2 * n;
    std::vector<std::vector<std::vector<char>>> paseo(
        static_cast<std::size_t>(tope + 1),
        std::vector<std::vector<char>>(static_cast<std::size_t>(n),
                                       std::vector<char>(static_cast<std::size_t>(n), 0)));
    for (int v = 0; v < n; ++v) paseo[0][static_cast<std::size_t>(v)][static_cast<std::size_t>(v)] = 1;
    for (int j = 1; j <= tope; ++j)
      for (const auto& x : a.arcos())
        for (int v = 0; v < n; ++v)
          if (paseo[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(x.hasta)]
                   [static_cast<std::size_t>(v)])
            paseo[static_cast<std::size_t>(j)][static_cast<std::size_t>(x.desde)]
                 [static_cast<std::size_t>(v)] = 1;
    auto llega = [&](int u, int v) {
      for (int j = 0; j < n; ++j)
        if (paseo[static_cast<std::size_t>(j)][static_cast<std::size_t>(u)][static_cast<std::size_t>(v)])
          return true;
      return false;
    };
    const ComponentesConPeriodo c = componentes_y_periodos(a);
    ASSERT_EQ(componentes(a).de, c.de);
    ASSERT_EQ(componentes(a).en_cadena, c.en_cadena);
    for (int u = 0; u < n; ++u)
      for (int v = 0; v < n; ++v) {
        const bool misma = c.de[static_cast<std::size_t>(u)] == c.de[static_cast<std::size_t>(v)];
        ASSERT_EQ(misma, llega(u, v) && llega(v, u)) << u << " " << v;
      }
    bool unidos = true;  // every two nodes joined in some direction
    for (int u = 0; u < n; ++u)
      for (int v = 0; v < n; ++v) unidos = unidos && (llega(u, v) || llega(v, u));
    ASSERT_EQ(c.en_cadena, unidos);
    for (const auto& x : a.arcos()) {
      const int ku = c.de[static_cast<std::size_t>(x.desde)], kv = c.de[static_cast<std::size_t>(x.hasta)];
      ASSERT_GE(ku, kv);  // arcs between components go down the numbering
      const long long p = c.periodo[static_cast<std::size_t>(ku)];
      if (ku == kv && p > 0) {
        const long long d =
            c.nivel[static_cast<std::size_t>(x.hasta)] - c.nivel[static_cast<std::size_t>(x.desde)] - 1;
        ASSERT_EQ((d % p + p) % p, 0);
      }
    }
    // The period: the gcd of the lengths of closed walks inside, up to 2n.
    std::vector<long long> esperado(static_cast<std::size_t>(c.cantidad), 0);
    for (int v = 0; v < n; ++v)
      for (int j = 1; j <= tope; ++j)
        if (paseo[static_cast<std::size_t>(j)][static_cast<std::size_t>(v)][static_cast<std::size_t>(v)]) {
          auto& e = esperado[static_cast<std::size_t>(c.de[static_cast<std::size_t>(v)])];
          e = std::gcd(e, static_cast<long long>(j));
        }
    ASSERT_EQ(c.periodo, esperado);
  }
}

}  // namespace
}  // namespace senderos
