/*
 * Runs options 2, 3 and 4 from typed keys and checks what they write, answer by answer. Each test
 * hands consulta a graph, an option, the node names to type and the keys that follow, then looks
 * at the run it returns: its status, the text of the last turn, or the rows of the option window.
 * In these tests status 0 is a run that ended by itself, and 1 one whose keys ran out in the menu.
 */
#include <gtest/gtest.h>

#include "apoyo.hpp"

namespace senderos {
namespace {

using namespace prueba;

const std::string kDos = "Modulo de busqueda de un camino entre dos nodos\nIntroduce los dos nodos\n";
const std::string kMostrar = "Modulo de busqueda de un camino entre 2 nodos\nIntroduce los dos nodos\n";
const std::string kCiclo =
    "Modulo de busqueda de un ciclo \nIntroduce el nodo por el que debe pasar el ciclo\n";
const std::string kSi = "Si existe el camino buscado \n";
const std::string kEs = "El camino es:\n";

struct Caso {
  Pares arcos;
  int opcion;
  std::vector<std::u32string> nodos;
  std::string esperado;  // what the turn writes while every pause is answered with x
};

// A repeated arc counts as another answer: a -> b stored twice makes option 2 say yes twice.
// Options 3 and 4 write the whole list once for each path in it, so the paths a c and a b c give
// two rounds of the same two lines. They also end with one P more than option 2, even when there
// is no path.
TEST(OpcionesCamino, RespuestaARespuestaHastaElFinal) {
  const Pares abc = {{U"a", U"b"}, {U"b", U"c"}};
  const std::vector<Caso> casos = {
      {abc, 2, {U"a", U"c"}, kDos + "a\nc\n\f" + kSi + P},
      {abc, 2, {U"c", U"a"}, kDos + "c\na\n\fNo existe ningun camino\n" + P},
      {{{U"a", U"b"}, {U"a", U"b"}}, 2, {U"a", U"b"}, kDos + "a\nb\n\f" + kSi + P + kSi + P},
      {abc, 3, {U"a", U"c"}, kMostrar + "a\nc\n\f" + kSi + kEs + "a b c " + P + P},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"a", U"c"}},
       3,
       {U"a", U"c"},
       kMostrar + "a\nc\n\f" + kSi + kEs + "a c " + P + "a b c " + P + kSi + kEs + "a c " + P + "a b c " + P +
           P},
      {{{U"a", U"b"}, {U"b", U"a"}, {U"a", U"c"}, {U"c", U"d"}},
       3,
       {U"a", U"d"},
       kMostrar + "a\nd\n\f" + kSi + kEs + "a b a c d " + P + P},
      {{}, 3, {U"a", U"b"}, kMostrar + "a\nb\n\fNo existe ningun camino\n" + P + P},
      {{{U"n", U"n"}},
       4,
       {U"n"},
       kCiclo + "n\n\f" + kSi + kEs + "n n " + P + "n n n " + P + kSi + kEs + "n n " + P + "n n n " + P + P},
      {{{U"a", U"b"}, {U"b", U"a"}}, 4, {U"a"}, kCiclo + "a\n\f" + kSi + kEs + "a b a " + P + P},
      {abc, 4, {U"a"}, kCiclo + "a\n\fNo existe ningun camino\n" + P + P},
      {{{U"a", U"b"}, {U"b", U"a"}}, 3, {U"a", U"a"}, kMostrar + "a\na\n\f" + kSi + kEs + "a b a " + P + P},
      {{{U"x", U""}}, 3, {U"", U"x"}, kMostrar + "\nx\n\fNo existe ningun camino\n" + P + P},
      {{{U"x", U""}}, 3, {U"x", U""}, kMostrar + "x\n\n\f" + kSi + kEs + "x  " + P + P},
  };
  for (const auto& caso : casos) {
    // The longest rows hold P five times, so twenty further answers are more than enough to reach
    // the end.
    auto e = consulta(caso.arcos, caso.opcion, caso.nodos, otras(20));
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(ultimo_turno(e), caso.esperado) << caso.opcion;
  }
}

TEST(OpcionesCamino, PantallaDeLaOpcion3) {
  auto e = consulta({{U"a", U"b"}, {U"b", U"c"}}, 3, {U"a", U"c"});
  auto l = ventana_opcion(e.vistas.back());
  EXPECT_EQ(l, (std::vector<std::string>{"Si existe el camino buscado", "El camino es:", "a b c",
                                         "Pulsa S para seguir", ""}));
  // Option 2 leaves an empty row above the prompt because its only line already ended in a
  // newline, while the path of option 3 did not.
  auto e2 = consulta({{U"a", U"b"}, {U"b", U"c"}}, 2, {U"a", U"c"});
  EXPECT_EQ(ventana_opcion(e2.vistas.back()),
            (std::vector<std::string>{"Si existe el camino buscado", "", "Pulsa S para seguir", "", ""}));
}

TEST(OpcionesCamino, EseCierraLaVentanaYVuelveAlMenu) {
  auto e = consulta({{U"a", U"b"}}, 3, {U"a", U"b"}, Guion{}.car(U's'));
  EXPECT_EQ(e.estado, 1);  // back in the menu when the keys ran out
  EXPECT_EQ(e.pantalla.en(4, 2).caracter, U' ');
  EXPECT_EQ(e.pantalla.en(8, 20).caracter, U'┌');
  // The no-path pause of option 2 also goes back to the menu on s.
  auto e2 = consulta({{U"a", U"b"}}, 2, {U"b", U"a"}, Guion{}.car(U's'));
  EXPECT_EQ(e2.estado, 1);
  EXPECT_EQ(e2.pantalla.en(8, 20).caracter, U'┌');
}

TEST(OpcionesCamino, EscAlTeclearUnNodoTermina) {
  for (int opcion : {2, 3, 4}) {
    // The s after Esc tells the two outcomes apart: had Esc only gone back to the menu, the keys
    // would run out there and the status would be 1.
    auto e = consulta({{U"a", U"b"}}, opcion, {}, Guion{}.texto(U"a").esc().car(U's'));
    EXPECT_EQ(e.estado, 0) << opcion;
  }
  auto e = consulta({{U"a", U"b"}}, 3, {U"a"}, Guion{}.esc().car(U's'));
  EXPECT_EQ(e.estado, 0);
}

TEST(OpcionesCamino, UnaLineaLargaSigueDebajoYLaVentanaDesplaza) {
  Pares cadena;
  for (int i = 0; i < 30; ++i)
    cadena.push_back({U"nodo" + de_utf8(std::to_string(i)), U"nodo" + de_utf8(std::to_string(i + 1))});
  auto e = consulta(cadena, 3, {U"nodo0", U"nodo30"});
  auto l = ventana_opcion(e.vistas.back());
  std::string linea;
  // Ten names of 6 characters with their blank and twenty-one of 7 make 60 + 147 = 207.
  for (int i = 0; i <= 30; ++i) linea += "nodo" + std::to_string(i) + " ";
  auto recortar = [](std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  };
  // 207 characters take three rows; the pause scrolled both headings away.
  ASSERT_EQ(linea.size(), 207U);
  // Rows break at column 73 whatever the names: the first ends in nodo11, the second begins with
  // the blank after it and ends in "no", and the third goes on with "do22".
  EXPECT_EQ(l[0], recortar(linea.substr(0, 73)));
  EXPECT_EQ(l[1], recortar(linea.substr(73, 73)));
  EXPECT_EQ(l[2], recortar(linea.substr(146)));
  EXPECT_EQ(l[3], "Pulsa S para seguir");
}

}  // namespace
}  // namespace senderos
