#include "paths/camino.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "apoyo.hpp"
#include "oracle/literal.hpp"

namespace senderos {
namespace {

using namespace prueba;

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
    EXPECT_EQ(caminos(a, caso.inicio, caso.fin), caso.respuestas) << a_utf8(caso.inicio);
    EXPECT_EQ(caminos(almacen_literal(caso.arcos), caso.inicio, caso.fin), caso.respuestas)
        << a_utf8(caso.inicio);
  }
}

TEST(Camino, FormasAbiertasDelOraculo) {
  auto a = almacen_literal({{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"a", U"d"}});
  std::vector<nodo> fines;
  literal::camino_abierto(a, U"a", {}, [&](const nodo& f) { fines.push_back(f); });
  EXPECT_EQ(fines, (std::vector<nodo>{U"b", U"d", U"c"}));
  fines.clear();
  literal::camino_abierto(a, U"zz", {}, [&](const nodo& f) { fines.push_back(f); });
  EXPECT_TRUE(fines.empty());
  std::vector<std::pair<nodo, nodo>> pares;
  literal::camino_libre(a, {}, [&](const nodo& x, const nodo& y) { pares.emplace_back(x, y); });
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
  auto l = almacen_literal(p);
  for (nodo f : {U"z", U"a", U"j", U"e", U"q"})
    for (nodo i : {U"a", U"b", U"j", U"z"}) EXPECT_EQ(caminos(a, i, f), caminos(l, i, f));
}

TEST(Camino, CadenaLargaSinRecursion) {
  AlmacenArcos a;
  const int n = 100000;
  for (int i = 0; i < n; ++i)
    a.guardar_arco(U"n" + de_utf8(std::to_string(i)), U"n" + de_utf8(std::to_string(i + 1)));
  a.indexar();
  std::vector<std::size_t> largos;
  camino(a, a.id(U"n0"), a.id(U"n" + de_utf8(std::to_string(n))),
         [&](std::span<const int> p) { largos.push_back(p.size()); });
  EXPECT_EQ(largos, std::vector<std::size_t>{static_cast<std::size_t>(n) + 1});
  EXPECT_FALSE(hay_camino(a, a.id(U"n5"), a.id(U"n0")));
  EXPECT_TRUE(hay_camino(a, a.id(U"n5"), a.id(U"n9")));
}

// Direct arcs into the end, among many successors of the start, are each
// an answer: wherever they sit in the list, in blocks of 16 or across them.
TEST(Camino, CadaArcoDirectoEntreMuchos) {
  const std::vector<std::vector<int>> posiciones = {{},       {0},          {15}, {16},
                                                    {15, 16}, {17, 31, 32}, {39}, {0, 1, 2, 3, 20, 38, 39}};
  for (const auto& donde : posiciones)
    for (const bool por_otro : {false, true}) {
      Pares p;
      for (int i = 0; i < 40; ++i) {
        const bool al_fin = std::find(donde.begin(), donde.end(), i) != donde.end();
        p.push_back({U"s", al_fin ? nodo(U"t") : U"x" + de_utf8(std::to_string(i))});
      }
      if (por_otro) p.push_back({U"x7", U"t"});
      const auto a = almacen(p);
      const std::size_t cuantas = donde.size() + (por_otro ? 1 : 0);
      const auto esperadas = caminos(almacen_literal(p), U"s", U"t");
      ASSERT_EQ(esperadas.size(), cuantas);
      EXPECT_EQ(caminos(a, U"s", U"t"), esperadas) << donde.size() << por_otro;
      std::size_t existen = 0;
      caminos_existentes(a, a.id(U"s"), a.id(U"t"), [&] { ++existen; });
      EXPECT_EQ(existen, cuantas) << donde.size() << por_otro;
      EXPECT_EQ(hay_camino(a, a.id(U"s"), a.id(U"t")), cuantas > 0) << donde.size() << por_otro;
    }
}

// Whether a way exists is asked breadth first: an end three arcs away is
// found before a long branch is walked, whichever comes first in the store.
TEST(Camino, LaExistenciaMiraAntesLoCercano) {
  AlmacenArcos a;
  auto n = [](int i) { return U"n" + de_utf8(std::to_string(i)); };
  a.guardar_arco(U"s", U"y");
  a.guardar_arco(U"s", n(0));
  const int largo = 200000;
  for (int i = 0; i < largo; ++i) a.guardar_arco(n(i), n(i + 1));
  a.guardar_arco(U"y", U"x");
  a.guardar_arco(U"x", U"t");
  a.indexar();
  int comprobaciones = 0;
  const Vigia contar = [&] { ++comprobaciones; };
  EXPECT_TRUE(hay_camino(a, a.id(U"s"), a.id(U"t"), contar));
  int respuestas = 0;
  caminos_existentes(
      a, a.id(U"s"), a.id(U"t"), [&] { ++respuestas; }, contar);
  EXPECT_EQ(respuestas, 1);
  // The branch alone would take largo / Ronda::kCada checks.
  EXPECT_EQ(comprobaciones, 0);
}

// Whether a way exists, along chains taken without the queue: a chain that
// runs into a cycle away from where it began, back to the start, or into a
// predecessor of the end. The check stops a search that never ends.
TEST(Camino, LaExistenciaSigueCadenasHastaUnCiclo) {
  const std::vector<Pares> casos = {
      {{U"s", U"a"}, {U"a", U"b"}, {U"b", U"c"}, {U"c", U"d"}, {U"d", U"b"}, {U"x", U"t"}},
      {{U"s", U"a"}, {U"a", U"b"}, {U"b", U"c"}, {U"c", U"d"}, {U"d", U"b"}, {U"c", U"x"}, {U"x", U"t"}},
      {{U"s", U"a"}, {U"a", U"b"}, {U"b", U"c"}, {U"c", U"t"}},
      {{U"s", U"a"}, {U"a", U"b"}, {U"b", U"s"}, {U"x", U"t"}},
      {{U"s", U"a"}, {U"a", U"b"}, {U"b", U"s"}, {U"s", U"t"}},
      {{U"s", U"a"}, {U"s", U"y"}, {U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"y", U"t"}},
  };
  for (std::size_t i = 0; i < casos.size(); ++i) {
    const auto a = almacen(casos[i]);
    const std::size_t esperadas = caminos(almacen_literal(casos[i]), U"s", U"t").size();
    int llamadas = 0;
    const Vigia sin_fin = [&] {
      if (++llamadas > 8) throw std::runtime_error("la busqueda no acaba");
    };
    std::size_t existen = 0;
    caminos_existentes(
        a, a.id(U"s"), a.id(U"t"), [&] { ++existen; }, sin_fin);
    EXPECT_EQ(existen, esperadas) << i;
    EXPECT_EQ(hay_camino(a, a.id(U"s"), a.id(U"t"), sin_fin), esperadas > 0) << i;
  }
}

}  // namespace
}  // namespace senderos
