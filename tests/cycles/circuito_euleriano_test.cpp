#include "cycles/circuito_euleriano.hpp"

#include <gtest/gtest.h>

#include "oracle/recorridos.hpp"
#include "paths/respuestas.hpp"

namespace senderos {
namespace {

using namespace prueba;
using Motivo = RecorridoEuleriano::Motivo;

// The walk as text, or the reason: "grados NODO ENTRADA SALIDA [OTRO]",
// "desconexo", "vacio".
std::string resultado(const AlmacenArcos& a, const RecorridoEuleriano& r) {
  switch (r.motivo) {
    case Motivo::ninguno: return texto(a, r.nodos);
    case Motivo::grados:
      return "grados " + std::string(a.texto(r.nodo)) + " " + std::to_string(r.entrada) + " " +
             std::to_string(r.salida) +
             (r.otro == AlmacenArcos::kNinguno ? "" : " " + std::string(a.texto(r.otro)));
    case Motivo::desconexo: return "desconexo";
    case Motivo::vacio: return "vacio";
  }
  return "?";
}

TEST(CircuitoEuleriano, CadaArcoUnaVezEnElOrdenDeHierholzer) {
  struct Caso {
    Pares arcos;
    std::string circuito, camino;
  };
  const Pares dos_triangulos = {{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"},
                                {U"a", U"d"}, {U"d", U"e"}, {U"e", U"a"}};
  const std::vector<Caso> casos = {
      {{}, "vacio", "vacio"},
      {dos_triangulos, "a b c a d e a ", "a b c a d e a "},
      {{{U"a", U"a"}}, "a a ", "a a "},
      {{{U"a", U"b"}, {U"b", U"a"}, {U"a", U"b"}, {U"b", U"a"}}, "a b a b a ", "a b a b a "},
      // The detour is spliced in at the latest node that still has arcs:
      // a b a first, then from b the loop and b c b.
      {{{U"a", U"b"}, {U"b", U"a"}, {U"b", U"b"}, {U"b", U"c"}, {U"c", U"b"}},
       "a b b c b a ",
       "a b b c b a "},
      {{{U"a", U"b"}}, "grados a 0 1", "a b "},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"c", U"d"}}, "grados c 1 2", "c a b c d "},
      {{{U"b", U"c"}, {U"a", U"b"}, {U"c", U"a"}, {U"c", U"a"}}, "grados c 1 2", "c a b c a "},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"b", U"d"}, {U"d", U"b"}},
       "a b d b c a ",
       "a b d b c a "},
      // Balanced in two separate parts: the walk from node 0 leaves some arcs.
      {{{U"a", U"b"}, {U"b", U"a"}, {U"c", U"d"}, {U"d", U"c"}}, "desconexo", "desconexo"},
      {{{U"a", U"a"}, {U"b", U"b"}}, "desconexo", "desconexo"},
      {{{U"a", U"b"}, {U"c", U"c"}}, "grados a 0 1", "desconexo"},
      // Two nodes with one arc more out than in; one with two more.
      {{{U"a", U"b"}, {U"c", U"d"}}, "grados a 0 1", "grados c 0 1 a"},
      {{{U"b", U"a"}, {U"c", U"a"}}, "grados b 0 1", "grados a 2 0"},
      {{{U"a", U"b"}, {U"a", U"c"}}, "grados a 0 2", "grados a 0 2"},
      // Names exactly as typed.
      {{{U"a", U"a "}, {U"a ", U"a"}}, "a a  a ", "a a  a "},
      {{{U"a", U"A"}, {U"a", U"a"}}, "grados a 1 2", "a a A "},
  };
  for (const auto& caso : casos) {
    const auto a = almacen(caso.arcos);
    const auto n = &caso - casos.data();
    EXPECT_EQ(resultado(a, circuito_euleriano(a)), caso.circuito) << "case " << n;
    EXPECT_EQ(resultado(a, camino_euleriano(a)), caso.camino) << "case " << n;
  }
}

