// Queries from the command line: the same answers as the menu, in texto and
// json, on random graphs and on the samples; the plan a command line makes,
// with its errors; the pictures, which cgraph and an XML parser accept.
#include <expat.h>
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "apoyo.hpp"
#include "consultas/consulta_dibujo.hpp"
#include "consultas/consulta_ejecutar.hpp"
#include "consultas/leer_dibujos.hpp"
#include "consultas/preguntar.hpp"
#include "graph/carga.hpp"
#include "locale_latino.hpp"

namespace senderos {
namespace {

using namespace prueba;

// A line of names as the screen writes it: each name and a blank.
std::string en_pantalla(const std::vector<std::string>& nombres) {
  std::string r;
  for (const auto& n : nombres) r += n + " ";
  return r;
}

// What a query answered, as the screen would show it: the path lines
// (walks without their end node), or si/no and what follows it.
struct Leido {
  std::vector<std::string> lineas;
  std::vector<std::vector<std::string>> nombres;  // of each answer, from the JSON
};

enum class Cual { existe, camino, ciclo, hay_ciclos, longitud, euleriano, nodos };

// The texto answers read back, and checked against the JSON ones; a no
// carries the names given that are no node.
Leido leer(Cual cual, const std::string& texto, const std::string& json,
           const std::vector<std::string>& desconocidos) {
  Leido r;
  std::vector<std::string> lineas = partir(texto, "\n");
  EXPECT_EQ(lineas.back(), "");
  lineas.pop_back();
  std::vector<nlohmann::json> objetos;
  for (const std::string& l : partir(json, "\n"))
    if (!l.empty()) objetos.push_back(nlohmann::json::parse(l));
  switch (cual) {
    case Cual::existe:
    case Cual::hay_ciclos:
      EXPECT_EQ(lineas.size(), 1U);
      EXPECT_EQ(objetos.size(), 1U);
      if (lineas.at(0) == "no" && !desconocidos.empty())
        EXPECT_EQ(objetos.at(0), (nlohmann::json{{"respuesta", false}, {"desconocidos", desconocidos}}));
      else
        EXPECT_EQ(objetos.at(0), (nlohmann::json{{"respuesta", lineas.at(0) == "si"}}));
      r.lineas = lineas;
      return r;
    case Cual::euleriano: {
      EXPECT_EQ(lineas.size(), 2U);
      EXPECT_EQ(objetos.size(), 1U);
      const nlohmann::json& o = objetos.at(0);
      r.lineas.push_back(lineas.at(0));
      EXPECT_EQ(o.at("respuesta"), lineas.at(0) == "si");
      if (lineas.at(0) == "no") {
        EXPECT_EQ(o.at("motivo"), lineas.at(1));
        r.lineas.push_back(lineas.at(1));
        return r;
      }
      std::vector<std::string> paseo =
          lineas.at(1).empty() ? std::vector<std::string>{} : partir(lineas.at(1), "\t");
      EXPECT_EQ(o.at("nodos").get<std::vector<std::string>>(), paseo);
      // The screen leaves out the return to the start.
      if (!paseo.empty()) {
        EXPECT_EQ(paseo.front(), paseo.back());
        paseo.pop_back();
      }
      r.lineas.push_back(en_pantalla(paseo));
      return r;
    }
    case Cual::nodos: {
      EXPECT_EQ(objetos.size(), lineas.size());
      std::vector<std::string> nombres;
      for (std::size_t i = 0; i < lineas.size() && i < objetos.size(); ++i) {
        EXPECT_EQ(objetos[i], (nlohmann::json{{"nodo", lineas[i]}}));
        nombres.push_back(lineas[i]);
      }
      r.lineas.push_back(en_pantalla(nombres));
      return r;
    }
    case Cual::camino:
    case Cual::ciclo:
    case Cual::longitud: break;
  }
  EXPECT_EQ(objetos.size(), lineas.size());
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    std::vector<std::string> nombres = partir(lineas[i], "\t");
    if (i < objetos.size()) {
      EXPECT_EQ(objetos[i].at("nodos").get<std::vector<std::string>>(), nombres);
    }
    r.nombres.push_back(nombres);
    if (cual == Cual::longitud) nombres.pop_back();
    r.lineas.push_back(en_pantalla(nombres));
  }
  return r;
}

// The same answers as the menu wrote them in its last turn; nothing when the
// keys ran out before the query did.
std::optional<std::vector<std::string>> del_menu(Cual cual, const Ejecucion& e) {
  const std::string t = ultimo_turno(e);
  auto tras = [&](std::string_view marca) {
    std::size_t p = t.find(marca);
    return p == std::string::npos ? std::string() : t.substr(p + marca.size());
  };
  auto empieza = [](std::string_view s, std::string_view x) { return s.substr(0, x.size()) == x; };
  switch (cual) {
    case Cual::existe:
      return std::vector<std::string>{empieza(tras("\f"), "Si existe el camino buscado ") ? "si" : "no"};
    case Cual::hay_ciclos:
      return std::vector<std::string>{
          t.find("Se ha comprobado que existen ciclos") != std::string::npos ? "si" : "no"};
    case Cual::nodos: {
      std::string l = tras("lista de nodos :");
      return std::vector<std::string>{l.substr(0, l.find('\n'))};
    }
    case Cual::euleriano: {
      std::string resto = tras("lista de nodos :");
      resto = resto.substr(resto.find('\n') + 1);
      if (!empieza(resto, "HAY CICLO\n")) {
        // The odd-degree message starts with a blank on the screen, and the
        // query writes its "vertice" with the accent.
        if (empieza(resto, " ")) resto = resto.substr(1);
        resto = resto.substr(0, resto.find(P));
        if (const auto v = resto.find("vertice"); v != std::string::npos) resto.replace(v, 7, "vértice");
        return std::vector<std::string>{"no", resto};
      }
      resto = resto.substr(10);
      if (empieza(resto, "No existe")) return std::vector<std::string>{"no", resto.substr(0, resto.find(P))};
      return std::vector<std::string>{"si", resto.substr(0, resto.find(P))};
    }
    case Cual::camino:
    case Cual::ciclo:
    case Cual::longitud: break;
  }
  if (e.estado != 0) return std::nullopt;
  std::vector<std::string> r;
  if (cual != Cual::longitud && empieza(tras("\f"), "No existe ningun camino")) return r;
  for (const std::string& s : partir(tras("El camino es:\n"), P)) {
    // Option 3 repeats its paths under each further existence answer, and
    // option 6 ends with its no-walk message on a cleared window.
    if (s.empty() || empieza(s, "Si existe") || empieza(s, "\f")) break;
    r.push_back(s);
  }
  return r;
}

struct Pregunta {
  Cual cual;
  std::vector<std::string> argumentos;  // of the command line
  int opcion;                           // in senderos
  std::vector<std::u32string> lineas;   // typed into the option
};

std::vector<Pregunta> preguntas(const std::string& i, const std::string& f, int n) {
  const std::u32string I = de_utf8(i), F = de_utf8(f);
  const std::string N = std::to_string(n);
  return {
      {Cual::existe, {"--consulta=existe", "--desde=" + i, "--hasta=" + f}, 2, {I, F}},
      {Cual::camino, {"--consulta=camino", "--desde=" + i, "--hasta=" + f}, 3, {I, F}},
      {Cual::ciclo, {"--consulta=ciclo", "--desde=" + i}, 4, {I}},
      {Cual::hay_ciclos, {"--consulta=hay-ciclos"}, 5, {}},
      {Cual::longitud,
       {"--consulta=longitud", "--longitud=" + N, "--desde=" + i, "--hasta=" + f},
       6,
       {de_utf8(N), I, F}},
      {Cual::euleriano, {"--consulta=euleriano"}, 7, {}},
      {Cual::nodos, {"--consulta=nodos"}, 7, {}},
  };
}

// Every query asked of the graph `hacer()` builds, against the menu run on
// it with the same input. Gives how many were compared answer for answer.
int comparar(const std::function<AlmacenArcos()>& hacer, const std::string& i, const std::string& f, int n,
             bool alt) {
  static const int kAlt[] = {0, 1, 3, 4, 5, 6, 7, 2, 8};
  int comparadas = 0;
  for (const Pregunta& q : preguntas(i, f, n)) {
    SCOPED_TRACE(testing::PrintToString(q.argumentos));
    const AlmacenArcos arcos = hacer();
    Hecho texto = preguntar(arcos, q.argumentos);
    std::vector<std::string> con_json = q.argumentos;
    con_json.push_back("--salida=json");
    Hecho json = preguntar(arcos, con_json);
    EXPECT_EQ(texto.estado, json.estado);
    // The names of --desde and --hasta the graph has not, each once: said
    // on standard error in both forms, and in the record of a no.
    std::vector<std::string> desconocidos, avisos;
    for (const std::string& a : q.argumentos)
      for (std::string_view op : {"--desde=", "--hasta="})
        if (a.starts_with(op) && arcos.id_utf8(a.substr(op.size())) == AlmacenArcos::kNinguno &&
            std::find(desconocidos.begin(), desconocidos.end(), a.substr(op.size())) == desconocidos.end()) {
          desconocidos.push_back(a.substr(op.size()));
          avisos.push_back("aviso: \"" + desconocidos.back() + "\" no es un nodo del grafo");
        }
    EXPECT_EQ(texto.avisos, avisos);
    EXPECT_EQ(json.avisos, avisos);
    const Leido leido = leer(q.cual, texto.salida, json.salida, desconocidos);

    Guion g = elegir(alt ? kAlt[q.opcion] : q.opcion, Guion{}.car(U' '));
    for (const auto& l : q.lineas) g.linea(l);
    const Guion mas = otras(60);
    g.teclas.insert(g.teclas.end(), mas.teclas.begin(), mas.teclas.end());
    const std::optional<std::vector<std::string>> menu = del_menu(q.cual, ejecutar(g, alt, false, hacer()));
    if (!menu) continue;
    ++comparadas;
    EXPECT_EQ(leido.lineas, *menu);
    const bool si = q.cual == Cual::existe || q.cual == Cual::hay_ciclos || q.cual == Cual::euleriano
                        ? leido.lineas.front() == "si"
                    : q.cual == Cual::nodos ? arcos.num_nodos() > 0
                                            : !leido.lineas.empty();
    EXPECT_EQ(texto.estado, si ? 0 : 1);
    if (q.cual == Cual::longitud)
      for (const auto& paseo : leido.nombres) {
        EXPECT_EQ(paseo.size(), static_cast<std::size_t>(n) + 1);
        EXPECT_EQ(paseo.back(), f);
      }
  }
  return comparadas;
}

const std::vector<nodo> kNombres = {U"a", U"b", U"c", U"A", U"a ", U"ñ", U"d", U"e"};

TEST_F(EnUtf8, LasRespuestasDelMenuEnGrafosAlAzar) {
  std::mt19937 azar(20261225);
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
  int comparadas = 0;
  for (int caso = 0; caso < 120; ++caso) {
    Pares pares;
    const int nodos = entre(1, 6);
    for (int k = entre(0, 9); k > 0; --k) {
      if (!pares.empty() && entre(0, 6) == 0)
        pares.push_back(pares[static_cast<std::size_t>(entre(0, static_cast<int>(pares.size()) - 1))]);
      else
        pares.push_back({kNombres[static_cast<std::size_t>(entre(0, nodos - 1))],
                         kNombres[static_cast<std::size_t>(entre(0, nodos - 1))]});
    }
    auto nombre = [&] {
      return entre(0, 9) == 0 ? std::string("zz") : a_utf8(kNombres[static_cast<std::size_t>(entre(0, 6))]);
    };
    SCOPED_TRACE(caso);
    comparadas +=
        comparar([&] { return almacen(pares); }, nombre(), nombre(), entre(-1, 5), entre(0, 1) == 1);
  }
  // Nearly every query ends within the keys given.
  EXPECT_GT(comparadas, 120 * 7 * 9 / 10);
}

TEST_F(EnUtf8, LasRespuestasDelMenuEnLosEjemplos) {
  int comparadas = 0;
  for (const auto& entrada : std::filesystem::directory_iterator(SENDEROS_EJEMPLOS)) {
    const std::string ruta = entrada.path().string();
    if (!ruta.ends_with(".txt") && !ruta.ends_with(".tsv") && !ruta.ends_with(".dot")) continue;
    auto hacer = [&] {
      std::string error;
      AlmacenArcos a;
      EXPECT_TRUE(cargar_fichero(ruta, std::nullopt, a, error)) << error;
      return a;
    };
    const AlmacenArcos arcos = hacer();
    SCOPED_TRACE(ruta);
    // The first nodes both ways, and a name the graph does not have.
    std::vector<std::string> nombres = {"no esta"};
    for (int i = 0; i < std::min(arcos.num_nodos(), 4); ++i) nombres.emplace_back(arcos.texto(i));
    for (const auto& i : nombres)
      for (const auto& f : nombres) comparadas += comparar(hacer, i, f, i.size() % 4 + 1, f.size() % 2 == 0);
  }
  EXPECT_GT(comparadas, 500);
}

// The exact lines and statuses, where the menu's screens leave room to doubt.
TEST_F(EnUtf8, LineasYEstados) {
  const Pares triangulos = {{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"},
                            {U"a", U"d"}, {U"d", U"e"}, {U"e", U"a"}};
  struct Caso {
    Pares grafo;
    std::vector<std::string> argumentos;
    std::string salida;
    int estado;
  };
  const std::vector<Caso> casos = {
      // Both checks pass, but no closed walk of 3 arcs: the screen's
      // "HAY CICLO" with nothing below it.
      {{{U"a", U"b"}, {U"a", U"c"}, {U"b", U"c"}}, {"--consulta=euleriano"}, "si\n\n", 0},
      {{{U"a", U"b"}, {U"a", U"c"}, {U"b", U"c"}},
       {"--consulta=euleriano", "--salida=json"},
       "{\"respuesta\":true,\"nodos\":[]}\n",
       0},
      // The empty graph: "HAY CICLO", then not connected.
      {{}, {"--consulta=euleriano"}, "no\nNo existe un ciclo euleriano, el grafo no es conexo\n", 1},
      {{{U"a", U"b"}},
       {"--consulta=euleriano", "--salida=json"},
       "{\"respuesta\":false,\"motivo\":\"No existe ciclo euleriano, hay un vértice de grado impar\"}\n",
       1},
      {triangulos, {"--consulta=euleriano"}, "si\na\tb\tc\ta\tb\tc\ta\n", 0},
      {{}, {"--consulta=nodos"}, "", 1},
      {{}, {"--consulta=hay-ciclos"}, "no\n", 1},
      {{{U"a", U"b"}}, {"--consulta=existe", "--desde=b", "--hasta=a"}, "no\n", 1},
      // An arc stored twice is two answers.
      {{{U"a", U"b"}, {U"a", U"b"}}, {"--consulta=camino", "--desde=a", "--hasta=b"}, "a\tb\na\tb\n", 0},
      {{{U"a", U"b"}}, {"--consulta=camino", "--desde=b", "--hasta=a"}, "", 1},
      // Names are given exactly, in NFC: e and U+0301 are é; case counts.
      {{{U"é", U"b"}}, {"--consulta=camino", "--desde=e\xCC\x81", "--hasta=b"}, "\xC3\xA9\tb\n", 0},
      {{{U"a", U"b"}}, {"--consulta=camino", "--desde=A", "--hasta=b"}, "", 1},
      {{{U"a b", U"c"}}, {"--consulta", "camino", "--desde", "a b", "--hasta", "c"}, "a b\tc\n", 0},
      // A walk of N arcs is N+1 nodes; lengths below 1 have none.
      {{{U"a", U"b"}, {U"b", U"a"}},
       {"--consulta=longitud", "--longitud=3", "--desde=a", "--hasta=b"},
       "a\tb\ta\tb\n",
       0},
      {{{U"a", U"a"}}, {"--consulta=longitud", "--longitud=0", "--desde=a", "--hasta=a"}, "", 1},
      {{{U"a", U"a"}}, {"--consulta=longitud", "--longitud= -3 ", "--desde=a", "--hasta=a"}, "", 1},
      // --respuestas stops early; a yes or no is one answer whatever it says.
      {triangulos,
       {"--consulta=longitud", "--longitud=6", "--desde=a", "--hasta=a", "--respuestas=2"},
       "a\tb\tc\ta\tb\tc\ta\na\tb\tc\ta\td\te\ta\n",
       0},
      {triangulos, {"--consulta=nodos", "--respuestas=1", "--salida=json"}, "{\"nodo\":\"a\"}\n", 0},
      {triangulos, {"--consulta=existe", "--desde=a", "--hasta=e", "--respuestas=5"}, "si\n", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c.argumentos));
    Hecho h = preguntar(almacen(c.grafo), c.argumentos);
    EXPECT_EQ(h.salida, c.salida);
    EXPECT_EQ(h.estado, c.estado);
  }
}

// The queries graph libraries answer: the exact lines and statuses, in the
// orders the searches define, and the same answers in JSON.
TEST_F(EnUtf8, RecorridosLineasYEstados) {
  const Pares euleriano = {{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"},
                           {U"a", U"d"}, {U"d", U"e"}, {U"e", U"a"}};
  const Pares partido = {{U"a", U"b"}, {U"b", U"a"}, {U"c", U"d"}, {U"d", U"c"}};
  // From a to d: a b c d, a b d, a c d; a -> b twice.
  const Pares rombo = {{U"a", U"b"}, {U"a", U"b"}, {U"a", U"c"}, {U"b", U"c"}, {U"c", U"d"}, {U"b", U"d"}};
  struct Caso {
    Pares grafo;
    std::vector<std::string> argumentos;
    std::string salida;
    int estado;
    bool motivo = false;  // the line is why there is no walk
  };
  const std::vector<Caso> casos = {
      // The fewest arcs, where option 3 goes the long way; among equal ones
      // the first reached, though c -> d is stored before b -> d.
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"d"}, {U"a", U"e"}, {U"e", U"d"}},
       {"--consulta=mas-corto", "--desde=a", "--hasta=d"},
       "a\te\td\n",
       0},
      {{{U"a", U"b"}, {U"a", U"c"}, {U"c", U"d"}, {U"b", U"d"}},
       {"--consulta=mas-corto", "--desde=a", "--hasta=d"},
       "a\tb\td\n",
       0},
      // From a node to itself: the shortest cycle through it, a loop if any.
      {euleriano, {"--consulta=mas-corto", "--desde=a", "--hasta=a"}, "a\tb\tc\ta\n", 0},
      {{{U"a", U"b"}, {U"b", U"a"}, {U"a", U"a"}},
       {"--consulta=mas-corto", "--desde=a", "--hasta=a"},
       "a\ta\n",
       0},
      {euleriano, {"--consulta=mas-corto", "--desde=b", "--hasta=d"}, "b\tc\ta\td\n", 0},
      {{{U"a", U"b"}}, {"--consulta=mas-corto", "--desde=b", "--hasta=a"}, "", 1},
      {{{U"a", U"b"}}, {"--consulta=mas-corto", "--desde=a", "--hasta=zz"}, "", 1},
      // Every arc once, from the first node; repeated arcs and loops count.
      {euleriano, {"--consulta=circuito-euleriano"}, "a\tb\tc\ta\td\te\ta\n", 0},
      {{{U"a", U"b"}, {U"b", U"a"}, {U"a", U"b"}, {U"b", U"a"}, {U"b", U"b"}},
       {"--consulta=circuito-euleriano"},
       "a\tb\ta\tb\tb\ta\n",
       0},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"a", U"c"}},
       {"--consulta=circuito-euleriano"},
       "el nodo a tiene 1 arco de entrada y 2 de salida\n",
       1,
       true},
      {partido,
       {"--consulta=circuito-euleriano"},
       "los arcos no están todos en una misma parte fuertemente conexa\n",
       1,
       true},
      {{}, {"--consulta=circuito-euleriano"}, "el grafo no tiene arcos\n", 1, true},
      // The open trail starts where one more arc goes out than in.
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"c", U"d"}},
       {"--consulta=camino-euleriano"},
       "c\ta\tb\tc\td\n",
       0},
      {euleriano, {"--consulta=camino-euleriano"}, "a\tb\tc\ta\td\te\ta\n", 0},
      {{{U"a", U"b"}, {U"c", U"d"}},
       {"--consulta=camino-euleriano"},
       "los nodos a y c tienen cada uno un arco más de salida que de entrada\n",
       1,
       true},
      {{{U"x", U"a"}, {U"x", U"c"}},
       {"--consulta=camino-euleriano"},
       "el nodo x tiene 0 arcos de entrada y 2 de salida\n",
       1,
       true},
      {{{U"p", U"x"}, {U"y", U"p"}, {U"z", U"p"}},
       {"--consulta=camino-euleriano"},
       "los nodos p y x tienen cada uno un arco más de entrada que de salida\n",
       1,
       true},
      {partido,
       {"--consulta=camino-euleriano"},
       "los arcos no están todos en una misma parte conexa\n",
       1,
       true},
      {{}, {"--consulta=camino-euleriano"}, "el grafo no tiene arcos\n", 1, true},
      // Depth-first, successors in store order; an arc stored twice makes no
      // second path; from a node to itself there is none.
      {rombo, {"--consulta=caminos-simples", "--desde=a", "--hasta=d"}, "a\tb\tc\td\na\tb\td\na\tc\td\n", 0},
      {rombo,
       {"--consulta=caminos-simples", "--desde=a", "--hasta=d", "--longitud-maxima=2"},
       "a\tb\td\na\tc\td\n",
       0},
      {rombo, {"--consulta=caminos-simples", "--desde=a", "--hasta=d", "--longitud-maxima=0"}, "", 1},
      {rombo,
       {"--consulta=caminos-simples", "--desde=a", "--hasta=d", "--longitud-maxima=99999999999999999999"},
       "a\tb\tc\td\na\tb\td\na\tc\td\n",
       0},
      {rombo,
       {"--consulta=caminos-simples", "--desde=a", "--hasta=d", "--respuestas=2"},
       "a\tb\tc\td\na\tb\td\n",
       0},
      {euleriano, {"--consulta=caminos-simples", "--desde=a", "--hasta=a"}, "", 1},
      {rombo, {"--consulta=caminos-simples", "--desde=d", "--hasta=a"}, "", 1},
      // Each from its first node in first-appearance order, not repeated at
      // the end; a loop is a cycle of one node.
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"b", U"a"}, {U"c", U"c"}, {U"a", U"b"}},
       {"--consulta=ciclos-simples"},
       "a\tb\tc\na\tb\nc\n",
       0},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"b", U"a"}, {U"c", U"c"}},
       {"--consulta=ciclos-simples", "--longitud-maxima=2"},
       "a\tb\nc\n",
       0},
      {{{U"c", U"a"}, {U"a", U"b"}, {U"b", U"c"}}, {"--consulta=ciclos-simples"}, "c\ta\tb\n", 0},
      {rombo, {"--consulta=ciclos-simples"}, "", 1},
      {euleriano, {"--consulta=ciclos-simples", "--longitud-maxima=0"}, "", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c.argumentos));
    const AlmacenArcos a = almacen(c.grafo);
    Hecho h = preguntar(a, c.argumentos);
    EXPECT_EQ(h.salida, c.salida);
    EXPECT_EQ(h.estado, c.estado);
    std::string json;
    for (const std::string& l : partir(c.salida, "\n")) {
      if (l.empty()) continue;
      const nlohmann::ordered_json o = c.motivo ? nlohmann::ordered_json{{"respuesta", false}, {"motivo", l}}
                                                : nlohmann::ordered_json{{"nodos", partir(l, "\t")}};
      json += o.dump() + "\n";
    }
    std::vector<std::string> con_json = c.argumentos;
    con_json.push_back("--salida=json");
    h = preguntar(a, con_json);
    EXPECT_EQ(h.salida, json);
    EXPECT_EQ(h.estado, c.estado);
  }
}

