#include "paths/alcanzables.hpp"

#include <gtest/gtest.h>

#include "oracle/dependencias.hpp"
#include "paths/respuestas.hpp"
#include "pila_pequena.hpp"

namespace senderos {
namespace {

using namespace prueba;

// The answers as one line, each name and a blank.
std::string alcanzados(const AlmacenArcos& a, const nodo& n, bool adelante) {
  std::vector<int> r;
  const auto tomar = [&](int v) { r.push_back(v); };
  if (adelante)
    alcanzables(a, a.id(n), tomar);
  else
    antecesores(a, a.id(n), tomar);
  return texto(a, r);
}

TEST(Alcanzables, EnAnchuraYEnOrdenDeArcos) {
  struct Caso {
    Pares arcos;
    nodo nombre;
    std::string alcanzables, antecesores;
  };
  const std::vector<Caso> casos = {
      {{}, U"a", "", ""},
      {{{U"a", U"b"}, {U"b", U"c"}}, U"a", "b c ", ""},
      {{{U"a", U"b"}, {U"b", U"c"}}, U"c", "", "b a "},
      {{{U"a", U"b"}}, U"zz", "", ""},
      // The node itself only on a cycle, where the first arc back is met.
      {{{U"a", U"b"}, {U"b", U"a"}}, U"a", "b a ", "b a "},
      {{{U"a", U"a"}}, U"a", "a ", "a "},
      {{{U"a", U"b"}, {U"a", U"c"}, {U"b", U"a"}, {U"c", U"d"}}, U"a", "b c a d ", "b a "},
      // Nearer first; at one distance, in the order of the arcs that led there.
      {{{U"a", U"c"}, {U"a", U"b"}, {U"b", U"d"}, {U"c", U"e"}}, U"a", "c b e d ", ""},
      {{{U"a", U"b"}, {U"a", U"c"}, {U"c", U"d"}, {U"b", U"d"}, {U"d", U"e"}}, U"a", "b c d e ", ""},
      {{{U"a", U"b"}, {U"a", U"c"}, {U"c", U"d"}, {U"b", U"d"}, {U"d", U"e"}}, U"e", "", "d c b a "},
      // Each once, whatever the repeats; names exactly as typed.
      {{{U"a", U"b"}, {U"a", U"b"}, {U"b", U"b"}}, U"a", "b ", ""},
      {{{U"a", U"b"}, {U"a", U"b"}, {U"b", U"b"}}, U"b", "b ", "a b "},
      {{{U"a ", U"b"}, {U"a", U"c"}, {U"A", U"d"}}, U"a", "c ", ""},
      {{{U"x", U""}, {U"", U"y"}}, U"x", " y ", ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(&caso - casos.data());
    const auto a = almacen(caso.arcos);
    EXPECT_EQ(alcanzados(a, caso.nombre, true), caso.alcanzables);
    EXPECT_EQ(alcanzados(a, caso.nombre, false), caso.antecesores);
    // The reference agrees with the table.
    const auto l = almacen_literal(caso.arcos);
    EXPECT_EQ(texto(literal::alcanzables(l, caso.nombre)), caso.alcanzables);
    EXPECT_EQ(texto(literal::antecesores(l, caso.nombre)), caso.antecesores);
  }
}

// Every answer in order as the literal search gives it; and the set is what
// existe says, pair by pair.
TEST(Alcanzables, ComoLaReferenciaEnGrafosAlAzar) {
  AzarPequeno azar(3201);
  for (int caso = 0; caso < 2000; ++caso) {
    const Pares pares = azar.grafo(7, 12);
    const auto a = almacen(pares);
    const auto l = almacen_literal(pares);
    const lista_nodos nodos = l.nodos_del_grafo();
    SCOPED_TRACE(caso);
    for (int q = 0; q < 3; ++q) {
      const nodo n = azar.nombre(8);
      const lista_nodos adelante = literal::alcanzables(l, n), atras = literal::antecesores(l, n);
      ASSERT_EQ(alcanzados(a, n, true), texto(adelante));
      ASSERT_EQ(alcanzados(a, n, false), texto(atras));
      for (const nodo& x : nodos) {
        ASSERT_EQ(pertenece(x, adelante), literal::existe(l, n, x));
        ASSERT_EQ(pertenece(x, atras), literal::existe(l, x, n));
      }
    }
  }
}

// Each answer a few nodes after it is met, and every one met by each check:
// a caller that stops at the first stops the search long before its end, and
// nodes met before a long stretch with nothing new are given by the check in
// it, not after it.
TEST(Alcanzables, CadaUnoEnSeguida) {
  AlmacenArcos a;
  for (int i = 0; i < 40000; ++i) a.guardar_arco_utf8("n" + std::to_string(i), "n" + std::to_string(i + 1));
  a.indexar();
  int llamadas = 0;
  const auto primero =
      literal::primeras<int>(1, [&](const auto& r) { alcanzables(a, 0, r, [&] { ++llamadas; }); });
  EXPECT_EQ(primero, std::vector<int>{1});
  EXPECT_EQ(llamadas, 0);
  // The whole chain, with a check every 2^14 steps that stops it.
  std::size_t cuantos = 0;
  alcanzables(
      a, 0, [&](int) { ++cuantos; }, [&] { ++llamadas; });
  EXPECT_EQ(cuantos, 40000U);
  EXPECT_GE(llamadas, 2);
  EXPECT_GT(llamadas_hasta_parar([&](const Vigia& w) {
              antecesores(
                  a, 40000, [](int) {}, w);
            }),
            0);
  // s -> x, y, z, and then 40000 arcs from x back to s: three answers, and
  // the check finds them given.
  AlmacenArcos estrella;
  for (const char* h : {"x", "y", "z"}) estrella.guardar_arco_utf8("s", h);
  for (int i = 0; i < 40000; ++i) estrella.guardar_arco_utf8("x", "x");
  estrella.indexar();
  struct Alto {};
  std::vector<std::string> dados;
  EXPECT_THROW(alcanzables(
                   estrella, 0, [&](int v) { dados.emplace_back(estrella.texto(v)); }, [] { throw Alto{}; }),
               Alto);
  EXPECT_EQ(dados, (std::vector<std::string>{"x", "y", "z"}));
}

TEST(Alcanzables, UnAnilloLargoSinRecursion) {
  const AlmacenArcos a = anillo(300000, true);
  std::size_t adelante = 0, atras = 0;
  int ultimo = -1;
  con_pila_pequena([&] {
    alcanzables(a, a.id_utf8("r0"), [&](int v) { ++adelante, ultimo = v; });
    antecesores(a, a.id_utf8("r0"), [&](int) { ++atras; });
  });
  EXPECT_EQ(adelante, 300000U);
  EXPECT_EQ(atras, 300000U);
  EXPECT_EQ(a.texto(ultimo), "r0");  // the way round ends back at the start
}

}  // namespace
}  // namespace senderos
