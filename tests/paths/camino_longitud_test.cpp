/*
 * Checks the search for walks of exactly N arcs, in which nodes and arcs may repeat. A table of
 * small graphs holds the walks that both the indexed store and the literal one must give, in the
 * same order. The search is then driven through a scripted dialogue, whose last turn is compared
 * as text. The last test asks two Alcance objects, one with a tiny memory budget, the same
 * questions and wants equal answers.
 */
#include "paths/dialogos/camino_longitud.hpp"

#include <gtest/gtest.h>

#include "apoyo.hpp"
#include "oracle/literal.hpp"
#include "paths/alcance.hpp"

namespace senderos {
namespace {

using namespace prueba;

// The expected walks leave out the end node, so N arcs are listed as N names: a to b by one arc is
// "a ".
struct Caso {
  Pares arcos;
  nodo inicio, fin;
  int longitud;
  std::vector<std::string> paseos;
};

// Lengths of zero or less give nothing, even for a node with a loop. A repeated arc multiplies the
// walks except as the last step: a-b twice and then b-c gives "a b " twice, but a-b and then b-c
// twice gives it once. Two rounds of three arcs from a make 2 * 2 = 4 walks of length 6.
TEST(CaminoLongitud, PaseosYSuOrden) {
  const Pares cadena = {{U"a", U"b"}, {U"b", U"c"}, {U"c", U"d"}};
  const std::vector<Caso> casos = {
      {{{U"a", U"a"}}, U"a", U"a", 0, {}},
      {{{U"a", U"a"}}, U"a", U"a", -3, {}},
      {{{U"a", U"b"}}, U"a", U"b", 1, {"a "}},
      {cadena, U"a", U"d", 3, {"a b c "}},
      {cadena, U"a", U"d", 2, {}},
      {cadena, U"a", U"d", 4, {}},
      {{{U"a", U"b"}, {U"b", U"a"}}, U"a", U"b", 3, {"a b a "}},
      {{{U"a", U"b"}, {U"b", U"a"}}, U"a", U"b", 2, {}},
      {{{U"a", U"b"}, {U"a", U"c"}, {U"c", U"d"}}, U"a", U"d", 2, {"a c "}},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"b", U"x"}, {U"c", U"d"}, {U"x", U"d"}},
       U"a",
       U"d",
       3,
       {"a b c ", "a b x "}},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"b", U"c"}}, U"a", U"c", 2, {"a b "}},
      {{{U"a", U"b"}, {U"a", U"b"}, {U"b", U"c"}}, U"a", U"c", 2, {"a b ", "a b "}},
      {cadena, U"q", U"d", 1, {}},
      {cadena, U"a", U"q", 1, {}},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"a", U"d"}, {U"d", U"e"}, {U"e", U"a"}},
       U"a",
       U"a",
       6,
       {"a b c a b c ", "a b c a d e ", "a d e a b c ", "a d e a d e "}},
  };
  for (const auto& caso : casos) {
    auto a = almacen(caso.arcos);
    EXPECT_EQ(paseos(a, caso.inicio, caso.fin, caso.longitud), caso.paseos) << caso.longitud;
    EXPECT_EQ(paseos(almacen_literal(caso.arcos), caso.inicio, caso.fin, caso.longitud), caso.paseos)
        << caso.longitud;
  }
}

TEST(CaminoLongitud, PaseoMasLargoSinRecursion) {
  // The only way to c is round a-b and out from b, which gives one walk for each even length from
  // 2 up. The last name is b because c is left out.
  auto a = almacen({{U"a", U"b"}, {U"b", U"a"}, {U"b", U"c"}});
  std::vector<std::vector<int>> r;
  senderos::paseos(a, a.id(U"a"), a.id(U"c"), 32766,
                   [&](std::span<const int> p) { r.emplace_back(p.begin(), p.end()); });
  ASSERT_EQ(r.size(), 1U);
  ASSERT_EQ(r[0].size(), 32766U);
  EXPECT_EQ(a.nombre(r[0].back()), U"b");
  EXPECT_TRUE(paseos(a, U"a", U"c", 32767).empty());  // even lengths only
}

const std::string kCabecera = "Busqueda de un camino de longitud N\n¿ Longitud del camino (Numero de ejes)?";
const std::string kNodos = "¿ Nodos origen y final?\n";
const std::string kNo = "\fNo existe este camino" + P;

