/*
 * Checks cycle detection at two levels. The first test asks existen_ciclos and the literal
 * reference about the same small graphs, each against a written answer. The second plays keys
 * through the whole program and compares what option 5 writes, and how it looks in its window.
 */
#include "cycles/ciclos.hpp"

#include <gtest/gtest.h>

#include "apoyo.hpp"
#include "oracle/literal.hpp"

namespace senderos {
namespace {

using namespace prueba;

TEST(Ciclos, ExistenCiclos) {
  // A repeated arc is no cycle, a loop is one, and a cycle counts even when the first node cannot
  // reach it. Names differ by case: A -> a -> b has none, though folding case would make its first
  // arc a loop.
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

TEST(Ciclos, Opcion5) {
  const std::string kCab = "Comprobar si existen ciclos en el grafo\n";
  auto si = consulta({{U"a", U"b"}, {U"b", U"a"}}, 5, {}, otras(3));
  EXPECT_EQ(si.estado, 0);
  // P starts with its own newline, so this message has no blank line after it; the negative one
  // below ends in a newline and does.
  EXPECT_EQ(ultimo_turno(si), kCab + "Se ha comprobado que existen ciclos" + P);
  auto no = consulta({{U"a", U"b"}}, 5, {}, otras(3));
  EXPECT_EQ(no.estado, 0);
  EXPECT_EQ(ultimo_turno(no), kCab + "Se ha comprobado que no existen ciclos\n" + P);
  // No keys are left for the pause, so the last view still shows the option window.
  auto pantalla = consulta({{U"a", U"b"}}, 5, {});
  EXPECT_EQ(
      ventana_opcion(pantalla.vistas.back()),
      (std::vector<std::string>{"Comprobar si existen ciclos en el grafo",
                                "Se ha comprobado que no existen ciclos", "", "Pulsa S para seguir", ""}));
  // Option 5 is chosen with no graph entered, so the store is empty and the answer is that of a
  // graph without cycles.
  auto antes_de_leer = ejecutar(elegir(5, Guion{}.car(U' ')).car(U'x'));
  EXPECT_EQ(antes_de_leer.estado, 0);
  EXPECT_EQ(ultimo_turno(antes_de_leer), kCab + "Se ha comprobado que no existen ciclos\n" + P);
}

}  // namespace
}  // namespace senderos
