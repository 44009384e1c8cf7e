// What a picture holds: the answer and a bounded part of the graph around
// it, laid out so that the whole answer can be read on a screen however
// large the graph; names that DOT must quote written so that cgraph reads
// them back as they are.
#include <expat.h>
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "apoyo.hpp"
#include "consultas/consulta_dibujo.hpp"
#include "consultas/consulta_dot.hpp"
#include "consultas/leer_dibujos.hpp"
#include "consultas/preguntar.hpp"

namespace senderos {
namespace {

using namespace prueba;

std::u32string c(int i) { return U"c" + de_utf8(std::to_string(i)); }

// A chain c0 -> ... -> c199, a hub h into every link, c2 -> c0, a second
// copy of c0 -> c1, and ten more arcs into c1: 421 arcs.
AlmacenArcos cadena_con_centro() {
  Pares p;
  for (int i = 0; i < 199; ++i) p.push_back({c(i), c(i + 1)});
  for (int i = 0; i < 200; ++i) p.push_back({U"h", c(i)});
  p.push_back({c(2), c(0)});
  p.push_back({c(0), c(1)});
  for (int i = 0; i < 10; ++i) p.push_back({U"g" + de_utf8(std::to_string(i)), c(1)});
  return almacen(p);
}

// Every node of the centre: the arcs drawn at it and the ones it says are
// left out make up its degree.
void cuentas_cabales(const AlmacenArcos& a, const Dibujo& d, const std::vector<int>& centro) {
  for (int v : centro) {
    std::size_t entran = 0, salen = 0;
    for (const AlmacenArcos::Arco& x : d.arcos) {
      entran += x.hasta == v;
      salen += x.desde == v;
    }
    const auto r =
        std::find_if(d.resto.begin(), d.resto.end(), [&](const Dibujo::Resto& x) { return x.nodo == v; });
    EXPECT_EQ(entran + (r == d.resto.end() ? 0 : r->entran), a.predecesores_de(v).size()) << a.texto(v);
    EXPECT_EQ(salen + (r == d.resto.end() ? 0 : r->salen), a.sucesores_de(v).size()) << a.texto(v);
  }
}

using Arcos = std::vector<std::pair<std::string, std::string>>;
Arcos nombres(const AlmacenArcos& a, const Dibujo& d, bool suyos) {
  Arcos r;
  for (std::size_t i = 0; i < d.arcos.size(); ++i)
    if (static_cast<bool>(d.de_la_respuesta[i]) == suyos)
      r.emplace_back(a.texto(d.arcos[i].desde), a.texto(d.arcos[i].hasta));
  std::sort(r.begin(), r.end());
  return r;
}

// Past the whole graph's size: the answer's arcs, and a few more arcs at
// each node of the answer, those to the answer first, then to nodes drawn;
// a hub brings three of its thousand and says the rest.
TEST(ConsultaDibujo, AlrededorDeLaRespuesta) {
  const AlmacenArcos a = cadena_con_centro();
  const int c0 = a.id(c(0)), c1 = a.id(c(1)), c2 = a.id(c(2)), h = a.id(U"h");
  const std::vector<int> ciclo = {c0, c1, c2, c0};
  Dibujo d = dibujo(a, ciclo, std::vector<int>{c0});
  EXPECT_TRUE(d.parte);
  EXPECT_EQ(nombres(a, d, true), (Arcos{{"c0", "c1"}, {"c1", "c2"}, {"c2", "c0"}}));
  // Two more in each direction at each of the three: c0 the other copy of
  // its arc to c1 (to the answer) and h's; c1 h's (drawn) and g0's; c2 h's
  // and c3, the only ones left.
  EXPECT_EQ(nombres(a, d, false),
            (Arcos{{"c0", "c1"}, {"c2", "c3"}, {"g0", "c1"}, {"h", "c0"}, {"h", "c1"}, {"h", "c2"}}));
  EXPECT_EQ(d.nodos, (std::vector<int>{c0, c1, c2, a.id(U"h"), a.id(U"g0"), a.id(c(3))}));
  EXPECT_EQ(d.sencillo, (std::vector<int>{c0, c1, c2}));
  ASSERT_EQ(d.resto.size(), 1U);
  EXPECT_EQ(d.resto[0].nodo, c1);
  EXPECT_EQ(d.resto[0].entran, 9U);
  cuentas_cabales(a, d, {c0, c1, c2});

  // A hub alone: three of its 200 arcs, and 197 said.
  d = dibujo(a, std::vector<int>{h}, std::vector<int>{});
  EXPECT_EQ(nombres(a, d, false), (Arcos{{"h", "c0"}, {"h", "c1"}, {"h", "c2"}}));
  ASSERT_EQ(d.resto.size(), 1U);
  EXPECT_EQ(d.resto[0].salen, 197U);
  EXPECT_TRUE(d.sencillo.empty());

  // A long answer is drawn whole, alone past twelve nodes, and with no
  // notes past kCentroConNotas.
  std::vector<int> largo;
  for (int i = 0; i <= 150; ++i) largo.push_back(a.id(c(i)));
  d = dibujo(a, largo, std::vector<int>{});
  EXPECT_EQ(d.arcos.size(), 150U);
  EXPECT_EQ(std::count(d.de_la_respuesta.begin(), d.de_la_respuesta.end(), 1), 150);
  EXPECT_TRUE(d.resto.empty());
  EXPECT_EQ(d.sencillo.size(), 151U);
  std::vector<int> medio(largo.begin(), largo.begin() + 13);
  d = dibujo(a, medio, std::vector<int>{});
  EXPECT_EQ(d.arcos.size(), 12U);
  EXPECT_EQ(d.resto.size(), 13U);
  cuentas_cabales(a, d, medio);

  // A set: into each node its first arc from the set, out of one with none
  // its first to the set; then the rest as for any centre (one each, to the
  // set first).
  const std::vector<int> conjunto = {c0, c1, c2, a.id(c(3)), a.id(c(4))};
  d = dibujo(a, std::vector<int>{}, conjunto, true);
  const Arcos todos = nombres(a, d, false);
  for (const Arcos::value_type& x :
       Arcos{{"c0", "c1"}, {"c1", "c2"}, {"c2", "c3"}, {"c3", "c4"}, {"c2", "c0"}})
    EXPECT_NE(std::find(todos.begin(), todos.end(), x), todos.end()) << x.first << " -> " << x.second;
  EXPECT_TRUE(d.sencillo.empty());
  cuentas_cabales(a, d, conjunto);
}

// A graph up to kDibujoEntero arcs is drawn whole, the answer's copy of an
// arc stored twice first.
TEST(ConsultaDibujo, UnGrafoPequenoEntero) {
  Pares p = {{U"a", U"b"}, {U"b", U"c"}, {U"a", U"b"}, {U"c", U"d"}};
  for (int i = 0; p.size() < kDibujoEntero; ++i) p.push_back({U"d", c(i)});
  const AlmacenArcos a = almacen(p);
  const std::vector<int> camino = {a.id(U"a"), a.id(U"b"), a.id(U"c")};
  const Dibujo d = dibujo(a, camino, std::vector<int>{});
  EXPECT_FALSE(d.parte);
  EXPECT_EQ(d.arcos.size(), kDibujoEntero);
  EXPECT_EQ(d.nodos.size(), static_cast<std::size_t>(a.num_nodos()));
  EXPECT_EQ(nombres(a, d, true), (Arcos{{"a", "b"}, {"b", "c"}}));
  EXPECT_TRUE(d.resto.empty());
  p.push_back({U"d", U"e"});
  EXPECT_TRUE(dibujo(almacen(p), camino, std::vector<int>{}).parte);
}

// ---- The pictures on a screen ----

// What a picture, as SVG, shows on a screen of 1200 x 900 pixels when it is
// scaled to fit it: how high the answer's names are (the red text) and
// whether all of them are inside the picture.
struct EnPantalla {
  double ancho = 0, alto = 0;  // of the picture, in points
  double x0 = 0, y0 = 0;       // the graph's origin, from its translate
  int rojos = 0;
  double letra = 1e9;  // the smallest red font, in points
  bool dentro = true;
  double pixeles() const {
    const double escala = std::min(1200 / (ancho * 4 / 3), 900 / (alto * 4 / 3));
    return letra * 4 / 3 * escala;
  }
};

EnPantalla en_pantalla(const std::string& svg) {
  EnPantalla e;
  XML_Parser p = XML_ParserCreate("UTF-8");
  XML_SetUserData(p, &e);
  XML_SetStartElementHandler(p, [](void* datos, const XML_Char* nombre, const XML_Char** atributos) {
    auto& e = *static_cast<EnPantalla*>(datos);
    std::map<std::string, std::string> a;
    for (int i = 0; atributos[i]; i += 2) a[atributos[i]] = atributos[i + 1];
    const std::string_view n(nombre);
    if (n == "svg" && e.ancho == 0) {
      e.ancho = std::strtod(a["width"].c_str(), nullptr);
      e.alto = std::strtod(a["height"].c_str(), nullptr);
    } else if (n == "g" && a["class"] == "graph") {
      const std::string& t = a["transform"];
      const std::size_t i = t.find("translate(");
      if (i != std::string::npos) {
        char* fin = nullptr;
        e.x0 = std::strtod(t.c_str() + i + 10, &fin);
        e.y0 = std::strtod(fin, nullptr);
      }
    } else if (n == "text" && a["fill"] == "red") {
      ++e.rojos;
      e.letra = std::min(e.letra, std::strtod(a["font-size"].c_str(), nullptr));
      const double x = e.x0 + std::strtod(a["x"].c_str(), nullptr),
                   y = e.y0 + std::strtod(a["y"].c_str(), nullptr);
      e.dentro = e.dentro && x >= 0 && x <= e.ancho && y >= 0 && y <= e.alto;
    }
  });
  EXPECT_EQ(XML_Parse(p, svg.data(), static_cast<int>(svg.size()), 1), XML_STATUS_OK);
  XML_ParserFree(p);
  return e;
}

// Graphs like those people have, with hubs that thousands depend on: every
// answer's picture, fitted to the screen, shows all its names at least 8
// pixels high. Drawn with up to 300 arcs around it, a path into a hub of 400
// was a picture 60 times wider than high.
TEST_F(EnUtf8, LaRespuestaSeLeeEnUnaPantalla) {
  Pares hub;
  for (int i = 0; i < 400; ++i) hub.push_back({U"paquete-" + de_utf8(std::to_string(i)), U"libc6"});
  for (int i = 0; i < 400; i += 7)
    hub.push_back({U"paquete-" + de_utf8(std::to_string(i)), U"paquete-" + de_utf8(std::to_string(i + 1))});
  hub.push_back({U"apt", U"libapt-pkg6.0"});
  hub.push_back({U"libapt-pkg6.0", U"libsystemd0"});
  hub.push_back({U"libsystemd0", U"libc6"});
  hub.push_back({U"libc6", U"libgcc-s1"});
  hub.push_back({U"libgcc-s1", U"libc6"});
  for (int i = 0; i < 40; ++i) hub.push_back({U"apt", U"dependencia-" + de_utf8(std::to_string(i))});
  const AlmacenArcos dependencias = almacen(hub);
  const AlmacenArcos cadena = cadena_con_centro();
  Pares nombres_largos;
  for (int i = 0; i < 120; ++i)
    nombres_largos.push_back({U"libpaquete-largo-" + de_utf8(std::to_string(i)),
                              U"libpaquete-largo-" + de_utf8(std::to_string(i + 1))});
  const AlmacenArcos largos = almacen(nombres_largos);
  struct Caso {
    const AlmacenArcos* grafo;
    std::vector<std::string> argumentos;
    int rojos;  // the answer's names in red, "desde" and "hasta" lines included
  };
  const std::vector<Caso> casos = {
      {&dependencias, {"--consulta=mas-corto", "--desde=apt", "--hasta=libc6"}, 4 + 2},
      {&dependencias, {"--consulta=camino", "--desde=paquete-7", "--hasta=libc6"}, 2 + 2},
      {&dependencias, {"--consulta=hay-ciclos"}, 2},
      {&dependencias, {"--consulta=alcanzables", "--desde=apt", "--respuestas=40"}, 40},
      {&cadena, {"--consulta=mas-corto", "--desde=c0", "--hasta=c9"}, 10 + 2},
      {&cadena, {"--consulta=mas-corto", "--desde=c0", "--hasta=c60"}, 61 + 2},
      {&cadena, {"--consulta=ciclo", "--desde=c0"}, 3 + 1},
      {&cadena, {"--consulta=nodos", "--respuestas=1"}, 1},
      {&largos,
       {"--consulta=mas-corto", "--desde=libpaquete-largo-0", "--hasta=libpaquete-largo-99"},
       100 + 2},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(testing::PrintToString(caso.argumentos));
    std::vector<std::string> argumentos = caso.argumentos;
    argumentos.push_back("--salida=svg");
    const Hecho h = preguntar(*caso.grafo, argumentos);
    EXPECT_EQ(h.estado, 0);
    const EnPantalla e = en_pantalla(h.salida);
    EXPECT_EQ(e.rojos, caso.rojos);
    EXPECT_TRUE(e.dentro);
    EXPECT_GE(e.pixeles(), 8) << e.ancho << " x " << e.alto << " pt";
  }
}

// A picture that no screen shows readably is not laid out: a walk past
// kMaxNodosSvg nodes, a set past kMaxNodosJuntos (its first ones are, with
// --respuestas), a picture past kMaxArcosSvg arcs; DOT writes them all.
TEST_F(EnUtf8, LoQueNoSeLeeNoSeDibuja) {
  Pares abanico, ida_y_vuelta, en_anillo;
  for (int i = 0; i < 60; ++i) abanico.push_back({U"raiz", c(i)});
  for (int i = 0; i < 60; ++i) en_anillo.push_back({c(i), c((i + 1) % 60)});
  for (int i = 0; i < 400; ++i) {
    ida_y_vuelta.push_back({U"a", U"b"});
    ida_y_vuelta.push_back({U"b", U"a"});
  }
  const AlmacenArcos cadena = cadena_con_centro(), hojas = almacen(abanico), muchas = almacen(ida_y_vuelta),
                     anillo = almacen(en_anillo);
  struct Caso {
    const AlmacenArcos* grafo;
    std::vector<std::string> argumentos;
    std::string mensaje;  // empty: drawn
  };
  const std::vector<Caso> casos = {
      {&cadena,
       {"--consulta=mas-corto", "--desde=c0", "--hasta=c100"},
       "la respuesta 1 es demasiado grande para dibujarla: 101 nodos, más de los 100 que se leen en una "
       "pantalla "
       "(--salida=dot la escribe)"},
      {&cadena, {"--consulta=mas-corto", "--desde=c0", "--hasta=c99"}, ""},
      {&hojas,
       {"--consulta=alcanzables", "--desde=raiz"},
       "las respuestas son demasiado grandes para dibujarlas: 60 nodos, más de los 40 que se leen en una "
       "pantalla "
       "(--respuestas=40 dibuja los primeros; --salida=dot las escribe)"},
      {&hojas, {"--consulta=alcanzables", "--desde=raiz", "--respuestas=40"}, ""},
      // One answer of 60 nodes: its first answers are no smaller picture.
      {&anillo,
       {"--consulta=componentes", "--respuestas=1"},
       "las respuestas son demasiado grandes para dibujarlas: 60 nodos, más de los 40 que se leen en una "
       "pantalla (--salida=dot las escribe)"},
      {&muchas,
       {"--consulta=circuito-euleriano"},
       "la respuesta 1 es demasiado grande para dibujarla: 800 arcos, más de 600 (--salida=dot la escribe)"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(testing::PrintToString(caso.argumentos));
    for (const char* salida : {"--salida=svg", "--salida=dot"}) {
      std::vector<std::string> argumentos = caso.argumentos;
      argumentos.push_back(salida);
      std::string dicho;
      Hecho h;
      try {
        h = preguntar(*caso.grafo, argumentos);
      } catch (const std::runtime_error& e) {
        dicho = e.what();
      }
      if (std::string_view(salida) == "--salida=svg" && !caso.mensaje.empty()) {
        EXPECT_EQ(dicho, caso.mensaje);
      } else {
        EXPECT_EQ(dicho, "");
        EXPECT_EQ(h.estado, 0);
        EXPECT_NE(h.salida.find("</svg>") != std::string::npos ? 1 : h.salida.find("digraph"),
                  std::string::npos);
      }
    }
  }
}

// hay-ciclos draws the cycle its search found, closed, in red; on a large
// graph too, as the answer the picture is around.
TEST_F(EnUtf8, HayCiclosDibujaSuCiclo) {
  const AlmacenArcos a = almacen({{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"c", U"d"}});
  Leido_dot d = leer_dot(preguntar(a, {"--consulta=hay-ciclos", "--salida=dot"}).salida);
  EXPECT_EQ(d.titulo, "hay-ciclos: si");
  EXPECT_EQ(d.rojos, (Arcos{{"a", "b"}, {"b", "c"}, {"c", "a"}}));
  EXPECT_EQ(d.nodos_rojos, (std::vector<std::string>{"a", "b", "c"}));
  d = leer_dot(preguntar(cadena_con_centro(), {"--consulta=hay-ciclos", "--salida=dot"}).salida);
  EXPECT_EQ(d.titulo, "hay-ciclos: si (parte del grafo)");
  EXPECT_EQ(d.rojos, (Arcos{{"c0", "c1"}, {"c1", "c2"}, {"c2", "c0"}}));
  // No cycle: a title and nothing red.
  d = leer_dot(preguntar(almacen({{U"a", U"b"}}), {"--consulta=hay-ciclos", "--salida=dot"}).salida);
  EXPECT_EQ(d.titulo, "hay-ciclos: no");
  EXPECT_TRUE(d.rojos.empty());
}

// A node's arcs left out are said beside it, by a note joined to it: into
// it from the note, out of it to the note.
TEST_F(EnUtf8, LoQueQuedaFueraSeDice) {
  // The hub is the 201st node to appear.
  const Hecho h = preguntar(cadena_con_centro(), {"--consulta=nodos", "--respuestas=201", "--salida=dot"});
  const Leido_dot d = leer_dot(h.salida.substr(h.salida.find("digraph respuesta_201")));
  EXPECT_EQ(d.nodos_rojos, (std::vector<std::string>{"h"}));
  EXPECT_EQ(d.rotulos.at("\t" + std::to_string(cadena_con_centro().id(U"h")) + "\tsalen"), "+197 arcos");
}

// Each name as an ID of a digraph that cgraph reads back: the same bytes;
// or none, for the names no DOT text holds.
TEST(ConsultaDibujo, NombresQueCgraphLeeIgual) {
  const std::vector<std::string> nombres = {
      "a\\", "b\"\\",  "<c>\\",    "\\",   "\\\\", "\\\\\\", "\"", "node",
      "->",  "a\\\"b", "a\\\\\"b", "\"\"", "a\\b", "<",      ">",
  };
  std::string dot = "digraph g {\n";
  for (const std::string& n : nombres) {
    const std::optional<std::string> id = id_dot(n);
    ASSERT_TRUE(id) << n;
    dot += *id + " -> fin;\n";
  }
  dot += "}\n";
  Agraph_t* g = agmemread(dot.c_str());
  ASSERT_TRUE(g) << dot;
  std::vector<std::string> leidos;
  for (Agnode_t* n = agfstnode(g); n; n = agnxtnode(g, n))
    if (std::string_view(agnameof(n)) != "fin") leidos.emplace_back(agnameof(n));
  agclose(g);
  std::vector<std::string> esperados = nombres;
  std::sort(esperados.begin(), esperados.end());
  std::sort(leidos.begin(), leidos.end());
  EXPECT_EQ(leidos, esperados) << dot;
  for (const char* imposible : {"<\\", "a>\\\"b", "<<\\"}) EXPECT_FALSE(id_dot(imposible)) << imposible;
}

}  // namespace
}  // namespace senderos
