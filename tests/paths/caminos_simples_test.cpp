#include "paths/caminos_simples.hpp"

#include <gtest/gtest.h>

#include "oracle/recorridos.hpp"
#include "paths/grafos_azar.hpp"
#include "paths/respuestas.hpp"

namespace senderos {
namespace {

using namespace prueba;

std::vector<std::string> simples(const AlmacenArcos& a, const nodo& i, const nodo& f, long long tope = -1,
                                 std::size_t cuantos = 100000) {
  return textos(
      a, [&](const auto& r) { caminos_simples(a, a.id(i), a.id(f), tope, r); }, cuantos);
}
std::vector<std::string> simples(const literal::Almacen& a, const nodo& i, const nodo& f,
                                 long long tope = -1) {
  return textos_literales([&](const auto& r) { literal::caminos_simples(a, i, f, tope, r); });
}

TEST(CaminosSimples, TodosEnOrdenDeBusquedaEnProfundidad) {
  // a -> b, c; b -> d, c; c -> d; d -> a: three paths from a to d.
  const Pares rombo = {{U"a", U"b"}, {U"a", U"c"}, {U"b", U"d"}, {U"b", U"c"}, {U"c", U"d"}, {U"d", U"a"}};
  struct Caso {
    Pares arcos;
    nodo desde, hasta;
    long long tope;
    std::vector<std::string> respuestas;
  };
  const std::vector<Caso> casos = {
      {rombo, U"a", U"d", -1, {"a b d ", "a b c d ", "a c d "}},
      {rombo, U"a", U"d", 3, {"a b d ", "a b c d ", "a c d "}},
      {rombo, U"a", U"d", 2, {"a b d ", "a c d "}},
      {rombo, U"a", U"d", 1, {}},
      {rombo, U"a", U"d", 0, {}},
      {rombo, U"d", U"c", -1, {"d a b c ", "d a c "}},
      {rombo, U"d", U"c", 2, {"d a c "}},
      {rombo, U"c", U"b", -1, {"c d a b "}},
      {rombo, U"a", U"b", 1, {"a b "}},
      // A to itself is not a simple path here; nor names not in the graph.
      {rombo, U"a", U"a", -1, {}},
      {rombo, U"a", U"zz", -1, {}},
      {rombo, U"zz", U"a", -1, {}},
      {{{U"a", U"b"}, {U"c", U"d"}}, U"a", U"d", -1, {}},
      // An arc stored twice is one path; loops are no part of a simple path.
      {{{U"a", U"b"}, {U"a", U"b"}, {U"b", U"c"}, {U"a", U"b"}}, U"a", U"c", -1, {"a b c "}},
      {{{U"a", U"a"}, {U"a", U"b"}, {U"b", U"b"}}, U"a", U"b", -1, {"a b "}},
      // The path never comes back through its start, nor passes its end.
      {{{U"a", U"b"}, {U"b", U"a"}, {U"a", U"c"}, {U"b", U"c"}, {U"c", U"d"}},
       U"b",
       U"c",
       -1,
       {"b a c ", "b c "}},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"d"}}, U"a", U"b", -1, {"a b "}},
      // Names exactly as typed.
      {{{U"a", U"b "}, {U"b ", U"c"}, {U"a", U"b"}, {U"b", U"c"}}, U"a", U"c", -1, {"a b  c ", "a b c "}},
      {{{U"a", U"B"}, {U"b", U"c"}}, U"a", U"c", -1, {}},
  };
  for (const auto& caso : casos) {
    const auto a = almacen(caso.arcos);
    const auto n = &caso - casos.data();
    EXPECT_EQ(simples(a, caso.desde, caso.hasta, caso.tope), caso.respuestas) << "case " << n;
    EXPECT_EQ(simples(almacen_literal(caso.arcos), caso.desde, caso.hasta, caso.tope), caso.respuestas)
        << "case " << n;
  }
}

TEST(CaminosSimples, ComoLaReferenciaEnGrafosAlAzar) {
  AzarPequeno azar(1517);
  std::size_t respuestas = 0;
  for (int caso = 0; caso < 2500; ++caso) {
    const Pares pares = azar.grafo(6, 24, 4);
    const auto a = almacen(pares);
    const auto l = almacen_literal(pares);
    const lista_nodos nodos = l.nodos_del_grafo();
    auto uno = [&] {
      return azar.entre(0, 9) == 0 || nodos.empty()
                 ? azar.nombre(10)
                 : nodos[static_cast<std::size_t>(azar.entre(0, static_cast<int>(nodos.size()) - 1))];
    };
    for (int q = 0; q < 3; ++q) {
      const nodo i = uno(), f = uno();
      const long long tope = azar.entre(-1, 6);
      const auto esperado = simples(l, i, f, tope);
      ASSERT_EQ(simples(a, i, f, tope), esperado) << caso << " tope " << tope;
      respuestas += esperado.size();
    }
  }
  EXPECT_GT(respuestas, 3000U);
}

