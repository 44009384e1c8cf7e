/*
 * Pins down how degrees and distinct arcs are counted, and what option 7 writes as a result. The
 * first tests call the counting functions directly on small stored graphs, some with the literal
 * versions beside them; the later ones run the whole program with scripted keys and compare its
 * last turn or last view. A degree here is the number of distinct neighbours in either direction,
 * a node with a loop being its own neighbour, so repeated or opposite arcs add nothing to it.
 */
#include "cycles/dialogos/euleriano.hpp"

#include <gtest/gtest.h>

#include "apoyo.hpp"
#include "cycles/grados.hpp"
#include "oracle/literal.hpp"

namespace senderos {
namespace {

using namespace prueba;

// The leading space is part of this message, unlike the next one; the comparisons are exact, so it
// has to stay.
const std::string kImpar = " No existe ciclo euleriano, hay un vertice de grado impar";
const std::string kNoConexo = "No existe un ciclo euleriano, el grafo no es conexo";

TEST(Euleriano, Cuentas) {
  const Pares pares = {{U"a", U"b"}, {U"b", U"a"}, {U"a", U"b"}, {U"a", U"a"}, {U"c", U"a"}, {U"a", U"c"}};
  AlmacenArcos a = almacen(pares);
  ContadorGrados c(a);
  EXPECT_EQ(c.grado(a.id(U"a")), 3);  // b, itself, c
  EXPECT_EQ(c.grado(a.id(U"b")), 1);
  EXPECT_EQ(c.num_sucesores(a.id(U"a")), 3);
  EXPECT_EQ(c.num_sucesores(a.id(U"c")), 1);
  // Six arcs are stored but a b is there twice, which leaves 5: three successors of a, one of b
  // and one of c.
  EXPECT_EQ(numero_arcos(a), 5);
  EXPECT_EQ(primer_grado_impar(a), a.id(U"a"));
  auto l = almacen_literal(pares);
  EXPECT_EQ(literal::grado(l, U"a"), 3);
  // A name that is not in the graph has no successors; asking for it is not an error.
  EXPECT_EQ(literal::num_sucesores(l, U"q"), 0);
  EXPECT_EQ(literal::numero_arcos(l, {U"a", U"b", U"c"}), 5);
}

// Lists long enough to be counted through the markers, with repeats, a loop
// and neighbours in both directions, next to short ones.
TEST(Euleriano, CuentasDeListasLargas) {
  Pares pares;
  // Thirty arcs go to only twelve names, va to vl. The next loop sends nine back from va to vi,
  // already neighbours of h, so they must not raise its degree.
  for (int i = 0; i < 30; ++i) pares.push_back({U"h", U"v" + nodo(1, U'a' + i % 12)});
  for (int i = 0; i < 9; ++i) pares.push_back({U"v" + nodo(1, U'a' + i % 15), U"h"});
  pares.push_back({U"h", U"h"});
  pares.push_back({U"h", U"h"});
  for (int i = 0; i < 20; ++i) pares.push_back({U"w", U"h"});
  const AlmacenArcos a = almacen(pares);
  ContadorGrados c(a);
  // No count can be -1, so the checks below show that grado wrote through the pointer.
  long long sucesores = -1;
  EXPECT_EQ(c.grado(a.id(U"h"), &sucesores), 14);  // va .. vl, w and itself
  EXPECT_EQ(sucesores, 13);
  EXPECT_EQ(c.num_sucesores(a.id(U"h")), 13);
  EXPECT_EQ(c.grado(a.id(U"w"), &sucesores), 1);
  EXPECT_EQ(sucesores, 1);
  EXPECT_EQ(c.grado(a.id(U"va")), 1);
  auto l = almacen_literal(pares);
  for (const nodo n : {U"h", U"w", U"va", U"vl"}) {
    EXPECT_EQ(c.grado(a.id(n)), literal::grado(l, n));
    EXPECT_EQ(c.num_sucesores(a.id(n)), literal::num_sucesores(l, n));
  }
  long long distintos = -1;
  EXPECT_EQ(primer_grado_impar(a, {}, &distintos), a.id(U"va"));  // h has 14, va 1
  EXPECT_EQ(distintos, -1);                                       // left alone when some degree is odd
}

TEST(Euleriano, ArcosContadosConLosGrados) {
  const Pares pares = {{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"a", U"b"},
                       {U"a", U"d"}, {U"d", U"e"}, {U"e", U"a"}};
  const AlmacenArcos a = almacen(pares);
  long long distintos = -1;
  // Node a has four neighbours and the others two each, so no degree is odd and distintos gets
  // filled in: 6 for seven stored arcs, as a b is repeated.
  EXPECT_EQ(primer_grado_impar(a, {}, &distintos), AlmacenArcos::kNinguno);
  EXPECT_EQ(distintos, numero_arcos(a));
  EXPECT_EQ(distintos, 6);
}

struct Caso {
  Pares arcos;
  std::string esperado;  // what option 7 writes while every pause is answered with x
};

TEST(Euleriano, Opcion7) {
  const Pares triangulo = {{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}};
  // A lone loop gives degree 1, and so does a pair of opposite arcs, hence the odd-degree message
  // for both. With a b, a c, b c every degree is 2, so HAY CICLO is written, but no walk follows
  // and there is one pause instead of two.
  const std::vector<Caso> casos = {
      {{}, "lista de nodos :\nHAY CICLO\n" + kNoConexo + P},
      {{{U"a", U"b"}}, "lista de nodos :a b \n" + kImpar + P},
      {{{U"a", U"a"}}, "lista de nodos :a \n" + kImpar + P},
      {{{U"a", U"a"}, {U"a", U"a"}}, "lista de nodos :a \n" + kImpar + P},
      {{{U"a", U"b"}, {U"b", U"a"}}, "lista de nodos :a b \n" + kImpar + P},
      {triangulo, "lista de nodos :a b c \nHAY CICLO\na b c " + P + P},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"a", U"b"}},
       "lista de nodos :a b c \nHAY CICLO\na b c " + P + P},
      {{{U"a", U"b"}, {U"a", U"c"}, {U"b", U"c"}}, "lista de nodos :a b c \nHAY CICLO\n" + P},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"d", U"e"}, {U"e", U"f"}, {U"f", U"d"}},
       "lista de nodos :a b c d e f \n" + kNoConexo + P},
      {{{U"a", U"b"}, {U"c", U"b"}, {U"c", U"d"}, {U"a", U"d"}},
       "lista de nodos :a b c d \n" + kNoConexo + P},
      {{{U"a", U"b"}, {U"b", U"a"}, {U"c", U"d"}, {U"d", U"e"}, {U"c", U"q"}},
       "lista de nodos :a b c d e q \n" + kImpar + P},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"a", U"d"}, {U"d", U"e"}, {U"e", U"a"}},
       "lista de nodos :a b c d e \nHAY CICLO\na b c a b c " + P + P},
  };
  for (const auto& caso : casos) {
    for (bool alt : {false, true}) {
      // What is option 7 in the usual menu is number 2 in the alternate one; both must write the
      // same text.
      auto e = consulta(caso.arcos, alt ? 2 : 7, {}, otras(5), alt);
      EXPECT_EQ(e.estado, 0);
      EXPECT_EQ(ultimo_turno(e), caso.esperado);
    }
  }
}

TEST(Euleriano, Opcion7AntesDeLeerNingunGrafo) {
  auto e = ejecutar(elegir(7, Guion{}.car(U' ')).car(U'x'));
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(ultimo_turno(e), "lista de nodos :\nHAY CICLO\n" + kNoConexo + P);
  // No keys for the pause are passed here, and the last view is expected to show the prompt still
  // waiting.
  auto p = consulta({}, 7, {});
  EXPECT_EQ(
      ventana_opcion(p.vistas.back()),
      (std::vector<std::string>{"lista de nodos :", "HAY CICLO", kNoConexo, "Pulsa S para seguir", ""}));
}

TEST(Euleriano, ElMensajeEnLaLineaTrasLaLista) {
  auto e = consulta({{U"a", U"b"}}, 7, {});
  // The written list ends in a space that these window rows do not have, while the leading space
  // of kImpar does show.
  EXPECT_EQ(ventana_opcion(e.vistas.back()),
            (std::vector<std::string>{"lista de nodos :a b", kImpar, "Pulsa S para seguir", "", ""}));
}

}  // namespace
}  // namespace senderos