// The message that there is no path also closes a search that found walks. "uno" and 99999 end the
// turn before the nodes are asked for, while 0 and -1 still ask. An entry left with escape is not
// in the expected text.
TEST(CaminoLongitud, Opcion6RespuestaARespuesta) {
  const Pares dos = {{U"a", U"b"}, {U"b", U"c"}, {U"b", U"x"}, {U"c", U"d"}, {U"x", U"d"}};
  struct Entrada {
    Guion teclas;
    std::string esperado;
  };
  const std::vector<Entrada> casos = {
      {Guion{}.linea(U"3").linea(U"a").linea(U"d"),
       kCabecera + "3\n" + kNodos + "a\nd\nEl camino es:\na b c " + P + "a b x " + P + kNo},
      {Guion{}.linea(U" 2 ").linea(U"a").linea(U"d"),
       kCabecera + " 2 \n" + kNodos + "a\nd\nEl camino es:\n" + kNo},
      {Guion{}.linea(U"0").linea(U"a").linea(U"a"),
       kCabecera + "0\n" + kNodos + "a\na\nEl camino es:\n" + kNo},
      {Guion{}.linea(U"-1").linea(U"a").linea(U"b"),
       kCabecera + "-1\n" + kNodos + "a\nb\nEl camino es:\n" + kNo},
      {Guion{}.linea(U"uno"), kCabecera + "uno\n" + kNo},
      {Guion{}.linea(U"99999"), kCabecera + "99999\n" + kNo},
      {Guion{}.texto(U"3").esc(), kCabecera + kNo},
      {Guion{}.linea(U"3").texto(U"a").esc(), kCabecera + "3\n" + kNodos + kNo},
      {Guion{}.linea(U"3").linea(U"a").esc(), kCabecera + "3\n" + kNodos + "a\n" + kNo},
  };
  for (const auto& caso : casos) {
    Guion g = caso.teclas;
    const Guion mas = otras(10);
    g.teclas.insert(g.teclas.end(), mas.teclas.begin(), mas.teclas.end());
    auto e = consulta(dos, 6, {}, g);
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(ultimo_turno(e), caso.esperado);
  }
}

TEST(CaminoLongitud, Opcion6LimpiaLaVentanaAntesDelMensaje) {
  auto e = consulta({{U"a", U"b"}}, 6, {U"uno"});
  EXPECT_EQ(ventana_opcion(e.vistas.back()),
            (std::vector<std::string>{"No existe este camino", "Pulsa S para seguir", "", "", ""}));
}

TEST(CaminoLongitud, Opcion6EnSenderos2) {
  auto e = consulta({{U"a", U"b"}}, 7, {U"1", U"a", U"b"}, otras(3), true);
  EXPECT_EQ(ultimo_turno(e), kCabecera + "1\n" + kNodos + "a\nb\nEl camino es:\na " + P + kNo);
}

}  // namespace
}  // namespace senderos

namespace senderos {
namespace {

// Past the memory budget the sets are recomputed a block at a time; they
// must be the same sets.
TEST(Alcance, SinMemoriaLosMismosConjuntos) {
  // A ring of 7 nodes and one of 11, joined: a period of 77 steps before
  // anything repeats.
  AlmacenArcos a;
  auto n = [](int i) { return U"n" + de_utf8(std::to_string(i)); };
  for (int i = 0; i < 7; ++i) a.guardar_arco(n(i), n((i + 1) % 7));
  for (int i = 0; i < 11; ++i) a.guardar_arco(n(100 + i), n(100 + (i + 1) % 11));
  // These two arcs tie the rings both ways and add a third cycle through n3, of 1 + 5 + 1 + 4 = 11
  // arcs.
  a.guardar_arco(n(0), n(100));
  a.guardar_arco(n(105), n(3));
  a.indexar();
  int fin = a.id(n(3));
  Alcance::Opciones conjuntos;
  conjuntos.motor = Alcance::Motor::conjuntos;
  Alcance amplio(a, fin, 1000, conjuntos);
  // Set after amplio is built, so that only estrecho starts with the small budget.
  conjuntos.presupuesto = 64;  // a few sets only
  Alcance estrecho(a, fin, 1000, conjuntos);
  // Jumps back and forth ask for the sets out of order, both ends included; the loop after it
  // walks steadily down from 600.
  for (long long j : {0LL, 1LL, 5LL, 200LL, 199LL, 3LL, 1000LL, 130LL, 129LL, 128LL, 127LL, 999LL})
    for (int v = 0; v < a.num_nodos(); ++v) ASSERT_EQ(estrecho.contiene(j, v), amplio.contiene(j, v)) << j;
  for (long long j = 600; j >= 0; --j)
    for (int v = 0; v < a.num_nodos(); ++v) ASSERT_EQ(estrecho.contiene(j, v), amplio.contiene(j, v)) << j;
}

}  // namespace
}  // namespace senderos