// On larger graphs, where the reference takes too long: with a bound, the
// answers are those without one that are short enough, in the same order.
TEST(CaminosSimples, ConTopeLasCortasDeSinTope) {
  GrafoAzar azar(3);
  for (int caso = 0; caso < 200; ++caso) {
    const int n = azar.entre(8, 16);
    std::vector<std::pair<int, int>> pares;
    for (int k = azar.entre(2 * n, 4 * n); k > 0; --k)
      pares.push_back({azar.entre(0, n - 1), azar.entre(0, n - 1)});
    const auto a = GrafoAzar::cargar(pares);
    const int i = azar.entre(0, a.num_nodos() - 1), f = azar.entre(0, a.num_nodos() - 1);
    const long long tope = azar.entre(1, n);
    std::vector<std::vector<int>> con, sin;
    auto guardar = [](auto& v) {
      return [&v](std::span<const int> p) { v.emplace_back(p.begin(), p.end()); };
    };
    caminos_simples(a, i, f, tope, guardar(con));
    caminos_simples(a, i, f, -1, [&](std::span<const int> p) {
      if (static_cast<long long>(p.size()) - 1 <= tope) sin.emplace_back(p.begin(), p.end());
    });
    ASSERT_EQ(con, sin) << caso;
  }
}

// n0 .. n67 joined through 67 diamonds: 2^67 (over 10^20) paths.
TEST(CaminosSimples, LasPrimerasDeMuchisimasEnSeguida) {
  const AlmacenArcos a = diamantes(67);
  int llamadas = 0;
  std::vector<std::vector<int>> tres;
  literal::primeras<std::vector<int>>(3, [&](const auto& r) {
    caminos_simples(
        a, a.id_utf8("n0"), a.id_utf8("n67"), -1,
        [&](std::span<const int> p) {
          tres.emplace_back(p.begin(), p.end());
          r(tres.back());
        },
        [&] { ++llamadas; });
  });
  ASSERT_EQ(tres.size(), 3U);
  EXPECT_EQ(llamadas, 0);  // not even 2^14 units of work
  EXPECT_EQ(a.texto(tres[0][1]), "x0");
  EXPECT_EQ(a.texto(tres[0][133]), "x66");
  EXPECT_EQ(a.texto(tres[1][133]), "y66");
  EXPECT_EQ(a.texto(tres[2][131]), "y65");
  EXPECT_EQ(a.texto(tres[2][133]), "x66");
}

// a -> r1 .. r10, the ri all joined to one another and each back to a, then
// a -> b: every ri reaches b only through a, which is on the path. A search
// that only knew what reaches b would try the 10! and more ways through the
// ri before the one answer; the blocking tries each ri once, with a bound as
// without one.
TEST(CaminosSimples, LoQueSoloLlegaPorElCaminoSeDescarta) {
  Pares p = {{U"s", U"a"}};
  for (int i = 0; i < 10; ++i) p.push_back({U"a", U"r" + de_utf8(std::to_string(i))});
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j)
      if (i != j) p.push_back({U"r" + de_utf8(std::to_string(i)), U"r" + de_utf8(std::to_string(j))});
    p.push_back({U"r" + de_utf8(std::to_string(i)), U"a"});
  }
  p.push_back({U"a", U"b"});
  const auto a = almacen(p);
  for (long long tope : {-1LL, 2LL, 5LL, 11LL}) {
    int llamadas = 0;
    std::vector<std::string> r;
    caminos_simples(
        a, a.id(U"s"), a.id(U"b"), tope, [&](std::span<const int> c) { r.push_back(texto(a, c)); },
        [&] { ++llamadas; });
    EXPECT_EQ(r, std::vector<std::string>{"s a b "}) << tope;
    EXPECT_LE(llamadas, 1) << tope;
  }
}

TEST(CaminosSimples, LaComprobacionLaPara) {
  const AlmacenArcos a = diamantes(67);
  EXPECT_EQ(llamadas_hasta_parar([&](const Vigia& v) {
              caminos_simples(
                  a, a.id_utf8("n0"), a.id_utf8("n67"), -1, [](auto) {}, v);
            }),
            3);
}

}  // namespace
}  // namespace senderos
