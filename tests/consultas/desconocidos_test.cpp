// A name that is no node of the graph is said, not guessed, and every line
// of --consultas is accounted for in JSON, whatever the row of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "apoyo.hpp"
#include "consultas/consulta.hpp"
#include "consultas/preguntar.hpp"

namespace senderos {
namespace {

using namespace prueba;

std::string aviso(std::string_view nombre, std::string_view donde = "") {
  return "aviso: " + std::string(donde) + "\"" + std::string(nombre) + "\" no es un nodo del grafo";
}

TEST_F(EnUtf8, UnNombreQueNoEsNodoSeDice) {
  const AlmacenArcos a = almacen({{U"a", U"b"}, {U"b", U"c"}, {U"ñu", U"a"}});
  struct Caso {
    std::vector<std::string> argumentos;
    std::vector<std::string> avisos;
    int estado;
    std::string json;  // the same query with --salida=json
  };
  const std::vector<Caso> casos = {
      // The status is the answer's, as without the warning.
      {{"--consulta=mas-corto", "--desde=a", "--hasta=nada"}, {aviso("nada")}, 1, ""},
      {{"--consulta=existe", "--desde=nada", "--hasta=c"},
       {aviso("nada")},
       1,
       "{\"respuesta\":false,\"desconocidos\":[\"nada\"]}\n"},
      // One name given twice is said once; two names, each in the order given.
      {{"--consulta=existe", "--desde=x", "--hasta=x"},
       {aviso("x")},
       1,
       "{\"respuesta\":false,\"desconocidos\":[\"x\"]}\n"},
      {{"--consulta=camino", "--desde=x", "--hasta=y"}, {aviso("x"), aviso("y")}, 1, ""},
      {{"--consulta=ciclo", "--desde=A"}, {aviso("A")}, 1, ""},
      {{"--consulta=longitud", "--longitud=1", "--desde=a", "--hasta=zz"}, {aviso("zz")}, 1, ""},
      {{"--consulta=caminos-simples", "--desde=nu", "--hasta=c", "--longitud-maxima=2"},
       {aviso("nu")},
       1,
       ""},
      // Names that no file could hold, and one whose blank makes it another.
      {{"--consulta=mas-corto", "--desde=", "--hasta=a "}, {aviso(""), aviso("a ")}, 1, ""},
      // A control character is shown, not sent to the terminal.
      {{"--consulta=existe", "--desde=a\tb", "--hasta=c"},
       {aviso("a\\x09b")},
       1,
       "{\"respuesta\":false,\"desconocidos\":[\"a\\tb\"]}\n"},
      // Names of the graph say nothing, an answer or not.
      {{"--consulta=existe", "--desde=ñu", "--hasta=c"}, {}, 0, "{\"respuesta\":true}\n"},
      {{"--consulta=existe", "--desde=c", "--hasta=a"}, {}, 1, "{\"respuesta\":false}\n"},
      {{"--consulta=mas-corto", "--desde=c", "--hasta=a"}, {}, 1, ""},
      {{"--consulta=hay-ciclos"}, {}, 1, "{\"respuesta\":false}\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c.argumentos));
    Hecho h = preguntar(a, c.argumentos);
    EXPECT_EQ(h.avisos, c.avisos);
    EXPECT_EQ(h.estado, c.estado);
    std::vector<std::string> json = c.argumentos;
    json.push_back("--salida=json");
    h = preguntar(a, json);
    EXPECT_EQ(h.avisos, c.avisos);
    EXPECT_EQ(h.estado, c.estado);
    EXPECT_EQ(h.salida, c.json);
  }
}

TEST_F(EnUtf8, EnConsultasElAvisoDiceSuLinea) {
  const AlmacenArcos a = almacen({{U"a", U"b"}, {U"b", U"c"}});
  Fichero f("existe\ta\tnada\n\n# otra\nmas-corto\tnada\tc\nnodos\nmas-corto\ta\tc\n");
  const std::string donde = f.ruta() + ":";
  Hecho h = preguntar(a, {"--consultas=" + f.ruta(), "--salida=json"});
  EXPECT_EQ(h.avisos, (std::vector<std::string>{aviso("nada", donde + "1: "), aviso("nada", donde + "4: ")}));
  EXPECT_EQ(h.salida,
            "{\"linea\":1,\"respuesta\":false,\"desconocidos\":[\"nada\"]}\n"
            "{\"linea\":4,\"respuestas\":0,\"desconocidos\":[\"nada\"]}\n"
            "{\"linea\":5,\"nodo\":\"a\"}\n{\"linea\":5,\"nodo\":\"b\"}\n{\"linea\":5,\"nodo\":\"c\"}\n"
            "{\"linea\":6,\"nodos\":[\"a\",\"b\",\"c\"]}\n");
  EXPECT_EQ(h.estado, 0);
  // In texto the header stands for the query; the warning is the same.
  h = preguntar(a, {"--consultas=" + f.ruta()});
  EXPECT_EQ(h.avisos.size(), 2U);
  EXPECT_NE(h.salida.find("==> línea 4: mas-corto nada c <==\n==> línea 5:"), std::string::npos) << h.salida;
}

// One line for each row of the table, with values that give no answer on a
// graph without arcs and some on a small one: in JSON every line has a
// record, and one without answers has exactly one, that says so.
TEST_F(EnUtf8, CadaLineaDeConsultasTieneSuRegistro) {
  std::string lineas;
  std::map<int, const Consulta*> de_linea;
  int n = 0;
  for (const Consulta& c : consultas()) {
    std::string l(c.nombre);
    for (std::string_view nombre : c.argumentos)
      l += buscar_argumento(nombre)->clase == Argumento::nodo ? "\ta" : "\t1";
    lineas += l + "\n";
    de_linea[++n] = &c;
  }
  Fichero f(lineas);
  for (const AlmacenArcos& a : {almacen({}), almacen({{U"a", U"b"}, {U"b", U"a"}})}) {
    SCOPED_TRACE(a.num_arcos());
    const Hecho h = preguntar(a, {"--consultas=" + f.ruta(), "--salida=json"});
    std::map<int, std::vector<nlohmann::json>> registros;
    std::size_t desde = 0;
    for (std::size_t fin; (fin = h.salida.find('\n', desde)) != std::string::npos; desde = fin + 1) {
      const nlohmann::json o = nlohmann::json::parse(h.salida.substr(desde, fin - desde));
      registros[o.at("linea").get<int>()].push_back(o);
    }
    EXPECT_EQ(desde, h.salida.size());
    for (const auto& [linea, consulta] : de_linea) {
      SCOPED_TRACE(consulta->nombre);
      const auto& rs = registros[linea];
      ASSERT_FALSE(rs.empty());
      const bool vacia = rs.front().contains("respuestas");
      if (vacia) {
        nlohmann::json esperado{{"linea", linea}, {"respuestas", 0}};
        const auto& args = consulta->argumentos;
        if (a.num_arcos() == 0 && std::any_of(args.begin(), args.end(), [](std::string_view x) {
              return buscar_argumento(x)->clase == Argumento::nodo;
            }))
          esperado["desconocidos"] = {"a"};
        EXPECT_EQ(rs, std::vector<nlohmann::json>{esperado});
      }
      for (const auto& o : rs) EXPECT_EQ(o.contains("respuestas"), vacia) << o;
    }
    EXPECT_EQ(registros.size(), de_linea.size());
    // No answer in any query is status 1, whatever the records.
    EXPECT_EQ(h.estado, a.num_arcos() == 0 ? 1 : 0);
  }
}

}  // namespace
}  // namespace senderos