TEST_F(EnUtf8, VariasConsultasConUnaCarga) {
  const AlmacenArcos a = almacen({{U"a", U"b"}, {U"b", U"c"}});
  // Comments, empty lines and a CRLF end; a query without answers keeps its
  // header, and in json has a record that says so.
  Fichero f("# consultas\ncamino\ta\tc\r\n\nhay-ciclos\nlongitud\t2\tc\ta\nnodos\n");
  Hecho h = preguntar(a, {"--consultas=" + f.ruta(), "--respuestas=2"});
  EXPECT_EQ(h.salida,
            "==> línea 2: camino a c <==\na\tb\tc\n==> línea 4: hay-ciclos <==\nno\n"
            "==> línea 5: longitud 2 c a <==\n==> línea 6: nodos <==\na\nb\n");
  EXPECT_EQ(h.estado, 0);  // some query had an answer
  h = preguntar(a, {"--consultas=" + f.ruta(), "--salida=json"});
  EXPECT_EQ(h.salida,
            "{\"linea\":2,\"nodos\":[\"a\",\"b\",\"c\"]}\n{\"linea\":4,\"respuesta\":false}\n"
            "{\"linea\":5,\"respuestas\":0}\n{\"linea\":6,\"nodo\":\"a\"}\n{\"linea\":6,\"nodo\":\"b\"}\n{"
            "\"linea\":6,\"nodo\":\"c\"}\n");
  Fichero ninguna("hay-ciclos\nexiste\tc\ta\n");
  EXPECT_EQ(preguntar(a, {"--consultas=" + ninguna.ruta()}).estado, 1);
}

