#include "shell/linea_ordenes.hpp"

#include <gtest/gtest.h>

namespace senderos {
namespace {

using A = Ordenes::Accion;

struct Caso {
  std::vector<std::string> argumentos;
  bool entrada_terminal;
  A accion;
  std::optional<std::string> fichero, formato;
  std::string error;
};

TEST(LineaOrdenes, Casos) {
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
    std::string cual = testing::PrintToString(c.argumentos);
    EXPECT_EQ(o.accion, c.accion) << cual;
    EXPECT_EQ(o.error, c.error) << cual;
    if (o.accion == A::ejecutar) {
      EXPECT_EQ(o.fichero, c.fichero) << cual;
      EXPECT_EQ(o.formato, c.formato) << cual;
    }
  }
}

TEST(LineaOrdenes, Registro) {
  EXPECT_EQ(analizar_ordenes({"--registro=r.txt"}, true).registro, "r.txt");
  EXPECT_EQ(analizar_ordenes({"--registro", "r.txt", "g"}, true).registro, "r.txt");
  EXPECT_FALSE(analizar_ordenes({"g"}, true).registro);
}

TEST(LineaOrdenes, AyudaYVersionNombranElPrograma) {
  EXPECT_EQ(texto_version("senderos2").rfind("senderos2 ", 0), 0U);
  EXPECT_NE(texto_ayuda("senderos2").find("uso: senderos2 "), std::string::npos);
  EXPECT_NE(texto_uso("senderos").find("--help"), std::string::npos);
}

}  // namespace
}  // namespace senderos
