// The quick reading of the usual edge-list line against the full grammar:
// whenever the quick one takes a line, the grammar must make the same arc
// of it; and the lines of plain names must be the quick one's.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "graph/linea_aristas.hpp"

namespace senderos {
namespace {

// What the grammar made of one line; x and y stay empty unless arco is true.
struct Lenta {
  bool arco = false;
  std::string x, y;
};

// Builds both readers afresh for the one line, so no state carries over from the line before. The
// names are copied into strings because views must not be relied on once the local readers are
// gone.
Lenta por_la_gramatica(const std::string& l, bool utf8) {
  LineaAristas linea(utf8);
  ArcoDeLinea arco(utf8);
  std::string_view x, y;
  std::string error;
  Lenta r;
  r.arco = arco.leer(linea.entera(l), x, y, error) == ArcoDeLinea::Que::arco;
  if (r.arco) {
    r.x = x;
    r.y = y;
  }
  return r;
}

// Checks one direction only: a line the quick reading refuses returns at once and counts as
// agreement. A line it takes must be an arc with the same names both with utf8 and without. The
// ASSERT leaves only this function, so a caller that loops has to look at HasFatalFailure.
void comparar(const std::string& l) {
  std::string_view x, y;
  if (!linea_sencilla(l, x, y)) return;
  for (const bool utf8 : {true, false}) {
    const Lenta lenta = por_la_gramatica(l, utf8);
    ASSERT_TRUE(lenta.arco) << '"' << l << '"';
    EXPECT_EQ(lenta.x, x) << '"' << l << '"';
    EXPECT_EQ(lenta.y, y) << '"' << l << '"';
  }
}

TEST(LineaSencilla, TomaLasLineasDeNombresLlanos) {
  const std::string n127(127, 'n');
  // A third column such as 3.5 is dropped, spaces beside the tab stay part of the names, and 127
  // bytes still pass, where the next test has 128 refused.
  const struct {
    std::string linea, x, y;
  } casos[] = {
      {"a\tb", "a", "b"},
      {"a b\tc d", "a b", "c d"},
      {"a \t b ", "a ", " b "},
      {"a\tb\t3.5", "a", "b"},
      {"a\tb\t\t", "a", "b"},
      {"x#\t%y", "x#", "%y"},
      {n127 + "\t" + n127, n127, n127},
  };
  for (const auto& c : casos) {
    std::string_view x, y;
    ASSERT_TRUE(linea_sencilla(c.linea, x, y)) << c.linea;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    comparar(c.linea);
  }
}

TEST(LineaSencilla, DejaALaGramaticaLoQueNoEsLlano) {
  const std::string n128(128, 'n');
  // The explicit length 4 keeps the final NUL; without it the string would end at b and be a line
  // the quick reading takes.
  const std::vector<std::string> lineas = {"",
                                           "a b",
                                           "a",
                                           " a\tb",
                                           "\ta\tb",
                                           "#a\tb",
                                           "%a\tb",
                                           "a\t",
                                           "a\t\tb",
                                           "a\tb\r",
                                           "a\t\xc3\xa9",
                                           "a\tb\t\xc3\xa9",
                                           std::string("a\tb\0", 4),
                                           "a\t\x7f",
                                           n128 + "\tb",
                                           "a\t" + n128};
  for (const std::string& l : lineas) {
    std::string_view x, y;
    EXPECT_FALSE(linea_sencilla(l, x, y)) << '"' << l << '"';
  }
}

TEST(LineaSencilla, CadaLineaQueTomaEsElArcoDeLaGramatica) {
  // The piece of 126 letters puts random names around the limit: with one more byte it makes 127,
  // with two 128.
  const std::string letras[] = {"a",
                                "Z",
                                "~",
                                " ",
                                "\t",
                                "#",
                                "%",
                                "\r",
                                "\x7f",
                                "\x01",
                                "\xc3\xa9",
                                "\xff",
                                std::string(1, '\0'),
                                std::string(126, 'q')};
  std::mt19937 azar(7);
  std::uniform_int_distribution<std::size_t> cual(0, std::size(letras) - 1), largo(0, 9);
  for (int vez = 0; vez < 200000; ++vez) {
    std::string l;
    for (std::size_t i = largo(azar); i > 0; --i) l += letras[cual(azar)];
    comparar(l);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace senderos
