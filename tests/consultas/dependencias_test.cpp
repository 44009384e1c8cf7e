// The queries of dependency graphs from the command line: their lines and
// statuses in texto and json, in --consultas, their misuse, and their
// pictures as cgraph and an XML parser read them back.
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "apoyo.hpp"
#include "consultas/leer_dibujos.hpp"
#include "consultas/preguntar.hpp"
#include "locale_latino.hpp"

namespace senderos {
namespace {

using namespace prueba;

// Which package needs which, as ejemplos/paquetes.txt has them.
const Pares kPaquetes = {{U"editor", U"gui"},     {U"editor", U"corrector"}, {U"editor", U"libc"},
                         {U"gui", U"graficos"},   {U"gui", U"libc"},         {U"corrector", U"diccionario"},
                         {U"corrector", U"libc"}, {U"graficos", U"libc"},    {U"diccionario", U"datos"}};
// a -> b -> c -> a, c -> {d e}, d -> e, as ejemplos/ciclos.dot has them.
const Pares kCiclos = {{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"c", U"d"}, {U"c", U"e"}, {U"d", U"e"}};

TEST_F(EnUtf8, DependenciasLineasYEstados) {
  struct Caso {
    Pares grafo;
    std::vector<std::string> argumentos;
    std::string texto, json;
    int estado;
  };
  const std::vector<Caso> casos = {
      // Breadth-first, each once; the start itself only on a cycle.
      {kPaquetes,
       {"--consulta=alcanzables", "--desde=editor"},
       "gui\ncorrector\nlibc\ngraficos\ndiccionario\ndatos\n",
       R"({"nodo":"gui"})"
       "\n"
       R"({"nodo":"corrector"})"
       "\n"
       R"({"nodo":"libc"})"
       "\n"
       R"({"nodo":"graficos"})"
       "\n"
       R"({"nodo":"diccionario"})"
       "\n"
       R"({"nodo":"datos"})"
       "\n",
       0},
      {kPaquetes, {"--consulta=alcanzables", "--desde=datos"}, "", "", 1},
      {kPaquetes, {"--consulta=alcanzables", "--desde=zz"}, "", "", 1},
      {kCiclos, {"--consulta=alcanzables", "--desde=b"}, "c\na\nd\ne\nb\n", "", 0},
      {kPaquetes,
       {"--consulta=alcanzables", "--desde=editor", "--respuestas=2"},
       "gui\ncorrector\n",
       R"({"nodo":"gui"})"
       "\n"
       R"({"nodo":"corrector"})"
       "\n",
       0},
      {kPaquetes, {"--consulta=antecesores", "--hasta=libc"}, "editor\ngui\ncorrector\ngraficos\n", "", 0},
      {kPaquetes, {"--consulta=antecesores", "--hasta=editor"}, "", "", 1},
      {kCiclos, {"--consulta=antecesores", "--hasta=e"}, "c\nd\nb\na\n", "", 0},
      // One component a line, by their first nodes.
      {kCiclos,
       {"--consulta=componentes"},
       "a\tb\tc\nd\ne\n",
       R"({"nodos":["a","b","c"]})"
       "\n"
       R"({"nodos":["d"]})"
       "\n"
       R"({"nodos":["e"]})"
       "\n",
       0},
      {kCiclos,
       {"--consulta=componentes", "--desde=b"},
       "a\tb\tc\n",
       R"({"nodos":["a","b","c"]})"
       "\n",
       0},
      {kCiclos,
       {"--consulta=componentes", "--desde=e"},
       "e\n",
       R"({"nodos":["e"]})"
       "\n",
       0},
      {kCiclos, {"--consulta=componentes", "--desde=zz"}, "", "", 1},
      {{}, {"--consulta=componentes"}, "", "", 1},
      {{{U"x y", U"z"}, {U"z", U"x y"}},
       {"--consulta=componentes"},
       "x y\tz\n",
       R"({"nodos":["x y","z"]})"
       "\n",
       0},
      // Every node after its predecessors, the first-appearing free one first.
      {kPaquetes,
       {"--consulta=orden-topologico"},
       "editor\ngui\ncorrector\ngraficos\nlibc\ndiccionario\ndatos\n",
       "",
       0},
      // A cycle: no order, and the cycle as the reason, from its first node.
      {kCiclos,
       {"--consulta=orden-topologico"},
       "a\tb\tc\n",
       R"({"respuesta":false,"ciclo":["a","b","c"]})"
       "\n",
       1},
      {{{U"p", U"q"}, {U"q", U"q"}},
       {"--consulta=orden-topologico"},
       "q\n",
       R"({"respuesta":false,"ciclo":["q"]})"
       "\n",
       1},
      {{}, {"--consulta=orden-topologico"}, "", "", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c.argumentos));
    const AlmacenArcos a = almacen(c.grafo);
    Hecho h = preguntar(a, c.argumentos);
    EXPECT_EQ(h.salida, c.texto);
    EXPECT_EQ(h.estado, c.estado);
    std::vector<std::string> con_json = c.argumentos;
    con_json.push_back("--salida=json");
    h = preguntar(a, con_json);
    EXPECT_EQ(h.estado, c.estado);
    if (!c.json.empty()) {
      EXPECT_EQ(h.salida, c.json);
      continue;
    }
    // One node an object, as each texto line.
    std::string json;
    for (const std::string& l : partir(c.texto, "\n"))
      if (!l.empty()) json += nlohmann::ordered_json{{"nodo", l}}.dump() + "\n";
    EXPECT_EQ(h.salida, json);
  }
}

// On one load, each line with its own arguments; componentes with its
// argument or without it.
TEST_F(EnUtf8, DependenciasConVariasConsultas) {
  const AlmacenArcos a = almacen(kCiclos);
  Fichero f(
      "alcanzables\td\nantecesores\ta\ncomponentes\ncomponentes\tc\norden-topologico\nalcanzables\te\n");
  Hecho h = preguntar(a, {"--consultas=" + f.ruta()});
  EXPECT_EQ(h.salida,
            "==> línea 1: alcanzables d <==\ne\n"
            "==> línea 2: antecesores a <==\nc\nb\na\n"
            "==> línea 3: componentes <==\na\tb\tc\nd\ne\n"
            "==> línea 4: componentes c <==\na\tb\tc\n"
            "==> línea 5: orden-topologico <==\na\tb\tc\n"
            "==> línea 6: alcanzables e <==\n");
  EXPECT_EQ(h.estado, 0);
  h = preguntar(a, {"--consultas=" + f.ruta(), "--salida=json", "--respuestas=1"});
  EXPECT_EQ(h.salida, R"({"linea":1,"nodo":"e"})"
                      "\n"
                      R"({"linea":2,"nodo":"c"})"
                      "\n"
                      R"({"linea":3,"nodos":["a","b","c"]})"
                      "\n"
                      R"({"linea":4,"nodos":["a","b","c"]})"
                      "\n"
                      R"({"linea":5,"respuesta":false,"ciclo":["a","b","c"]})"
                      "\n"
                      R"({"linea":6,"respuestas":0})"
                      "\n");
  Fichero ninguna("orden-topologico\nalcanzables\te\n");
  EXPECT_EQ(preguntar(a, {"--consultas=" + ninguna.ruta()}).estado, 1);
}

// A name that is no node is said, and reaches nothing; in JSON its line's
// record of no answer names it.
TEST_F(EnUtf8, DependenciasConNombresQueNoSonNodos) {
  const AlmacenArcos a = almacen(kCiclos);
  const std::string aviso = "aviso: \"zz\" no es un nodo del grafo";
  for (const char* consulta : {"--consulta=alcanzables", "--consulta=componentes"}) {
    SCOPED_TRACE(consulta);
    const Hecho h = preguntar(a, {consulta, "--desde=zz"});
    EXPECT_EQ(h.salida, "");
    EXPECT_EQ(h.estado, 1);
    EXPECT_EQ(h.avisos, std::vector<std::string>{aviso});
  }
  Fichero f("antecesores\tzz\ncomponentes\n");
  const Hecho h = preguntar(a, {"--consultas=" + f.ruta(), "--salida=json"});
  EXPECT_EQ(h.avisos, std::vector<std::string>{"aviso: " + f.ruta() + ":1: \"zz\" no es un nodo del grafo"});
  EXPECT_EQ(h.salida.substr(0, h.salida.find('\n')), R"({"linea":1,"respuestas":0,"desconocidos":["zz"]})");
  EXPECT_EQ(h.estado, 0);
}

// In a Latin-1 locale the names go out in Latin-1, one a line or a
// component's on one line; JSON keeps them in UTF-8.
using DependenciasEnLatin1 = LocaleLatino;

TEST_F(DependenciasEnLatin1, NombresEnElJuegoDelLocale) {
  const AlmacenArcos a = almacen({{U"José", U"año"}, {U"año", U"José"}, {U"año", U"ñu"}});
  EXPECT_EQ(preguntar(a, {"--consulta=alcanzables", "--desde=Jos\xE9"}).salida, "a\xF1o\nJos\xE9\n\xF1u\n");
  EXPECT_EQ(preguntar(a, {"--consulta=componentes"}).salida, "Jos\xE9\ta\xF1o\n\xF1u\n");
  EXPECT_EQ(preguntar(a, {"--consulta=orden-topologico"}).salida, "Jos\xE9\ta\xF1o\n");
  EXPECT_EQ(preguntar(a, {"--consulta=componentes", "--salida=json"}).salida,
            "{\"nodos\":[\"Jos\xC3\xA9\",\"a\xC3\xB1o\"]}\n{\"nodos\":[\"\xC3\xB1u\"]}\n");
}

// ---- Pictures ----

using Arco = std::pair<std::string, std::string>;

// A digraph as cgraph reads it back: the colour of each node and arc that
// has one, the labels, and the nodes of each subgraph of one rank.
struct Figura {
  std::string titulo;
  std::map<std::string, std::string> colores, rotulos;
  std::map<Arco, std::string> colores_arcos;
  std::set<Arco> arcos;
  std::set<std::set<std::string>> rangos;
  int grafos = 0;
};

Figura leer(const std::string& dot) {
  Figura r;
  for (std::size_t i = 0; (i = dot.find("digraph ", i)) != std::string::npos; ++i) ++r.grafos;
  Agraph_t* g = agmemread(dot.c_str());
  if (!g) {
    ADD_FAILURE() << "cgraph no lee:\n" << dot;
    return r;
  }
  char etiqueta[] = "label", color[] = "color", rango[] = "rank";
  auto atributo = [](void* objeto, char* nombre) {
    const char* v = agget(objeto, nombre);
    return std::string(v ? v : "");
  };
  r.titulo = atributo(g, etiqueta);
  for (Agnode_t* n = agfstnode(g); n; n = agnxtnode(g, n)) {
    if (const std::string c = atributo(n, color); !c.empty()) r.colores[agnameof(n)] = c;
    if (const std::string l = atributo(n, etiqueta); !l.empty() && l != "\\N") r.rotulos[agnameof(n)] = l;
    for (Agedge_t* e = agfstout(g, n); e; e = agnxtout(g, e)) {
      const Arco x{agnameof(agtail(e)), agnameof(aghead(e))};
      r.arcos.insert(x);
      if (const std::string c = atributo(e, color); !c.empty()) r.colores_arcos[x] = c;
    }
  }
  for (Agraph_t* s = agfstsubg(g); s; s = agnxtsubg(s)) {
    if (atributo(s, rango) != "same") continue;
    std::set<std::string> nodos;
    for (Agnode_t* n = agfstnode(s); n; n = agnxtnode(s, n)) nodos.insert(agnameof(n));
    r.rangos.insert(nodos);
  }
  agclose(g);
  return r;
}

// All the answers in one picture, their nodes in red; the start labelled
// and, not being an answer, not red.
TEST_F(EnUtf8, AlcanzablesEnUnDibujo) {
  const AlmacenArcos a = almacen(kPaquetes);
  Hecho h = preguntar(a, {"--consulta=alcanzables", "--desde=gui", "--salida=dot"});
  EXPECT_EQ(h.estado, 0);
  Figura f = leer(h.salida);
  EXPECT_EQ(f.grafos, 1);
  EXPECT_EQ(f.titulo, "alcanzables gui: 2 respuestas");
  EXPECT_EQ(f.colores, (std::map<std::string, std::string>{{"graficos", "red"}, {"libc", "red"}}));
  EXPECT_EQ(f.rotulos, (std::map<std::string, std::string>{{"gui", "gui\\n(desde)"}}));
  EXPECT_TRUE(f.colores_arcos.empty());
  EXPECT_EQ(f.arcos.size(), kPaquetes.size());
  // --respuestas: the first ones only.
  h = preguntar(a, {"--consulta=alcanzables", "--desde=editor", "--salida=dot", "--respuestas=1"});
  f = leer(h.salida);
  EXPECT_EQ(f.titulo, "alcanzables editor: 1 respuesta");
  EXPECT_EQ(f.colores, (std::map<std::string, std::string>{{"gui", "red"}}));
  h = preguntar(a, {"--consulta=antecesores", "--hasta=libc", "--salida=dot"});
  f = leer(h.salida);
  EXPECT_EQ(f.colores, (std::map<std::string, std::string>{
                           {"corrector", "red"}, {"editor", "red"}, {"graficos", "red"}, {"gui", "red"}}));
  EXPECT_EQ(f.rotulos, (std::map<std::string, std::string>{{"libc", "libc\\n(hasta)"}}));
  // No answer, no picture.
  h = preguntar(a, {"--consulta=alcanzables", "--desde=datos", "--salida=svg"});
  EXPECT_EQ(h.salida, "");
  EXPECT_EQ(h.estado, 1);
}

// Each component of more than one node in a colour of its own, its inner
// arcs too; a node alone and the arcs between components as they are.
TEST_F(EnUtf8, ComponentesEnColores) {
  const AlmacenArcos a = almacen({{U"a", U"b"},
                                  {U"b", U"a"},
                                  {U"b", U"c"},
                                  {U"c", U"d"},
                                  {U"d", U"e"},
                                  {U"e", U"c"},
                                  {U"e", U"f"},
                                  {U"a", U"a"}});
  Hecho h = preguntar(a, {"--consulta=componentes", "--salida=dot"});
  EXPECT_EQ(h.estado, 0);
  const Figura f = leer(h.salida);
  EXPECT_EQ(f.grafos, 1);
  EXPECT_EQ(f.titulo, "componentes: 3 respuestas");
  ASSERT_EQ(f.colores.size(), 5U);
  EXPECT_FALSE(f.colores.contains("f"));
  const std::string uno = f.colores.at("a"), otro = f.colores.at("c");
  EXPECT_NE(uno, otro);
  EXPECT_EQ(f.colores.at("b"), uno);
  EXPECT_EQ(f.colores.at("d"), otro);
  EXPECT_EQ(f.colores.at("e"), otro);
  EXPECT_EQ(f.colores_arcos, (std::map<Arco, std::string>{{{"a", "a"}, uno},
                                                          {{"a", "b"}, uno},
                                                          {{"b", "a"}, uno},
                                                          {{"c", "d"}, otro},
                                                          {{"d", "e"}, otro},
                                                          {{"e", "c"}, otro}}));
  // One node's component: it alone coloured, the node labelled.
  const Figura g = leer(preguntar(a, {"--consulta=componentes", "--desde=d", "--salida=dot"}).salida);
  EXPECT_EQ(g.colores.size(), 3U);
  EXPECT_TRUE(g.colores.contains("c") && g.colores.contains("d") && g.colores.contains("e"));
  EXPECT_EQ(g.rotulos, (std::map<std::string, std::string>{{"d", "d\\n(desde)"}}));
}

// The order in ranks: each node one below the lowest of its predecessors,
// its place in the order under its name; a cycle instead, closed, in red.
TEST_F(EnUtf8, ElOrdenEnRangos) {
  Hecho h = preguntar(almacen(kPaquetes), {"--consulta=orden-topologico", "--salida=dot"});
  EXPECT_EQ(h.estado, 0);
  Figura f = leer(h.salida);
  EXPECT_EQ(f.titulo, "orden-topologico: 7 respuestas");
  EXPECT_EQ(f.rangos, (std::set<std::set<std::string>>{
                          {"editor"}, {"gui", "corrector"}, {"graficos", "diccionario"}, {"libc", "datos"}}));
  EXPECT_EQ(f.rotulos.at("editor"), "editor\\n1");
  EXPECT_EQ(f.rotulos.at("libc"), "libc\\n5");
  EXPECT_EQ(f.rotulos.at("datos"), "datos\\n7");
  h = preguntar(almacen(kCiclos), {"--consulta=orden-topologico", "--salida=dot"});
  EXPECT_EQ(h.estado, 1);
  f = leer(h.salida);
  EXPECT_EQ(f.titulo, "orden-topologico: no, hay un ciclo");
  EXPECT_EQ(f.colores_arcos,
            (std::map<Arco, std::string>{{{"a", "b"}, "red"}, {{"b", "c"}, "red"}, {{"c", "a"}, "red"}}));
  EXPECT_TRUE(f.rangos.empty());
}

// Every picture laid out as one SVG document with its title.
TEST_F(EnUtf8, DependenciasEnSvg) {
  const AlmacenArcos paquetes = almacen(kPaquetes), ciclos = almacen(kCiclos);
  const std::vector<std::pair<std::vector<std::string>, std::string>> casos = {
      {{"--consulta=alcanzables", "--desde=editor"}, "alcanzables editor: 6 respuestas"},
      {{"--consulta=antecesores", "--hasta=datos"}, "antecesores datos: 3 respuestas"},
      {{"--consulta=componentes"}, "componentes: 7 respuestas"},
      {{"--consulta=orden-topologico"}, "orden-topologico: 7 respuestas"},
  };
  for (const auto& [argumentos, titulo] : casos) {
    SCOPED_TRACE(titulo);
    std::vector<std::string> con_svg = argumentos;
    con_svg.push_back("--salida=svg");
    Hecho h = preguntar(paquetes, con_svg);
    EXPECT_EQ(h.estado, 0);
    Estado e;
    EXPECT_TRUE(xml(h.salida, e));
    EXPECT_EQ(e.raiz, "svg");
    EXPECT_EQ(e.svg, 1);
    EXPECT_NE(e.texto.find(titulo), std::string::npos);
  }
  Hecho h = preguntar(ciclos, {"--consulta=orden-topologico", "--salida=svg"});
  Estado e;
  EXPECT_TRUE(xml(h.salida, e));
  EXPECT_NE(e.texto.find("orden-topologico: no, hay un ciclo"), std::string::npos);
}

}  // namespace
}  // namespace senderos