// Against the exhaustive search of every order of the arcs: a walk when
// there is one, valid, from the right node; otherwise the first node whose
// counts rule it out, or the arcs apart.
TEST(CircuitoEuleriano, ComoLaReferenciaEnGrafosAlAzar) {
  AzarPequeno azar(4411);
  int con_circuito = 0, con_camino = 0;
  for (int caso = 0; caso < 4000; ++caso) {
    const Pares pares = azar.grafo(caso % 2 ? 3 : 6, 9);
    const auto a = almacen(pares);
    const auto l = almacen_literal(pares);
    const lista_nodos nodos = l.nodos_del_grafo();
    for (bool cerrado : {true, false}) {
      SCOPED_TRACE(::testing::Message() << caso << (cerrado ? " cerrado" : " abierto"));
      const RecorridoEuleriano r = cerrado ? circuito_euleriano(a) : camino_euleriano(a);
      if (nodos.empty()) {
        ASSERT_EQ(r.motivo, Motivo::vacio);
        continue;
      }
      // The first node that cannot be in such a walk, by its counts.
      int sale = -1, entra = -1, primero = -1;
      for (int i = 0; i < static_cast<int>(nodos.size()) && primero < 0; ++i) {
        const long long d = literal::salida(l, nodos[i]) - literal::entrada(l, nodos[i]);
        if (d == 0) continue;
        if (cerrado || (d == 1 && sale < 0))
          (cerrado ? primero : sale) = i;
        else if (d == -1 && entra < 0)
          entra = i;
        else
          primero = i;
      }
      if (literal::hay_recorrido(l, cerrado)) {
        ASSERT_EQ(r.motivo, Motivo::ninguno);
        lista_nodos paseo;
        for (int v : r.nodos) paseo.push_back(a.nombre(v));
        ASSERT_TRUE(literal::usa_cada_arco_una_vez(l, paseo));
        ASSERT_EQ(paseo.front(), nodos[static_cast<std::size_t>(sale < 0 ? 0 : sale)]);
        if (cerrado) {
          ASSERT_EQ(paseo.back(), paseo.front());
        }
        (cerrado ? con_circuito : con_camino)++;
      } else if (primero >= 0) {
        ASSERT_EQ(r.motivo, Motivo::grados);
        ASSERT_EQ(r.nodo, a.id(nodos[static_cast<std::size_t>(primero)]));
        ASSERT_EQ(static_cast<long long>(r.entrada),
                  literal::entrada(l, nodos[static_cast<std::size_t>(primero)]));
        ASSERT_EQ(static_cast<long long>(r.salida),
                  literal::salida(l, nodos[static_cast<std::size_t>(primero)]));
      } else {
        ASSERT_EQ(r.motivo, Motivo::desconexo);
      }
    }
  }
  // Both kinds of answer came up often.
  EXPECT_GT(con_circuito, 300);
  EXPECT_GT(con_camino, 600);
}

TEST(CircuitoEuleriano, LaComprobacionLaPara) {
  // A ring of 40000 arcs.
  AlmacenArcos a;
  for (int i = 0; i < 40000; ++i)
    a.guardar_arco_utf8("n" + std::to_string(i), "n" + std::to_string((i + 1) % 40000));
  a.indexar();
  for (bool cerrado : {true, false}) {
    int llamadas = 0;
    const auto r =
        cerrado ? circuito_euleriano(a, [&] { ++llamadas; }) : camino_euleriano(a, [&] { ++llamadas; });
    EXPECT_EQ(r.nodos.size(), 40001U);
    EXPECT_GE(llamadas, 4);
    struct Alto {};
    EXPECT_THROW(
        cerrado ? circuito_euleriano(a, [] { throw Alto{}; }) : camino_euleriano(a, [] { throw Alto{}; }),
        Alto);
  }
}

}  // namespace
}  // namespace senderos