// The optional bound in a line of its own or left out; a walk's reason as
// its query's one answer.
TEST_F(EnUtf8, VariasConsultasConRecorridos) {
  const AlmacenArcos a =
      almacen({{U"a", U"b"}, {U"a", U"b"}, {U"a", U"c"}, {U"b", U"c"}, {U"c", U"d"}, {U"b", U"d"}});
  Fichero f(
      "mas-corto\ta\td\ncaminos-simples\ta\td\t2\ncaminos-simples\ta\td\nciclos-simples\t1\n"
      "circuito-euleriano\n");
  Hecho h = preguntar(a, {"--consultas=" + f.ruta()});
  EXPECT_EQ(h.salida,
            "==> línea 1: mas-corto a d <==\na\tb\td\n"
            "==> línea 2: caminos-simples a d 2 <==\na\tb\td\na\tc\td\n"
            "==> línea 3: caminos-simples a d <==\na\tb\tc\td\na\tb\td\na\tc\td\n"
            "==> línea 4: ciclos-simples 1 <==\n"
            "==> línea 5: circuito-euleriano <==\nel nodo a tiene 0 arcos de entrada y 3 de salida\n");
  EXPECT_EQ(h.estado, 0);
  h = preguntar(a, {"--consultas=" + f.ruta(), "--salida=json", "--respuestas=1"});
  EXPECT_EQ(
      h.salida,
      "{\"linea\":1,\"nodos\":[\"a\",\"b\",\"d\"]}\n{\"linea\":2,\"nodos\":[\"a\",\"b\",\"d\"]}\n"
      "{\"linea\":3,\"nodos\":[\"a\",\"b\",\"c\",\"d\"]}\n{\"linea\":4,\"respuestas\":0}\n"
      "{\"linea\":5,\"respuesta\":false,\"motivo\":\"el nodo a tiene 0 arcos de entrada y 3 de salida\"}\n");
  Fichero ninguna("ciclos-simples\ncircuito-euleriano\ncaminos-simples\ta\ta\n");
  EXPECT_EQ(preguntar(a, {"--consultas=" + ninguna.ruta()}).estado, 1);
}

