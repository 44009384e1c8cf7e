/*
 * Checks existen_ciclos with a table of small graphs, with random graphs, and through option 5 of
 * the program's menu. The first two also run literal::existen_ciclos on the same arcs, so both
 * implementations must give the same answer. On random graphs a yes must also come with a cycle,
 * which es_un_ciclo verifies against the stored arcs.
 */
#include "cycles/ciclos.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "apoyo.hpp"
#include "oracle/literal.hpp"
#include "paths/respuestas.hpp"

namespace senderos {
namespace {

using namespace prueba;

TEST(Ciclos, ExistenCiclos) {
  // Arcs have a direction and names are exact: a b given twice is no cycle, nor is a b c with the
  // shortcut a c, while "A" and "a" are two nodes and the empty name is one too.
  const std::vector<std::pair<Pares, bool>> casos = {
      {{}, false},
      {{{U"a", U"b"}}, false},
      {{{U"a", U"a"}}, true},
      {{{U"a", U"b"}, {U"b", U"a"}}, true},
      {{{U"a", U"b"}, {U"a", U"b"}}, false},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}}, true},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"a", U"c"}}, false},
      {{{U"A", U"a"}, {U"a", U"A"}}, true},
      {{{U"A", U"a"}, {U"a", U"b"}}, false},
      {{{U"a1", U"a2"}, {U"a2", U"a3"}, {U"a3", U"a4"}, {U"b", U"c"}, {U"c", U"b"}}, true},
      {{{U"a", U"b"}, {U"c", U"d"}, {U"d", U"c"}}, true},
      {{{U"x", U""}, {U"", U"x"}}, true},
  };
  for (const auto& [pares, hay] : casos) {
    EXPECT_EQ(existen_ciclos(almacen(pares)), hay);
    EXPECT_EQ(literal::existen_ciclos(almacen_literal(pares)), hay);
  }
}

// A closed walk along stored arcs that passes no node twice but its first.
void es_un_ciclo(const AlmacenArcos& a, const std::vector<int>& ciclo) {
  // The first node is repeated at the end, so the shortest cycle, a loop, has two entries.
  // Stopping here also keeps front() and end() - 1 off an empty vector.
  ASSERT_GE(ciclo.size(), 2U);
  EXPECT_EQ(ciclo.front(), ciclo.back());
  std::vector<int> vistos(ciclo.begin(), ciclo.end() - 1);
  std::sort(vistos.begin(), vistos.end());
  EXPECT_EQ(std::adjacent_find(vistos.begin(), vistos.end()), vistos.end());
  // The repeated last node makes this loop check the closing arc as well.
  for (std::size_t i = 1; i < ciclo.size(); ++i) {
    const auto sal = a.sucesores_de(ciclo[i - 1]);
    EXPECT_NE(std::find(sal.begin(), sal.end(), ciclo[i]), sal.end()) << i;
  }
}

// The cycle the search found, with its yes: on random graphs, one whenever
// the reference says there is any.
TEST(Ciclos, ElCicloQueEncuentra) {
  AzarPequeno azar(71);
  int con_ciclo = 0;
  for (int caso = 0; caso < 3000; ++caso) {
    const Pares pares = azar.grafo(8, azar.entre(1, 12));
    const AlmacenArcos a = almacen(pares);
    std::vector<int> ciclo;
    const bool hay = existen_ciclos(a, {}, &ciclo);
    ASSERT_EQ(hay, literal::existen_ciclos(almacen_literal(pares))) << caso;
    if (!hay) continue;
    ++con_ciclo;
    SCOPED_TRACE(caso);
    es_un_ciclo(a, ciclo);
  }
  // Without enough cyclic graphs, the checks above would pass having verified little.
  EXPECT_GT(con_ciclo, 1000);
  // A loop is a cycle of one node.
  const AlmacenArcos lazo = almacen({{U"a", U"b"}, {U"b", U"b"}});
  std::vector<int> ciclo;
  ASSERT_TRUE(existen_ciclos(lazo, {}, &ciclo));
  EXPECT_EQ(ciclo, (std::vector<int>{lazo.id(U"b"), lazo.id(U"b")}));
}

TEST(Ciclos, Opcion5) {
  const std::string kCab = "Comprobar si existen ciclos en el grafo\n";
  auto si = consulta({{U"a", U"b"}, {U"b", U"a"}}, 5, {}, otras(3));
  EXPECT_EQ(si.estado, 0);
  // The comparison is exact: this answer has no line break before P, the negative one does.
  EXPECT_EQ(ultimo_turno(si), kCab + "Se ha comprobado que existen ciclos" + P);
  auto no = consulta({{U"a", U"b"}}, 5, {}, otras(3));
  EXPECT_EQ(no.estado, 0);
  EXPECT_EQ(ultimo_turno(no), kCab + "Se ha comprobado que no existen ciclos\n" + P);
  auto pantalla = consulta({{U"a", U"b"}}, 5, {});
  EXPECT_EQ(
      ventana_opcion(pantalla.vistas.back()),
      (std::vector<std::string>{"Comprobar si existen ciclos en el grafo",
                                "Se ha comprobado que no existen ciclos", "", "Pulsa S para seguir", ""}));
  // No arcs are given here, and the answer is that of a graph without cycles.
  auto antes_de_leer = ejecutar(elegir(5, Guion{}.car(U' ')).car(U'x'));
  EXPECT_EQ(antes_de_leer.estado, 0);
  EXPECT_EQ(ultimo_turno(antes_de_leer), kCab + "Se ha comprobado que no existen ciclos\n" + P);
}

}  // namespace
}  // namespace senderos
