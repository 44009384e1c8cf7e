// Names that a writer must quote or escape, through every query form and
// every output form, read back by the readers a user has: a real JSON
// parser, cgraph and an XML parser. A writer that builds its text by hand
// without escaping gives something these do not read, or other names.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "apoyo.hpp"
#include "consultas/leer_dibujos.hpp"
#include "consultas/preguntar.hpp"
#include "texto/utf8.hpp"

namespace senderos {
namespace {

using namespace prueba;
using Camino = std::vector<std::string>;

// Quotes, backslashes (one before an n, which a label reads as a line end;
// one or two before a quote; one at the end), XML's signs, blanks inside
// and at the ends, letters outside ASCII, and a name that is DOT's arrow.
const std::vector<std::u32string> kNombres = {U"a\"b",   U"c\\d", U"Ávila del Río", U" con blancos ", U"ǅ€Ω",
                                              U"\\\"",   U"\"",   U"x\\ny",         U"<a&b>",         U"->",
                                              U"\\\\\"", U"fin\\"};

std::string n(std::size_t i) { return a_utf8(kNombres[i]); }

// A ring through every name in order, and one shortcut.
AlmacenArcos grafo() {
  Pares p;
  for (std::size_t i = 0; i < kNombres.size(); ++i)
    p.push_back({kNombres[i], kNombres[(i + 1) % kNombres.size()]});
  p.push_back({kNombres[2], kNombres[5]});
  return almacen(p);
}

// The lines of a text that ends each with a line end.
std::vector<std::string> lineas(const std::string& t) {
  std::vector<std::string> r = partir(t, "\n");
  r.pop_back();
  return r;
}

struct Pregunta {
  std::vector<std::string> argumentos;
  std::vector<Camino> esperado;  // in texto, each line's fields
  bool cerrada = false;          // each answer a cycle without its start again
};

TEST_F(EnUtf8, LosNombresVuelvenEnCadaForma) {
  const AlmacenArcos a = grafo();
  const std::set<std::string> todos = [] {
    std::set<std::string> r;
    for (std::size_t i = 0; i < kNombres.size(); ++i) r.insert(n(i));
    return r;
  }();
  Camino anillo;
  for (std::size_t i = 0; i < kNombres.size(); ++i) anillo.push_back(n(i));
  const Camino atajo = {n(0), n(1), n(2), n(5), n(6), n(7), n(8), n(9)};
  const std::vector<Pregunta> preguntas = {
      {{"--consulta=mas-corto", "--desde=" + n(0), "--hasta=" + n(9)}, {atajo}},
      {{"--consulta=caminos-simples", "--desde=" + n(0), "--hasta=" + n(9)},
       {Camino(anillo.begin(), anillo.begin() + 10), atajo}},
      {{"--consulta=ciclos-simples"},
       {anillo, {n(0), n(1), n(2), n(5), n(6), n(7), n(8), n(9), n(10), n(11)}},
       true},
      {{"--consulta=longitud", "--longitud=3", "--desde=" + n(0), "--hasta=" + n(3)},
       {{n(0), n(1), n(2), n(3)}}},
      {{"--consulta=existe", "--desde=" + n(3), "--hasta=" + n(8)}, {{"si"}}},
      {{"--consulta=nodos"},
       [&] {
         std::vector<Camino> r;
         for (const auto& x : anillo) r.push_back({x});
         return r;
       }()},
      // A reason that holds a name.
      {{"--consulta=circuito-euleriano"}, {{"el nodo " + n(2) + " tiene 1 arco de entrada y 2 de salida"}}},
  };
  for (const Pregunta& q : preguntas) {
    SCOPED_TRACE(testing::PrintToString(q.argumentos));
    auto con = [&](const char* salida) {
      std::vector<std::string> v = q.argumentos;
      v.push_back(salida);
      return preguntar(a, v);
    };
    // texto: the fields of each line.
    const Hecho texto = con("--salida=texto");
    std::vector<Camino> leidas;
    for (const std::string& l : lineas(texto.salida)) leidas.push_back(partir(l, "\t"));
    EXPECT_EQ(leidas, q.esperado);

    // json: every line one object a JSON parser reads, with the same names.
    const Hecho json = con("--salida=json");
    EXPECT_EQ(json.estado, texto.estado);
    const std::vector<std::string> objetos = lineas(json.salida);
    ASSERT_EQ(objetos.size(), q.esperado.size()) << json.salida;
    for (std::size_t i = 0; i < objetos.size(); ++i) {
      SCOPED_TRACE(objetos[i]);
      nlohmann::json o;
      ASSERT_NO_THROW(o = nlohmann::json::parse(objetos[i]));
      if (o.contains("nodos")) {
        const Camino nodos = o.at("nodos").get<Camino>();
        EXPECT_EQ(nodos, q.esperado[i]);
        for (const std::string& x : nodos) EXPECT_TRUE(todos.count(x)) << x;
      } else if (o.contains("nodo")) {
        EXPECT_EQ(Camino{o.at("nodo").get<std::string>()}, q.esperado[i]);
      } else if (o.contains("motivo")) {
        EXPECT_EQ(Camino{o.at("motivo").get<std::string>()}, q.esperado[i]);
      } else {
        EXPECT_EQ(o, (nlohmann::json{{"respuesta", q.esperado[i] == Camino{"si"}}}));
      }
    }

    // dot: cgraph reads back every arc between the same names, and the
    // first answer's arcs in red.
    const Leido_dot d = leer_dot(con("--salida=dot").salida);
    std::vector<std::pair<std::string, std::string>> arcos;
    for (const AlmacenArcos::Arco& x : a.arcos()) arcos.emplace_back(a.texto(x.desde), a.texto(x.hasta));
    std::sort(arcos.begin(), arcos.end());
    EXPECT_EQ(d.arcos, arcos);
    const Camino& primera = q.esperado.front();
    const bool camino =
        std::all_of(primera.begin(), primera.end(), [&](const auto& x) { return todos.count(x); });
    if (camino && primera.size() > 1) {
      std::vector<std::pair<std::string, std::string>> rojos;
      for (std::size_t i = 0; i + 1 < primera.size(); ++i) rojos.emplace_back(primera[i], primera[i + 1]);
      if (q.cerrada) rojos.emplace_back(primera.back(), primera.front());
      std::sort(rojos.begin(), rojos.end());
      EXPECT_EQ(d.rojos, rojos);
    }

    // svg: one XML document whose text elements hold each name of the
    // first answer exactly, as a reader of the picture sees it.
    Estado svg;
    ASSERT_TRUE(xml(con("--salida=svg").salida, svg));
    EXPECT_EQ(svg.raiz, "svg");
    if (camino) {
      for (const std::string& x : primera)
        EXPECT_NE(std::find(svg.textos.begin(), svg.textos.end(), x), svg.textos.end()) << x;
    }
  }
}

}  // namespace
}  // namespace senderos
