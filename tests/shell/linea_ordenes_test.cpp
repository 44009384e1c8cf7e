/*
 * Checks how the command line is parsed and the three texts built from a program's name. Most
 * parsing cases are rows of one table, run through analizar_ordenes in a single loop, while the
 * record option has a test of its own. The help is also built from the numbers of both menus, so a
 * changed menu order shows up as a fragment that is not found.
 */
#include "shell/linea_ordenes.hpp"

#include <gtest/gtest.h>

#include "shell/tabla_menu.hpp"

namespace senderos {
namespace {

using A = Ordenes::Accion;

struct Caso {
  std::vector<std::string> argumentos;
  // Matters when no file is named: with no arguments, true leaves fichero without a value and
  // false makes it "-". The two g.txt rows give the same result either way.
  bool entrada_terminal;
  A accion;
  // Compared for ejecutar rows only, so the nullopt values in help, version and error rows demand
  // nothing.
  std::optional<std::string> fichero, formato;
  // Compared in full for every row, so help, version and run rows also require it to be empty.
  std::string error;
};

TEST(LineaOrdenes, Casos) {
  // Several rows fix which argument wins. Help beats a version option given before it and is not
  // refused for two extra names; after "--", "-h" is a file name; and "-xV" is reported as -x
  // alone, not as the whole group.
  const std::vector<Caso> casos = {
      {{}, true, A::ejecutar, std::nullopt, std::nullopt, ""},
      {{}, false, A::ejecutar, "-", std::nullopt, ""},  // a pipe: the graph comes from it
      {{"g.txt"}, true, A::ejecutar, "g.txt", std::nullopt, ""},
      {{"g.txt"}, false, A::ejecutar, "g.txt", std::nullopt, ""},
      {{"-"}, true, A::ejecutar, "-", std::nullopt, ""},
      {{"--formato=dot", "g"}, true, A::ejecutar, "g", "dot", ""},
      {{"--formato", "aristas", "g"}, true, A::ejecutar, "g", "aristas", ""},
      {{"g", "--formato=dot"}, true, A::ejecutar, "g", "dot", ""},
      {{"--", "-h"}, true, A::ejecutar, "-h", std::nullopt, ""},
      {{"-h"}, true, A::ayuda, std::nullopt, std::nullopt, ""},
      {{"--help", "x", "y"}, true, A::ayuda, std::nullopt, std::nullopt, ""},
      {{"-V"}, true, A::version, std::nullopt, std::nullopt, ""},
      {{"--version"}, false, A::version, std::nullopt, std::nullopt, ""},
      {{"-V", "-h"}, true, A::ayuda, std::nullopt, std::nullopt, ""},
      {{"-x"}, true, A::error, std::nullopt, std::nullopt, "opción desconocida: -x"},
      {{"--nada"}, true, A::error, std::nullopt, std::nullopt, "opción desconocida: --nada"},
      {{"a", "b"},
       true,
       A::error,
       std::nullopt,
       std::nullopt,
       "sobran argumentos: solo se admite un fichero"},
      {{"--formato=csv"},
       true,
       A::error,
       std::nullopt,
       std::nullopt,
       "formato desconocido: csv (aristas o dot)"},
      {{"--formato"}, true, A::error, std::nullopt, std::nullopt, "falta el valor de --formato"},
      {{"--registro"}, true, A::error, std::nullopt, std::nullopt, "falta el valor de --registro"},
      {{"--guardar=", "g"}, true, A::error, std::nullopt, std::nullopt, "falta el valor de --guardar"},
      {{"--registro=r", "g"}, true, A::ejecutar, "g", std::nullopt, ""},
      {{"--registro=r", "--consulta=nodos", "g"},
       true,
       A::error,
       std::nullopt,
       std::nullopt,
       "--registro no vale con --consulta ni con --consultas"},
      // Options that take no value, given one, named as typed.
      {{"--help=x"}, true, A::error, std::nullopt, std::nullopt, "opción desconocida: --help=x"},
      {{"--version=1"}, true, A::error, std::nullopt, std::nullopt, "opción desconocida: --version=1"},
      {{"--formato=dot", "-xV"}, true, A::error, std::nullopt, std::nullopt, "opción desconocida: -x"},
  };
  for (const auto& c : casos) {
    Ordenes o = analizar_ordenes(c.argumentos, c.entrada_terminal);
    // All rows share one test, so the arguments are printed to tell which row failed.
    std::string cual = testing::PrintToString(c.argumentos);
    EXPECT_EQ(o.accion, c.accion) << cual;
    EXPECT_EQ(o.error, c.error) << cual;
    if (o.accion == A::ejecutar) {
      EXPECT_EQ(o.fichero, c.fichero) << cual;
      EXPECT_EQ(o.formato, c.formato) << cual;
    }
  }
}

// The table has no column for the record's file, so its value is checked here, in both the joined
// and the separate form.
TEST(LineaOrdenes, Registro) {
  EXPECT_EQ(analizar_ordenes({"--registro=r.txt"}, true).registro, "r.txt");
  EXPECT_EQ(analizar_ordenes({"--registro", "r.txt", "g"}, true).registro, "r.txt");
  EXPECT_FALSE(analizar_ordenes({"g"}, true).registro);
}

TEST(LineaOrdenes, AyudaYVersionNombranElPrograma) {
  // Searching backwards from position 0 can match only at the start, so 0 means that the text
  // begins with the name and a blank.
  EXPECT_EQ(texto_version("senderos2").rfind("senderos2 ", 0), 0U);
  EXPECT_NE(texto_ayuda("senderos2", {4, 5, 6, 7, 2}).find("uso: senderos2 "), std::string::npos);
  EXPECT_NE(texto_uso("senderos").find("--help"), std::string::npos);
}

// The help names the menu's options by their numbers in each program's
// order: senderos2 has the Eulerian option second.
TEST(LineaOrdenes, LaAyudaNumeraLasOpcionesComoSuMenu) {
  const struct {
    bool alternativo;
    // Fragments are matched exactly, line breaks included: wrapping the help differently at
    // "euleriano\n(opción 7)" fails the test even with the right number.
    std::vector<std::string> textos;
  } casos[] = {
      {false,
       {"camino (opción 3)", "euleriano\n(opción 7)", "ciclo (opción 4)", "hay-ciclos\n(opción 5)",
        "las opciones 3, 4 y 6", "el camino de la 3", "un paseo de la 6", "e a; opción 3 de a a e",
        "b c; opción 6, 2 arcos"}},
      {true,
       {"camino (opción 4)", "euleriano\n(opción 2)", "ciclo (opción 5)", "hay-ciclos\n(opción 6)",
        "las opciones 4, 5 y 7", "el camino de la 4", "un paseo de la 7", "e a; opción 4 de a a e",
        "b c; opción 7, 2 arcos"}},
  };
  for (const auto& c : casos) {
    const std::string ayuda = texto_ayuda("senderos", numeros_del_menu(tabla_menu(c.alternativo)));
    for (const std::string& t : c.textos)
      EXPECT_NE(ayuda.find(t), std::string::npos) << c.alternativo << ": " << t;
  }
}

}  // namespace
}  // namespace senderos
