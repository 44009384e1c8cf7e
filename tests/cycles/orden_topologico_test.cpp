#include "cycles/orden_topologico.hpp"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "cycles/conjunto_bits.hpp"
#include "oracle/dependencias.hpp"
#include "paths/respuestas.hpp"
#include "pila_pequena.hpp"

namespace senderos {
namespace {

using namespace prueba;

// Against a std::set, at sizes on both sides of each level's word.
TEST(ConjuntoBits, ElMenorComoUnSet) {
  std::mt19937 azar(3204);
  for (std::size_t n : {0U, 1U, 2U, 63U, 64U, 65U, 4095U, 4096U, 4097U, 262145U}) {
    SCOPED_TRACE(n);
    ConjuntoBits c(n);
    std::set<std::size_t> s;
    EXPECT_TRUE(c.vacio());
    if (n == 0) continue;
    for (int paso = 0; paso < 20000; ++paso) {
      if (s.empty() || azar() % 3 != 0) {
        // Now and then the largest or one already there.
        const std::size_t x = azar() % 7 == 0                 ? n - 1
                              : azar() % 5 == 0 && !s.empty() ? *s.begin()
                                                              : azar() % n;
        c.insertar(x);
        s.insert(x);
      } else {
        ASSERT_EQ(c.sacar_menor(), *s.begin());
        s.erase(s.begin());
      }
      ASSERT_EQ(c.vacio(), s.empty());
    }
    while (!s.empty()) {
      ASSERT_EQ(c.sacar_menor(), *s.begin());
      s.erase(s.begin());
    }
    EXPECT_TRUE(c.vacio());
  }
}

struct Texto {
  std::string orden, ciclo;
  bool operator==(const Texto&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Texto& t) {
  return o << "[" << t.orden << "|" << t.ciclo << "]";
}

Texto ordenar(const AlmacenArcos& a) {
  const OrdenTopologico o = orden_topologico(a);
  return {texto(a, o.orden), texto(a, o.ciclo)};
}
Texto ordenar(const literal::Almacen& a) {
  const literal::Orden o = literal::orden_topologico(a);
  return {texto(o.orden), texto(o.ciclo)};
}

TEST(OrdenTopologico, ElPrimeroLibreOUnCiclo) {
  struct Caso {
    Pares arcos;
    Texto esperado;
  };
  const std::vector<Caso> casos = {
      {{}, {"", ""}},
      {{{U"a", U"b"}}, {"a b ", ""}},
      // The node list when it is already an order.
      {{{U"a", U"b"}, {U"a", U"c"}, {U"b", U"d"}, {U"c", U"d"}}, {"a b c d ", ""}},
      // Of the free nodes, the one that appeared first.
      {{{U"a", U"b"}, {U"b", U"c"}, {U"a", U"c"}, {U"d", U"c"}}, {"a b d c ", ""}},
      {{{U"b", U"c"}, {U"a", U"b"}}, {"a b c ", ""}},
      {{{U"a", U"c"}, {U"b", U"c"}, {U"d", U"b"}}, {"a d b c ", ""}},
      {{{U"z", U"y"}, {U"y", U"x"}, {U"w", U"x"}, {U"v", U"w"}}, {"z y v w x ", ""}},
      // Repeated arcs wait for their node once.
      {{{U"a", U"b"}, {U"a", U"b"}, {U"c", U"a"}}, {"c a b ", ""}},
      // A loop is a cycle of one node.
      {{{U"a", U"a"}}, {"", "a "}},
      {{{U"a", U"b"}, {U"b", U"b"}}, {"", "b "}},
      // Back from the first node left, along the first arc in from one left.
      {{{U"x", U"a"}, {U"a", U"b"}, {U"b", U"a"}}, {"", "a b "}},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"c", U"b"}}, {"", "a b c "}},
      {{{U"c", U"b"}, {U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}}, {"", "c b "}},
      {{{U"p", U"q"}, {U"q", U"r"}, {U"r", U"s"}, {U"s", U"q"}, {U"q", U"q"}}, {"", "q r s "}},
      // Names exactly as typed.
      {{{U"a ", U"a"}, {U"", U"a "}}, {" a  a ", ""}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(&caso - casos.data());
    EXPECT_EQ(ordenar(almacen(caso.arcos)), caso.esperado);
    EXPECT_EQ(ordenar(almacen_literal(caso.arcos)), caso.esperado);
  }
}

// Exactly as the literal definition; an order keeps every arc forwards, and
// there is one exactly when the graph has no cycle.
TEST(OrdenTopologico, ComoLaReferenciaEnGrafosAlAzar) {
  AzarPequeno azar(3205);
  for (int caso = 0; caso < 3000; ++caso) {
    Pares pares = azar.grafo(8, 12);
    // Half of them without cycles: arcs only from earlier names to later ones.
    if (caso % 2) std::erase_if(pares, [](const auto& p) { return !(p.first < p.second); });
    const auto a = almacen(pares);
    const auto l = almacen_literal(pares);
    SCOPED_TRACE(caso);
    ASSERT_EQ(ordenar(a), ordenar(l));
    const OrdenTopologico o = orden_topologico(a);
    ASSERT_EQ(o.orden.empty() && a.num_nodos() > 0, literal::existen_ciclos(l));
    std::vector<int> lugar(static_cast<std::size_t>(a.num_nodos()), -1);
    for (std::size_t i = 0; i < o.orden.size(); ++i)
      lugar[static_cast<std::size_t>(o.orden[i])] = static_cast<int>(i);
    for (const auto& x : a.arcos()) {
      if (o.orden.empty()) break;
      ASSERT_LT(lugar[static_cast<std::size_t>(x.desde)], lugar[static_cast<std::size_t>(x.hasta)]);
    }
    // The cycle's arcs are the graph's.
    for (std::size_t i = 0; i < o.ciclo.size(); ++i) {
      const int u = o.ciclo[i], w = o.ciclo[(i + 1) % o.ciclo.size()];
      const auto s = a.sucesores_de(u);
      ASSERT_NE(std::find(s.begin(), s.end(), w), s.end());
    }
  }
}

TEST(OrdenTopologico, LargoSinRecursion) {
  // A chain of 300000 arcs stored from its end; then closed into a ring.
  AlmacenArcos cadena;
  for (int i = 300000; i > 0; --i)
    cadena.guardar_arco_utf8("n" + std::to_string(i - 1), "n" + std::to_string(i));
  cadena.indexar();
  const AlmacenArcos a = anillo(300000, true);
  OrdenTopologico orden, ciclo;
  con_pila_pequena([&] {
    orden = orden_topologico(cadena);
    ciclo = orden_topologico(a);
  });
  ASSERT_EQ(orden.orden.size(), 300001U);
  EXPECT_EQ(cadena.texto(orden.orden.front()), "n0");
  EXPECT_EQ(cadena.texto(orden.orden.back()), "n300000");
  EXPECT_TRUE(std::is_sorted(orden.orden.begin(), orden.orden.end(), [&](int x, int y) {
    return std::stoi(std::string(cadena.texto(x).substr(1))) <
           std::stoi(std::string(cadena.texto(y).substr(1)));
  }));
  EXPECT_TRUE(ciclo.orden.empty());
  ASSERT_EQ(ciclo.ciclo.size(), 300000U);
  EXPECT_EQ(a.texto(ciclo.ciclo.front()), a.texto(0));
}

TEST(OrdenTopologico, LaComprobacionLaPara) {
  const AlmacenArcos a = anillo(60000);
  EXPECT_GT(llamadas_hasta_parar([&](const Vigia& w) { orden_topologico(a, w); }), 0);
  AlmacenArcos cadena;
  for (int i = 0; i < 60000; ++i)
    cadena.guardar_arco_utf8("n" + std::to_string(i), "n" + std::to_string(i + 1));
  cadena.indexar();
  EXPECT_GT(llamadas_hasta_parar([&](const Vigia& w) { orden_topologico(cadena, w); }), 0);
}

}  // namespace
}  // namespace senderos