// What a command line gives in query mode: the plan's error, with the
// usage or (for a line of --consultas) without it.
TEST(ConsultaPlan, Errores) {
  Fichero bien("existe\ta\tb\n");
  Fichero mal_nombre("existe\ta\tb\n\ncaminos\ta\tb\n");
  Fichero pocos("camino\ta\n");
  Fichero sobran("hay-ciclos\tx\n");
  Fichero largo("longitud\t40000\ta\tb\n");
  Fichero simples_pocos("caminos-simples\ta\n");
  Fichero simples_sobran("caminos-simples\ta\tb\t3\t4\n");
  Fichero ciclos_sobran("ciclos-simples\t3\t4\n");
  Fichero ciclos_mal("ciclos-simples\t-1\n");
  Fichero sin_desde("alcanzables\n");
  Fichero componentes_sobran("componentes\ta\tb\n");
  Fichero orden("orden-topologico\ta\n");
  struct Caso {
    std::vector<std::string> argumentos;
    std::string error;
    bool uso;
  };
  const std::vector<Caso> casos = {
      {{"--consulta=otra"},
       "consulta desconocida: otra (existe, camino, ciclo, hay-ciclos, longitud, euleriano, nodos, "
       "mas-corto, circuito-euleriano, camino-euleriano, caminos-simples, ciclos-simples, alcanzables, "
       "antecesores, componentes, orden-topologico)",
       true},
      {{"--consulta=camino", "--desde=a"}, "la consulta camino necesita --hasta", true},
      {{"--consulta=ciclo", "--desde=a", "--hasta=b"}, "la consulta ciclo no lleva --hasta", true},
      {{"--consulta=longitud", "--longitud=32768", "--desde=a", "--hasta=b"},
       "--longitud debe ser un número entero de -32768 a 32767: 32768",
       true},
      {{"--consulta=longitud", "--longitud=+3", "--desde=a", "--hasta=b"},
       "--longitud debe ser un número entero de -32768 a 32767: +3",
       true},
      {{"--consulta=longitud", "--longitud=", "--desde=a", "--hasta=b"},
       "--longitud debe ser un número entero de -32768 a 32767: ",
       true},
      {{"--consulta=nodos", "--salida=xml"}, "salida desconocida: xml (texto, json, dot o svg)", true},
      {{"--consulta=nodos", "--respuestas=0"}, "--respuestas debe ser un número entero mayor que 0: 0", true},
      {{"--consulta=nodos", "--consultas=" + bien.ruta()}, "--consulta y --consultas no van juntas", true},
      {{"--consultas=" + bien.ruta(), "--desde=a"},
       "--desde no vale con --consultas: cada línea lleva sus argumentos",
       true},
      {{"--consultas=-", "-"}, "la entrada estándar no puede dar a la vez el grafo y las consultas", true},
      {{"--consultas=" + mal_nombre.ruta()},
       mal_nombre.ruta() + ":3: consulta desconocida: caminos (existe, camino, ciclo, hay-ciclos, longitud, "
                           "euleriano, nodos, mas-corto, circuito-euleriano, camino-euleriano, "
                           "caminos-simples, ciclos-simples, alcanzables, antecesores, componentes, "
                           "orden-topologico)",
       false},
      {{"--consultas=" + pocos.ruta()},
       pocos.ruta() + ":1: la consulta camino lleva 2 argumentos (desde, hasta), no 1",
       false},
      {{"--consultas=" + sobran.ruta()},
       sobran.ruta() + ":1: la consulta hay-ciclos lleva 0 argumentos, no 1",
       false},
      {{"--consultas=" + largo.ruta()},
       largo.ruta() + ":1: longitud debe ser un número entero de -32768 a 32767: 40000",
       false},
      {{"--consultas=/no/existe"}, "/no/existe: No such file or directory", false},
      // The queries graph libraries answer; --longitud-maxima may be left out.
      {{"--consulta=mas-corto", "--hasta=b"}, "la consulta mas-corto necesita --desde", true},
      {{"--consulta=mas-corto", "--desde=a", "--hasta=b", "--longitud-maxima=3"},
       "la consulta mas-corto no lleva --longitud-maxima",
       true},
      {{"--consulta=circuito-euleriano", "--desde=a"},
       "la consulta circuito-euleriano no lleva --desde",
       true},
      {{"--consulta=caminos-simples", "--desde=a", "--longitud-maxima=3"},
       "la consulta caminos-simples necesita --hasta",
       true},
      {{"--consulta=ciclos-simples", "--longitud-maxima=-1"},
       "--longitud-maxima debe ser un número entero igual o mayor que 0: -1",
       true},
      {{"--consulta=ciclos-simples", "--longitud-maxima=tres"},
       "--longitud-maxima debe ser un número entero igual o mayor que 0: tres",
       true},
      {{"--consulta=ciclos-simples", "--longitud-maxima=+3"},
       "--longitud-maxima debe ser un número entero igual o mayor que 0: +3",
       true},
      {{"--consultas=" + simples_pocos.ruta()},
       simples_pocos.ruta() + ":1: la consulta caminos-simples lleva 2 argumentos (desde, hasta) y 1 "
                              "opcional (longitud-maxima), no 1",
       false},
      {{"--consultas=" + simples_sobran.ruta()},
       simples_sobran.ruta() + ":1: la consulta caminos-simples lleva 2 argumentos (desde, hasta) y 1 "
                               "opcional (longitud-maxima), no 4",
       false},
      {{"--consultas=" + ciclos_sobran.ruta()},
       ciclos_sobran.ruta() +
           ":1: la consulta ciclos-simples lleva 0 argumentos y 1 opcional (longitud-maxima), no 2",
       false},
      {{"--consultas=" + ciclos_mal.ruta()},
       ciclos_mal.ruta() + ":1: longitud-maxima debe ser un número entero igual o mayor que 0: -1",
       false},  // The queries of dependency graphs; --desde may be left out of componentes.
      {{"--consulta=alcanzables"}, "la consulta alcanzables necesita --desde", true},
      {{"--consulta=alcanzables", "--hasta=a"}, "la consulta alcanzables no lleva --hasta", true},
      {{"--consulta=antecesores", "--desde=a"}, "la consulta antecesores no lleva --desde", true},
      {{"--consulta=componentes", "--hasta=a"}, "la consulta componentes no lleva --hasta", true},
      {{"--consulta=orden-topologico", "--desde=a"}, "la consulta orden-topologico no lleva --desde", true},
      {{"--consultas=" + sin_desde.ruta()},
       sin_desde.ruta() + ":1: la consulta alcanzables lleva 1 argumento (desde), no 0",
       false},
      {{"--consultas=" + componentes_sobran.ruta()},
       componentes_sobran.ruta() +
           ":1: la consulta componentes lleva 0 argumentos y 1 opcional (desde), no 2",
       false},
      {{"--consultas=" + orden.ruta()},
       orden.ruta() + ":1: la consulta orden-topologico lleva 0 argumentos, no 1",
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c.argumentos));
    Ordenes o = analizar_ordenes(c.argumentos, true);
    ASSERT_EQ(o.accion, Ordenes::Accion::ejecutar) << o.error;
    FalloPlan fallo;
    EXPECT_FALSE(planear(o, fallo));
    EXPECT_EQ(fallo.mensaje, c.error);
    EXPECT_EQ(fallo.uso, c.uso);
  }
}

