#include "paths/mas_corto.hpp"

#include <gtest/gtest.h>

#include "oracle/recorridos.hpp"
#include "paths/respuestas.hpp"

namespace senderos {
namespace {

using namespace prueba;

std::vector<std::string> corto(const AlmacenArcos& a, const nodo& i, const nodo& f) {
  return textos(a, [&](const auto& r) { mas_corto(a, a.id(i), a.id(f), r); });
}

TEST(MasCorto, ElPrimeroDeLosMasCortos) {
  struct Caso {
    Pares arcos;
    nodo desde, hasta;
    std::vector<std::string> respuesta;
  };
  const std::vector<Caso> casos = {
      {{}, U"a", U"b", {}},
      {{{U"a", U"b"}}, U"a", U"b", {"a b "}},
      {{{U"a", U"b"}}, U"b", U"a", {}},
      {{{U"a", U"b"}, {U"a", U"b"}}, U"a", U"b", {"a b "}},
      {{{U"a", U"b"}}, U"a", U"zz", {}},
      {{{U"a", U"b"}, {U"c", U"d"}}, U"a", U"d", {}},
      // A to itself: the shortest cycle through it.
      {{{U"a", U"a"}}, U"a", U"a", {"a a "}},
      {{{U"a", U"b"}}, U"a", U"a", {}},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"b", U"a"}}, U"a", U"a", {"a b a "}},
      {{{U"a", U"b"}, {U"b", U"a"}, {U"a", U"a"}}, U"a", U"a", {"a a "}},
      // Fewer arcs first, whatever the store order.
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"d"}, {U"a", U"d"}}, U"a", U"d", {"a d "}},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"a", U"c"}, {U"c", U"d"}}, U"a", U"d", {"a c d "}},
      // Equally short: the successors in store order.
      {{{U"a", U"c"}, {U"c", U"d"}, {U"a", U"b"}, {U"b", U"d"}}, U"a", U"d", {"a c d "}},
      // d is reached from b, which the search reaches before c, although
      // the arc c -> d was stored first.
      {{{U"a", U"b"}, {U"a", U"c"}, {U"c", U"d"}, {U"b", U"d"}, {U"d", U"e"}}, U"a", U"e", {"a b d e "}},
      // Names exactly as typed.
      {{{U"a ", U"b"}, {U"a", U"c"}, {U"c", U"b"}}, U"a", U"b", {"a c b "}},
      {{{U"A", U"b"}}, U"a", U"b", {}},
      {{{U"x", U""}, {U"", U"y"}}, U"x", U"y", {"x  y "}},
  };
  for (const auto& caso : casos) {
    const auto a = almacen(caso.arcos);
    EXPECT_EQ(corto(a, caso.desde, caso.hasta), caso.respuesta)
        << a_utf8(caso.desde) << " -> " << a_utf8(caso.hasta) << " in case " << (&caso - casos.data());
    // The reference agrees with the table.
    auto l = literal::mas_corto(almacen_literal(caso.arcos), caso.desde, caso.hasta);
    EXPECT_EQ(l ? std::vector<std::string>{texto(*l)} : std::vector<std::string>{}, caso.respuesta);
  }
}

TEST(MasCorto, ComoLaReferenciaEnGrafosAlAzar) {
  AzarPequeno azar(7701);
  for (int caso = 0; caso < 3000; ++caso) {
    const Pares pares = azar.grafo(7, 12);
    const auto a = almacen(pares);
    const auto l = almacen_literal(pares);
    for (int q = 0; q < 4; ++q) {
      const nodo i = azar.nombre(8), f = azar.entre(0, 4) == 0 ? i : azar.nombre(8);
      auto esperado = literal::mas_corto(l, i, f);
      ASSERT_EQ(corto(a, i, f),
                esperado ? std::vector<std::string>{texto(*esperado)} : std::vector<std::string>{})
          << caso;
    }
  }
}

TEST(MasCorto, LaComprobacionLaPara) {
  // A chain of 40000 arcs: the search from its start looks at all of them.
  AlmacenArcos a;
  for (int i = 0; i < 40000; ++i) a.guardar_arco_utf8("n" + std::to_string(i), "n" + std::to_string(i + 1));
  a.indexar();
  int llamadas = 0;
  std::size_t arcos = 0;
  mas_corto(
      a, 0, a.id_utf8("n40000"), [&](std::span<const int> p) { arcos = p.size() - 1; }, [&] { ++llamadas; });
  EXPECT_EQ(arcos, 40000U);
  EXPECT_GE(llamadas, 2);
  llamadas = 0;
  struct Alto {};
  EXPECT_THROW(mas_corto(
                   a, 0, a.id_utf8("n40000"), [](auto) {}, [&] { throw Alto{}; }),
               Alto);
}

}  // namespace
}  // namespace senderos
