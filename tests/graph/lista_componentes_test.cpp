/*
 * Checks the listing of strongly connected components, both all at once and the one that holds a
 * given node. Small graphs are compared as text with written answers and with a literal reference
 * implementation, larger random ones with the component numbers of componentes(). The order is
 * part of the contract: components come by their first node, and nodes within one in order of
 * appearance. A long ring and a stopping check cover stack use and interruption.
 */
#include "graph/lista_componentes.hpp"

#include <gtest/gtest.h>

#include "graph/componentes.hpp"
#include "oracle/dependencias.hpp"
#include "paths/grafos_azar.hpp"
#include "paths/respuestas.hpp"
#include "pila_pequena.hpp"

namespace senderos {
namespace {

using namespace prueba;

std::vector<std::string> todas(const AlmacenArcos& a) {
  return textos(a, [&](const auto& r) { cada_componente(a, r); });
}
// Looks the name up first, so a name that is not in the graph also goes through componente_de; the
// first test expects no component for it.
std::vector<std::string> de(const AlmacenArcos& a, const nodo& n) {
  return textos(a, [&](const auto& r) { componente_de(a, a.id(n), r); });
}
// Puts the reference's answer in the same text form as todas, so that the two lists can be
// compared directly, order included.
std::vector<std::string> literales(const literal::Almacen& l) {
  std::vector<std::string> r;
  for (const lista_nodos& c : literal::componentes(l)) r.push_back(texto(c));
  return r;
}

TEST(ListaComponentes, EnOrdenDeAparicion) {
  struct Caso {
    Pares arcos;
    std::vector<std::string> componentes;
  };
  // Each name is followed by one space in the expected text. In the last case the name "a "
  // therefore shows as two spaces before A, and the empty name as a single space.
  const std::vector<Caso> casos = {
      {{}, {}},
      {{{U"a", U"b"}}, {"a ", "b "}},
      {{{U"a", U"b"}, {U"b", U"a"}}, {"a b "}},
      {{{U"a", U"a"}, {U"a", U"b"}}, {"a ", "b "}},
      // a -> b -> c -> a, c -> {d e}, d -> e.
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"c", U"d"}, {U"c", U"e"}, {U"d", U"e"}},
       {"a b c ", "d ", "e "}},
      // Each by its first node, whatever the search closes first.
      {{{U"x", U"y"}, {U"y", U"z"}, {U"z", U"y"}}, {"x ", "y z "}},
      {{{U"c", U"d"}, {U"a", U"b"}, {U"b", U"a"}, {U"d", U"c"}}, {"c d ", "a b "}},
      {{{U"a", U"x"}, {U"b", U"a"}, {U"x", U"b"}, {U"q", U"x"}}, {"a x b ", "q "}},
      {{{U"p", U"a"}, {U"a", U"b"}, {U"b", U"a"}, {U"b", U"p"}}, {"p a b "}},
      // Names exactly as typed.
      {{{U"a", U"a "}, {U"a ", U"A"}, {U"A", U"a"}, {U"", U"a"}}, {"a a  A ", " "}},
  };
  // The loop must take each case by reference: the trace is its index, computed from its address
  // within the vector.
  for (const auto& caso : casos) {
    SCOPED_TRACE(&caso - casos.data());
    const auto a = almacen(caso.arcos);
    EXPECT_EQ(todas(a), caso.componentes);
    const auto l = almacen_literal(caso.arcos);
    EXPECT_EQ(literales(l), caso.componentes);
  }
  // Index 4 is the graph with the ring a, b, c; a case inserted before it would shift this choice.
  const auto a = almacen(casos[4].arcos);
  EXPECT_EQ(de(a, U"b"), std::vector<std::string>{"a b c "});
  EXPECT_EQ(de(a, U"e"), std::vector<std::string>{"e "});
  EXPECT_EQ(de(a, U"zz"), std::vector<std::string>{});
}

// All of them as the literal definition gives them, and each node's alone
// as the one among them that holds it.
TEST(ListaComponentes, ComoLaReferenciaEnGrafosAlAzar) {
  AzarPequeno azar(3202);
  for (int caso = 0; caso < 1500; ++caso) {
    const Pares pares = azar.grafo(8, 14);
    const auto a = almacen(pares);
    SCOPED_TRACE(caso);
    const std::vector<std::string> todos = todas(a);
    ASSERT_EQ(todos, literales(almacen_literal(pares)));
    // Gathers the nodes of all components; one left out or listed twice would make the total
    // differ from num_nodos().
    std::vector<int> c;
    cada_componente(a, [&](std::span<const int> nodos) {
      for (int v : nodos) {
        ASSERT_EQ(de(a, a.nombre(v)), std::vector<std::string>{texto(a, nodos)});
        c.push_back(v);
      }
    });
    EXPECT_EQ(c.size(), static_cast<std::size_t>(a.num_nodos()));
  }
}

// The pieces of reach sets: rings, chords, two rings through a node, dense
// bipartite parts, against the components' own numbers.
TEST(ListaComponentes, LasMismasPartesQueLosNumeros) {
  GrafoAzar azar(3203);
  for (int caso = 0; caso < 300; ++caso) {
    const AlmacenArcos a = GrafoAzar::cargar(azar.pares(12));
    const Componentes c = componentes(a);
    SCOPED_TRACE(caso);
    // primero starts at -1 so that a first component beginning with node 0 passes the strict
    // comparison. The count goes up before the assertions, since a failed ASSERT leaves only the
    // lambda.
    int respuestas = 0, primero = -1;
    cada_componente(a, [&](std::span<const int> nodos) {
      ++respuestas;
      ASSERT_GT(nodos.front(), primero);  // by their first nodes
      primero = nodos.front();
      for (std::size_t i = 0; i < nodos.size(); ++i)
        ASSERT_EQ(c.de[static_cast<std::size_t>(nodos[i])], c.de[static_cast<std::size_t>(nodos[0])]);
      ASSERT_TRUE(std::is_sorted(nodos.begin(), nodos.end()));
    });
    EXPECT_EQ(respuestas, c.cantidad);
  }
}

TEST(ListaComponentes, UnAnilloLargoSinRecursion) {
  const AlmacenArcos a = anillo(300000, true);
  // This todas hides the function of the same name; only sizes are kept, as the ring must come out
  // as a single component of 300,000 nodes.
  std::vector<std::size_t> todas, de_uno;
  con_pila_pequena([&] {
    cada_componente(a, [&](std::span<const int> c) { todas.push_back(c.size()); });
    componente_de(a, a.id_utf8("r7"), [&](std::span<const int> c) { de_uno.push_back(c.size()); });
  });
  // The braces make a vector of one element with the value 300000, not one of 300,000 elements.
  EXPECT_EQ(todas, std::vector<std::size_t>{300000});
  EXPECT_EQ(de_uno, std::vector<std::size_t>{300000});
}

// The callbacks drop the answers because only the count from llamadas_hasta_parar matters, and it
// must be above zero for both searches.
TEST(ListaComponentes, LaComprobacionLaPara) {
  const AlmacenArcos a = anillo(60000);
  EXPECT_GT(llamadas_hasta_parar([&](const Vigia& w) {
              cada_componente(
                  a, [](auto) {}, w);
            }),
            0);
  EXPECT_GT(llamadas_hasta_parar([&](const Vigia& w) {
              componente_de(
                  a, 0, [](auto) {}, w);
            }),
            0);
}

}  // namespace
}  // namespace senderos