// A query's options make no sense without one; with one, the graph comes
// from standard input even on a terminal.
TEST(ConsultaPlan, LineaDeOrdenes) {
  Ordenes o = analizar_ordenes({"--desde=a", "g"}, true);
  EXPECT_EQ(o.accion, Ordenes::Accion::error);
  EXPECT_EQ(o.error, "--desde solo vale con --consulta o --consultas");
  o = analizar_ordenes({"--consulta=nodos", "--hasta"}, true);
  EXPECT_EQ(o.error, "falta el valor de --hasta");
  o = analizar_ordenes({"--consulta=nodos"}, true);
  EXPECT_EQ(o.fichero, "-");
  o = analizar_ordenes({"g.txt", "--desde", "-x", "--consulta", "ciclo"}, true);
  EXPECT_EQ(o.fichero, "g.txt");
  FalloPlan fallo;
  auto plan = planear(o, fallo);
  ASSERT_TRUE(plan) << fallo.mensaje;
  ASSERT_EQ(plan->peticiones.size(), 1U);
  EXPECT_EQ(plan->peticiones[0].consulta->nombre, "ciclo");
  EXPECT_EQ(plan->peticiones[0].argumentos, std::vector<std::string>{"-x"});
  EXPECT_EQ(plan->limite(), std::numeric_limits<long long>::max());
  plan->salida = FormaSalida::svg;
  EXPECT_EQ(plan->limite(), 1);  // one picture unless asked for more
}

