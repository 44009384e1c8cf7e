// A graph the program was started with is not dropped by a habit: the menu
// opens on the first query, and "Leer grafo" asks before replacing it.
#include <gtest/gtest.h>

#include "apoyo.hpp"
#include "graph/dialogos/leer_grafo.hpp"
#include "menu1/menu.hpp"

namespace senderos {
namespace {

using prueba::Ejecucion;
using prueba::ejecutar;

const prueba::Pares kPares = {{U"a", U"b"}, {U"b", U"c"}};

Ejecucion con_fichero(const Guion& g, bool alternativo = false, std::string fichero = "camino.txt") {
  return ejecutar(g, alternativo, true, prueba::almacen(kPares), nullptr, std::move(fichero));
}

// Which row of the menu carries the bar (0-based), -1 for none; and whether
// every other row still has the menu's own colour.
int barra(const Pantalla& p) {
  int r = -1;
  for (int i = 0; i < 8; ++i) {
    const std::uint8_t a = p.en(9 + i, 30).atributo;
    if (a == kAtributoBarra)
      r = r < 0 ? i : -2;
    else if (a != kAtributoMenu)
      return -3;
  }
  return r;
}

const std::string kPregunta =
    "El grafo actual se ha leido del fichero\ncamino.txt\nLeer otro grafo lo borra\n"
    "Pulsa S para leer otro grafo, otra tecla para volver al menu\n";

TEST(GrafoCargado, ElMenuEmpiezaEnLaPrimeraConsulta) {
  struct Caso {
    bool alternativo;
    std::string cabecera;  // what Enter at once runs
  };
  const std::vector<Caso> casos = {
      {false, "Modulo de busqueda de un camino entre dos nodos\n"},
      {true, "lista de nodos :a b c \n"},
  };
  for (const auto& caso : casos) {
    // Enter at once; then, back from the query with s, the menu again.
    Guion g = Guion{}.car(U' ').enter();
    if (!caso.alternativo) g.linea(U"a").linea(U"c");
    g.car(U's').enter();
    auto e = con_fichero(g, caso.alternativo);
    EXPECT_EQ(barra(e.vistas.at(1)), 1) << caso.alternativo;
    EXPECT_EQ(barra(e.vistas.at(g.teclas.size() - 1)), 1) << caso.alternativo;
    const auto p = e.grabado.find("Elige una opcion del menu");
    ASSERT_NE(p, std::string::npos);
    EXPECT_EQ(e.grabado.substr(p + 25, caso.cabecera.size()), caso.cabecera) << e.grabado;
    // Without a file the menu opens on "Leer grafo", as it always has.
    auto sin = ejecutar(Guion{}.car(U' '), caso.alternativo, true, prueba::almacen(kPares));
    EXPECT_EQ(barra(sin.vistas.at(1)), 0);
  }
}

TEST(GrafoCargado, LeerGrafoPreguntaAntesDeBorrarlo) {
  // Up to "Leer grafo", Enter, then the answer to the question.
  const Guion al_grafo = Guion{}.car(U' ').ext(72).enter();
  auto e = con_fichero(al_grafo);
  const Pantalla& p = e.vistas.back();
  const std::vector<std::string> ventana = {
      "El grafo actual se ha leido del fichero",
      "camino.txt",
      "Leer otro grafo lo borra",
      "Pulsa S para leer otro grafo, otra tecla para volver al menu",
      "",
  };
  EXPECT_EQ(prueba::ventana_opcion(p), ventana) << p.texto();
  EXPECT_EQ(p.en(4, 2).caracter, U'┌');
  EXPECT_EQ(p.en(10, 76).caracter, U'┘');
  EXPECT_EQ(e.pantalla.en(5, 3).atributo, 7);
  EXPECT_NE(e.grabado.find("Elige una opcion del menu" + kPregunta), std::string::npos) << e.grabado;
  // Nothing of the graph has gone yet.
  EXPECT_EQ(e.grabado.find("Leer nodos del grafo"), std::string::npos);
}

TEST(GrafoCargado, SoloLaEseSigue) {
  struct Caso {
    Guion tecla;
    bool sigue;
  };
  const std::vector<Caso> casos = {
      {Guion{}.car(U's'), true},      {Guion{}.car(U'S'), true}, {Guion{}.car(U'x'), false},
      {Guion{}.car(U'n'), false},     {Guion{}.esc(), false},    {Guion{}.enter(), false},
      {Guion{}.car(26), false},       {Guion{}.ext(80), false},  {Guion{}.ext(115), false},
      {Guion{}.sin_sentido(), false},
  };
  for (std::size_t i = 0; i < casos.size(); ++i) {
    const auto& caso = casos[i];
    Guion g = Guion{}.car(U' ').ext(72).enter();
    g.teclas.insert(g.teclas.end(), caso.tecla.teclas.begin(), caso.tecla.teclas.end());
    const std::size_t tras = g.teclas.size();
    if (caso.sigue) {
      // The graph input as it always was; then the typed graph is the
      // current one, and the menu and option 1 behave as without a file.
      g.linea(U"x").linea(U"y").enter().enter().car(U's');
      const std::size_t menu = g.teclas.size();
      g.enter().enter().enter().car(U's');
      g.ext(80).ext(80).ext(80).ext(80).enter().car(U's');
      auto e = con_fichero(g);
      EXPECT_EQ(e.estado, 1) << i;
      EXPECT_EQ(e.leidas, g.teclas.size()) << i;
      EXPECT_NE(e.grabado.find(kPregunta + "Leer nodos del grafo\nIntroduce las parejas\n"),
                std::string::npos)
          << i << e.grabado;
      EXPECT_NE(e.grabado.find("Los eltos de la lista son: \nx y \n"), std::string::npos) << i;
      EXPECT_EQ(barra(e.vistas.at(menu)), 0) << i;
      // Option 1 again: straight to the input, no question.
      EXPECT_NE(e.grabado.find("\fElige una opcion del menuLeer nodos del grafo\n"
                               "Introduce las parejas\n( ENTER  para terminar )\n?\n"),
                std::string::npos)
          << i << e.grabado;
      // Option 5 on what was typed last: the empty graph.
      EXPECT_NE(e.grabado.find(
                    "menuComprobar si existen ciclos en el grafo\nSe ha comprobado que no existen ciclos\n"),
                std::string::npos)
          << i;
    } else {
      // Back to the menu, bar on the first query, the loaded graph intact:
      // option 3 from a to c still finds it.
      g.ext(80).enter().linea(U"a").linea(U"c");
      auto e = con_fichero(g);
      EXPECT_EQ(e.leidas, g.teclas.size()) << i;
      const Pantalla& menu = e.vistas.at(tras);
      EXPECT_EQ(barra(menu), 1) << i;
      EXPECT_EQ(prueba::lineas(menu, 0, 0, 25, 80)[4], "    Elige una opcion del menu") << i;
      EXPECT_EQ(menu.en(4, 2).caracter, U' ') << i;  // the question's window is gone
      EXPECT_EQ(e.grabado.find("Leer nodos del grafo"), std::string::npos) << i;
      EXPECT_NE(prueba::ultimo_turno(e).find("Si existe el camino buscado \nEl camino es:\na b c \n"),
                std::string::npos)
          << i << e.grabado;
    }
  }
}

TEST(GrafoCargado, LaEntradaEstandarSeNombraAsi) {
  auto e = con_fichero(Guion{}.car(U' ').ext(72).enter(), true, "-");
  const std::vector<std::string> ventana = {
      "El grafo actual se ha leido de la entrada estandar",
      "Leer otro grafo lo borra",
      "Pulsa S para leer otro grafo, otra tecla para volver al menu",
      "",
      "",
  };
  EXPECT_EQ(prueba::ventana_opcion(e.vistas.back()), ventana);
}

TEST(GrafoCargado, NombreDeFichero) {
  const std::string largo = "/datos/" + std::string(80, 'x') + "/deps.txt";
  struct Caso {
    std::string bytes;
    std::u32string visto;
  };
  const std::vector<Caso> casos = {
      {"camino.txt", U"camino.txt"},       {"con blancos.txt", U"con blancos.txt"},
      {"a\tb\x1b[2J.txt", U"a?b?[2J.txt"}, {std::string("a\0b", 3), U"a?b"},
      {"mal\xff\xfe.txt", U"mal??.txt"},   {largo, U"..." + de_utf8(largo.substr(largo.size() - 70))},
  };
  for (const auto& caso : casos) EXPECT_EQ(nombre_de_fichero(caso.bytes, 73), caso.visto) << caso.bytes;
  EXPECT_EQ(nombre_de_fichero(largo, 73).size(), 73U);
}

}  // namespace
}  // namespace senderos
