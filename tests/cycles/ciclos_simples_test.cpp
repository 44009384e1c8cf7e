#include "cycles/ciclos_simples.hpp"

#include <gtest/gtest.h>

#include "oracle/recorridos.hpp"
#include "paths/grafos_azar.hpp"
#include "paths/respuestas.hpp"

namespace senderos {
namespace {

using namespace prueba;

std::vector<std::string> ciclos(const AlmacenArcos& a, long long tope = -1, std::size_t cuantos = 100000) {
  return textos(
      a, [&](const auto& r) { ciclos_simples(a, tope, r); }, cuantos);
}
std::vector<std::string> ciclos(const literal::Almacen& a, long long tope = -1) {
  return textos_literales([&](const auto& r) { literal::ciclos_simples(a, tope, r); });
}

TEST(CiclosSimples, PorSuPrimerNodoYEnOrdenDeBusqueda) {
  // Nodes in order a b c d; successors a: b c a, b: a c, c: d b, d: a b.
  const Pares g = {{U"a", U"b"}, {U"b", U"a"}, {U"b", U"c"}, {U"c", U"d"}, {U"d", U"a"},
                   {U"a", U"c"}, {U"a", U"a"}, {U"d", U"b"}, {U"c", U"b"}};
  struct Caso {
    Pares arcos;
    long long tope;
    std::vector<std::string> respuestas;
  };
  const std::vector<Caso> casos = {
      {{}, -1, {}},
      {{{U"a", U"b"}}, -1, {}},
      {{{U"a", U"a"}}, -1, {"a "}},
      {{{U"a", U"a"}, {U"a", U"a"}}, -1, {"a "}},
      {{{U"a", U"b"}, {U"b", U"a"}, {U"a", U"b"}}, -1, {"a b "}},
      // Written from the node that appeared first, wherever the store starts.
      {{{U"b", U"c"}, {U"c", U"a"}, {U"a", U"b"}}, -1, {"b c a "}},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"b"}, {U"b", U"a"}}, -1, {"a b ", "b c "}},
      // From a through b, then through c, then the loop; from b without a;
      // from c without a and b, none.
      {g, -1, {"a b ", "a b c d ", "a c d ", "a c d b ", "a c b ", "a ", "b c d ", "b c "}},
      {g, 0, {}},
      {g, 1, {"a "}},
      {g, 2, {"a b ", "a ", "b c "}},
      {g, 3, {"a b ", "a c d ", "a c b ", "a ", "b c d ", "b c "}},
      // Names exactly as typed.
      {{{U"a", U"a "}, {U"a ", U"a"}, {U"A", U"A"}}, -1, {"a a  ", "A "}},
      {{{U"", U"x"}, {U"x", U""}}, -1, {" x "}},
  };
  for (const auto& caso : casos) {
    const auto a = almacen(caso.arcos);
    const auto n = &caso - casos.data();
    EXPECT_EQ(ciclos(a, caso.tope), caso.respuestas) << "case " << n;
    EXPECT_EQ(ciclos(almacen_literal(caso.arcos), caso.tope), caso.respuestas) << "case " << n;
  }
}

TEST(CiclosSimples, ComoLaReferenciaEnGrafosAlAzar) {
  AzarPequeno azar(2203);
  std::size_t respuestas = 0;
  for (int caso = 0; caso < 2500; ++caso) {
    const Pares pares = azar.grafo(7, 14);
    const auto a = almacen(pares);
    const auto l = almacen_literal(pares);
    const long long tope = azar.entre(-1, 7);
    const auto esperado = ciclos(l, tope);
    ASSERT_EQ(ciclos(a, tope), esperado) << caso << " tope " << tope;
    respuestas += esperado.size();
  }
  EXPECT_GT(respuestas, 3000U);
}

// Rings, rings with chords, bipartite pieces and arcs between them, with
// more nodes than above.
TEST(CiclosSimples, ComoLaReferenciaEnPiezasConCiclos) {
  GrafoAzar azar(99);
  for (int caso = 0; caso < 300; ++caso) {
    const auto pares = azar.pares(6);
    literal::Almacen l;
    for (auto [x, y] : pares) l.guardar_arco(GrafoAzar::nombre(x), GrafoAzar::nombre(y));
    const auto a = GrafoAzar::cargar(pares);
    const long long tope = azar.entre(-1, 8);
    ASSERT_EQ(ciclos(a, tope, 20000),
              literal::primeras<std::string>(20000,
                                             [&](const auto& r) {
                                               literal::ciclos_simples(
                                                   l, tope, [&](const lista_nodos& c) { r(texto(c)); });
                                             }))
        << caso;
  }
}