// ---- Pictures ----

// Names that DOT must quote or escape, and a repeated arc.
const Pares kRaros = {{U"node", U"a b"},   {U"a b", U"\"q\""}, {U"\"q\"", U"x\\y"},
                      {U"x\\y", U"Ávila"}, {U"Ávila", U"->"},  {U"node", U"a b"}};

TEST_F(EnUtf8, UnDotQueGraphvizLee) {
  const AlmacenArcos a = almacen(kRaros);
  Hecho h = preguntar(a, {"--consulta=camino", "--desde=node", "--hasta=->", "--salida=dot"});
  EXPECT_EQ(h.estado, 0);
  Leido_dot d = leer_dot(h.salida);
  std::vector<std::pair<std::string, std::string>> todos;
  for (const auto& [x, y] : kRaros) todos.emplace_back(a_utf8(x), a_utf8(y));
  std::sort(todos.begin(), todos.end());
  EXPECT_EQ(d.arcos, todos);
  // The path, one copy of the repeated arc, in red; the ends labelled; the
  // backslash of a name kept by doubling it in its label.
  EXPECT_EQ(d.rojos,
            (std::vector<std::pair<std::string, std::string>>{
                {"\"q\"", "x\\y"}, {"a b", "\"q\""}, {"node", "a b"}, {"x\\y", "Ávila"}, {"Ávila", "->"}}));
  EXPECT_EQ(d.rotulos, (std::map<std::string, std::string>{
                           {"node", "node\\n(desde)"}, {"->", "->\\n(hasta)"}, {"x\\y", "x\\\\y"}}));
  EXPECT_EQ(d.titulo, "camino node ->: respuesta 1");

  // One graph per answer with --respuestas; an end that is in no arc is
  // drawn alone; a cycle's one end is both.
  h = preguntar(a, {"--consulta=camino", "--desde=node", "--hasta=a b", "--salida=dot", "--respuestas=5"});
  EXPECT_EQ(h.salida.find("digraph respuesta_3"), std::string::npos);
  ASSERT_NE(h.salida.find("digraph respuesta_2"), std::string::npos);
  leer_dot(h.salida.substr(h.salida.find("digraph respuesta_2")));
  h = preguntar(a, {"--consulta=existe", "--desde=otro", "--hasta=node", "--salida=dot"});
  d = leer_dot(h.salida);
  EXPECT_EQ(d.rotulos["otro"], "otro\\n(desde)");
  EXPECT_EQ(d.titulo, "existe otro node: no");
  h = preguntar(almacen({{U"a", U"a"}}), {"--consulta=ciclo", "--desde=a", "--salida=dot"});
  EXPECT_EQ(leer_dot(h.salida).rotulos["a"], "a\\n(desde)");
  h = preguntar(almacen({{U"a", U"b"}, {U"b", U"a"}}),
                {"--consulta=camino", "--desde=a", "--hasta=a", "--salida=dot"});
  EXPECT_EQ(leer_dot(h.salida).rotulos["a"], "a\\n(desde y hasta)");
  h = preguntar(almacen({{U"a", U"b"}}), {"--consulta=camino", "--desde=b", "--hasta=a", "--salida=svg"});
  EXPECT_EQ(h.salida, "");  // no answer, no picture
  EXPECT_EQ(h.estado, 1);
}

