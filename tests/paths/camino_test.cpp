#include "paths/camino.hpp"

#include <gtest/gtest.h>

#include "apoyo.hpp"
#include "oracle/literal.hpp"

namespace senderos {
namespace {

using prueba::almacen;
using prueba::Pares;
using prueba::texto;

// Every answer, each path as its names joined by blanks.
std::vector<std::string> rapido(const AlmacenArcos& a, const nodo& i, const nodo& f) {
  std::vector<std::string> r;
  Camino c(a, i, f);
  while (auto p = c.siguiente()) r.push_back(texto(a, *p));
  return r;
}

std::vector<std::string> literal(const AlmacenArcos& a, const nodo& i, const nodo& f) {
  std::vector<std::string> r;
  auto g = literal::camino(a, i, f, {});
  while (auto p = g.siguiente()) r.push_back(texto(*p));
  return r;
}

struct Caso {
  Pares arcos;
  nodo inicio, fin;
  std::vector<std::string> respuestas;
};

TEST(Camino, RespuestasYSuOrden) {
  const std::vector<Caso> casos = {
      {{}, U"a", U"b", {}},
      {{{U"a", U"b"}}, U"a", U"b", {"a b "}},
      {{{U"a", U"b"}}, U"b", U"a", {}},
      {{{U"a", U"b"}, {U"a", U"b"}}, U"a", U"b", {"a b ", "a b "}},
      {{{U"n", U"n"}}, U"n", U"n", {"n n ", "n n n "}},
      {{{U"a", U"b"}, {U"b", U"a"}}, U"a", U"a", {"a b a "}},
      {{{U"a", U"a"}, {U"a", U"b"}, {U"b", U"c"}}, U"a", U"c", {"a a b c "}},
      {{{U"z", U"z"}, {U"a", U"z"}, {U"z", U"c"}}, U"a", U"c", {"a z c "}},
      {{{U"A", U"b"}}, U"a", U"b", {}},
      {{{U"a ", U"b"}}, U"a", U"b", {}},
      {{{U"a", U"b"}, {U"b", U"a"}, {U"a", U"c"}, {U"c", U"d"}}, U"a", U"d", {"a b a c d "}},
      {{{U"a", U"b"}, {U"a", U"c"}, {U"c", U"d"}}, U"a", U"d", {"a c d "}},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"a", U"c"}}, U"a", U"c", {"a c ", "a b c "}},
      {{{U"a", U"b"}, {U"b", U"c"}}, U"a", U"c", {"a b c "}},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"b"}}, U"a", U"b", {"a b ", "a b c b "}},
      {{{U"x", U""}}, U"x", U"", {"x  "}},
      {{{U"x", U""}}, U"", U"x", {}},
  };
  for (const auto& caso : casos) {
    auto a = almacen(caso.arcos);
    EXPECT_EQ(rapido(a, caso.inicio, caso.fin), caso.respuestas) << a_utf8(caso.inicio);
    EXPECT_EQ(literal(a, caso.inicio, caso.fin), caso.respuestas) << a_utf8(caso.inicio);
  }
}

TEST(Camino, FormasAbiertasDelOraculo) {
  auto a = almacen({{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"a", U"d"}});
  std::vector<nodo> fines;
  auto g = literal::camino_abierto(a, U"a", {});
  while (auto f = g.siguiente()) fines.push_back(*f);
  EXPECT_EQ(fines, (std::vector<nodo>{U"b", U"d", U"c"}));
  EXPECT_FALSE(literal::camino_abierto(a, U"zz", {}).siguiente());
  std::vector<std::pair<nodo, nodo>> pares;
  auto l = literal::camino_libre(a, {});
  while (auto p = l.siguiente()) pares.push_back(*p);
  EXPECT_EQ(pares.size(), 5U);  // four arcs, then one pair two steps away
  EXPECT_EQ(pares.back(), (std::pair<nodo, nodo>{U"a", U"c"}));
}

// The dead-node pruning must give the first path of the unpruned search.
TEST(Camino, PodaIgualQueLaBusquedaLiteral) {
  // A diamond-rich graph where the literal search revisits dead nodes often.
  Pares p;
  for (int i = 0; i < 9; ++i)
    for (int j = i + 1; j < 10; ++j) p.push_back({nodo(1, U'a' + i), nodo(1, U'a' + j)});
  p.push_back({U"j", U"a"});
  p.push_back({U"c", U"z"});
  auto a = almacen(p);
  for (nodo f : {U"z", U"a", U"j", U"e", U"q"})
    for (nodo i : {U"a", U"b", U"j", U"z"}) EXPECT_EQ(rapido(a, i, f), literal(a, i, f));
}

TEST(Camino, CadenaLargaSinRecursion) {
  AlmacenArcos a;
  const int n = 100000;
  for (int i = 0; i < n; ++i) a.guardar_arco(U"n" + de_utf8(std::to_string(i)), U"n" + de_utf8(std::to_string(i + 1)));
  Camino c(a, U"n0", U"n" + de_utf8(std::to_string(n)));
  auto p = c.siguiente();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->size(), static_cast<std::size_t>(n) + 1);
  EXPECT_FALSE(c.siguiente());
  EXPECT_FALSE(Camino(a, U"n5", U"n0").siguiente());
}

}  // namespace
}  // namespace senderos