// On larger graphs, where the reference takes too long: with a bound, the
// cycles without one that are short enough, in the same order (the first
// 50000 of those without one, and as many of those with it).
TEST(CiclosSimples, ConTopeLosCortosDeSinTope) {
  GrafoAzar azar(5);
  for (int caso = 0; caso < 200; ++caso) {
    const int n = azar.entre(8, 16);
    std::vector<std::pair<int, int>> pares;
    for (int k = azar.entre(n, 3 * n); k > 0; --k)
      pares.push_back({azar.entre(0, n - 1), azar.entre(0, n - 1)});
    const auto a = GrafoAzar::cargar(pares);
    const long long tope = azar.entre(1, n);
    std::vector<std::vector<int>> cortos;
    for (const auto& c : literal::primeras<std::vector<int>>(50000, [&](const auto& r) {
           ciclos_simples(a, -1, [&](std::span<const int> c) { r(std::vector<int>(c.begin(), c.end())); });
         }))
      if (static_cast<long long>(c.size()) <= tope) cortos.push_back(c);
    ASSERT_EQ(literal::primeras<std::vector<int>>(cortos.size(),
                                                  [&](const auto& r) {
                                                    ciclos_simples(a, tope, [&](std::span<const int> c) {
                                                      r(std::vector<int>(c.begin(), c.end()));
                                                    });
                                                  }),
              cortos)
        << caso;
  }
}

// n0 -> {x0, y0} -> n1 -> ... -> n67 -> n0: 2^67 cycles of 135 arcs, the
// first at once.
TEST(CiclosSimples, LosPrimerosDeMuchisimosEnSeguida) {
  const AlmacenArcos a = diamantes(67, true);
  for (long long tope : {-1LL, 135LL}) {
    int llamadas = 0;
    std::vector<std::vector<int>> dos;
    literal::primeras<int>(2, [&](const auto& r) {
      ciclos_simples(
          a, tope,
          [&](std::span<const int> c) {
            dos.emplace_back(c.begin(), c.end());
            r(0);
          },
          [&] { ++llamadas; });
    });
    ASSERT_EQ(dos.size(), 2U);
    EXPECT_EQ(llamadas, 0) << tope;
    EXPECT_EQ(dos[0].size(), 135U);
    EXPECT_EQ(a.texto(dos[0][133]), "x66");
    EXPECT_EQ(a.texto(dos[1][133]), "y66");
  }
}

// s -> xi -> t -> s for 3000 nodes xi: every cycle passes t, which has
// 3000 predecessors. Leaving t after each cycle looks only at the nodes that
// failed on the way to it (none), not at all its predecessors: about
// 3000 x 3000 units of work, hundreds of checks, otherwise.
TEST(CiclosSimples, SalirDeUnNodoConMuchosPredecesores) {
  AlmacenArcos a;
  for (int i = 0; i < 3000; ++i) {
    a.guardar_arco_utf8("s", "x" + std::to_string(i));
    a.guardar_arco_utf8("x" + std::to_string(i), "t");
  }
  a.guardar_arco_utf8("t", "s");
  a.indexar();
  for (long long tope : {-1LL, 3LL}) {
    int llamadas = 0;
    std::size_t ciclos = 0;
    ciclos_simples(
        a, tope, [&](std::span<const int>) { ++ciclos; }, [&] { ++llamadas; });
    EXPECT_EQ(ciclos, 3000U);
    EXPECT_LE(llamadas, 10) << tope;
  }
}

// The complete graph: every cycle once, the bound counted in arcs; and on
// 12 nodes, a check that throws stops the search.
TEST(CiclosSimples, CompletoContadosYParable) {
  auto completo = [](int k) {
    Pares p;
    for (int i = 0; i < k; ++i)
      for (int j = 0; j < k; ++j)
        if (i != j) p.push_back({U"v" + de_utf8(std::to_string(i)), U"v" + de_utf8(std::to_string(j))});
    return almacen(p);
  };
  const auto k5 = completo(5);
  // Cycles of K5: 10 + 20 + 30 + 24 of lengths 2 to 5.
  EXPECT_EQ(ciclos(k5).size(), 10U + 20U + 30U + 24U);
  EXPECT_EQ(ciclos(k5, 2).size(), 10U);
  EXPECT_EQ(ciclos(k5, 3).size(), 30U);
  const auto k12 = completo(12);
  EXPECT_EQ(llamadas_hasta_parar([&](const Vigia& v) {
              ciclos_simples(
                  k12, 6, [](auto) {}, v);
            }),
            3);
}

}  // namespace
}  // namespace senderos