// An Eulerian circuit goes along each copy of a repeated arc: every copy red.
TEST_F(EnUtf8, UnCircuitoEnDotConCadaArco) {
  Hecho h = preguntar(almacen({{U"a", U"b"}, {U"b", U"a"}, {U"a", U"b"}, {U"b", U"a"}, {U"c", U"c"}}),
                      {"--consulta=circuito-euleriano", "--salida=dot"});
  EXPECT_EQ(h.estado, 1);
  EXPECT_EQ(leer_dot(h.salida).titulo,
            "circuito-euleriano: no, los arcos no están todos en una misma parte "
            "fuertemente conexa");
  h = preguntar(almacen({{U"a", U"b"}, {U"b", U"a"}, {U"a", U"b"}, {U"b", U"a"}}),
                {"--consulta=circuito-euleriano", "--salida=dot"});
  EXPECT_EQ(h.estado, 0);
  const Leido_dot d = leer_dot(h.salida);
  EXPECT_EQ(d.titulo, "circuito-euleriano: respuesta 1");
  EXPECT_EQ(d.rojos, d.arcos);
  EXPECT_EQ(d.rojos.size(), 4U);
}

// A simple cycle is written without its first node again, but its picture
// has the arc that closes it red too; a loop's one arc as well.
TEST_F(EnUtf8, UnCicloSimpleEnDotCerrado) {
  using Arcos = std::vector<std::pair<std::string, std::string>>;
  const AlmacenArcos a = almacen({{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"c", U"c"}});
  Hecho h = preguntar(a, {"--consulta=ciclos-simples", "--salida=dot", "--respuestas=1"});
  EXPECT_EQ(h.estado, 0);
  EXPECT_EQ(leer_dot(h.salida).rojos, (Arcos{{"a", "b"}, {"b", "c"}, {"c", "a"}}));
  h = preguntar(a, {"--consulta=ciclos-simples", "--salida=dot", "--respuestas=2"});
  ASSERT_NE(h.salida.find("digraph respuesta_2"), std::string::npos);
  EXPECT_EQ(leer_dot(h.salida.substr(h.salida.find("digraph respuesta_2"))).rojos, (Arcos{{"c", "c"}}));
}

// The SVG is one well-formed XML document with an svg root that holds the
// names and the title; several pictures are one document too.
TEST_F(EnUtf8, UnSvgQueUnAnalizadorXmlAcepta) {
  Hecho h = preguntar(almacen(kRaros), {"--consulta=euleriano", "--salida=svg"});
  EXPECT_EQ(h.estado, 1);
  Estado estado;
  EXPECT_TRUE(xml(h.salida, estado));
  EXPECT_EQ(estado.raiz, "svg");
  EXPECT_EQ(estado.svg, 1);
  for (const char* x :
       {"Ávila", "\"q\"", "x\\y", "euleriano: no, No existe ciclo euleriano, hay un vértice de grado impar"})
    EXPECT_NE(estado.texto.find(x), std::string::npos) << x;
  h = preguntar(almacen(kRaros), {"--consulta=nodos", "--salida=svg", "--respuestas=3"});
  estado = {};
  EXPECT_TRUE(xml(h.salida, estado));
  EXPECT_EQ(estado.raiz, "svg");
  EXPECT_EQ(estado.svg, 4);
  EXPECT_NE(estado.texto.find("nodos: respuesta 3"), std::string::npos);
  h = preguntar(almacen(kRaros), {"--consulta=caminos-simples", "--desde=node", "--hasta=Ávila",
                                  "--salida=svg", "--respuestas=2"});
  EXPECT_EQ(h.estado, 0);
  estado = {};
  EXPECT_TRUE(xml(h.salida, estado));
  EXPECT_EQ(estado.svg, 1);  // node -> a b twice is still one path: one picture
  EXPECT_NE(estado.texto.find("caminos-simples node Ávila: respuesta 1"), std::string::npos);
  h = preguntar(almacen(kRaros), {"--consulta=camino-euleriano", "--salida=svg"});
  estado = {};
  EXPECT_TRUE(xml(h.salida, estado));
  EXPECT_NE(estado.texto.find("camino-euleriano: no, el nodo node tiene 0 arcos de entrada y 2 de salida"),
            std::string::npos);
}

// ---- Output ----

TEST(ConsultaSalida, UnErrorDeEscrituraSeDice) {
  std::FILE* f = std::fopen("/dev/full", "w");
  ASSERT_TRUE(f);
  {
    Salida s(f);
    std::fputs("si\n", f);
    try {
      s.terminar();
      ADD_FAILURE() << "sin error";
    } catch (const ErrorEscritura& e) {
      EXPECT_EQ(e.numero, ENOSPC);
    }
  }
  std::fclose(f);
}

// A pipe whose reader is gone: the program dies by SIGPIPE, quietly, both
// when the search's check finds it out and when a write does with SIGPIPE
// ignored.
TEST(ConsultaSalida, SinLectorMuerePorSigpipe) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto sin_lector = [](bool ignorada, bool escribir) {
    int tubo[2];
    if (pipe(tubo) != 0) std::abort();
    close(tubo[0]);
    std::signal(SIGPIPE, ignorada ? SIG_IGN : SIG_DFL);
    std::FILE* f = fdopen(tubo[1], "w");
    Salida s(f, true);
    if (escribir) {
      std::fputs("si\n", f);
      s.tras_respuesta();
    } else {
      s.vigilar();
    }
    std::exit(0);
  };
  EXPECT_EXIT(sin_lector(false, false), testing::KilledBySignal(SIGPIPE), "^$");
  EXPECT_EXIT(sin_lector(true, true), testing::KilledBySignal(SIGPIPE), "^$");
}

// The first answer goes out at once; one that follows close behind, at the
// searches' next check.
TEST(ConsultaSalida, CadaRespuestaSaleEnSeguida) {
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  std::FILE* f = fdopen(tubo[1], "w");
  std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
  Salida s(f, true);
  auto leido = [&] {
    char b[64];
    pollfd p{tubo[0], POLLIN, 0};
    if (poll(&p, 1, 0) != 1) return std::string();
    return std::string(b, static_cast<std::size_t>(read(tubo[0], b, sizeof b)));
  };
  std::fputs("uno\n", f);
  s.tras_respuesta();
  EXPECT_EQ(leido(), "uno\n");
  std::fputs("dos\n", f);
  s.tras_respuesta();
  std::string dos = leido();
  usleep(3000);
  s.vigilar();
  dos += leido();
  EXPECT_EQ(dos, "dos\n");
  std::fclose(f);
  close(tubo[0]);
}

// In a Latin-1 locale names come in and go out in Latin-1; the store holds
// them in UTF-8, and JSON writes them so.
using EnLatin1 = prueba::LocaleLatino;

TEST_F(EnLatin1, NombresEnElJuegoDelLocale) {
  const AlmacenArcos a = almacen({{U"José", U"año"}});
  Hecho h = preguntar(a, {"--consulta=camino", "--desde=Jos\xE9", "--hasta=a\xF1o"});
  EXPECT_EQ(h.salida, "Jos\xE9\ta\xF1o\n");
  h = preguntar(a, {"--consulta=camino", "--desde=Jos\xE9", "--hasta=a\xF1o", "--salida=json"});
  EXPECT_EQ(h.salida, "{\"nodos\":[\"Jos\xC3\xA9\",\"a\xC3\xB1o\"]}\n");
  // The reasons hold names; lines that share their first names.
  h = preguntar(a, {"--consulta=circuito-euleriano"});
  EXPECT_EQ(h.salida, "el nodo Jos\xE9 tiene 0 arcos de entrada y 1 de salida\n");
  h = preguntar(almacen({{U"José", U"año"}, {U"José", U"ñu"}, {U"año", U"ñu"}}),
                {"--consulta=caminos-simples", "--desde=Jos\xE9", "--hasta=\xF1u"});
  EXPECT_EQ(h.salida, "Jos\xE9\ta\xF1o\t\xF1u\nJos\xE9\t\xF1u\n");
}

}  // namespace
}  // namespace senderos
