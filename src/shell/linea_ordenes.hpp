// The command line: what the program was asked to do before it starts.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace senderos {

struct Ordenes {
  enum class Accion { ejecutar, ayuda, version, error };
  Accion accion = Accion::ejecutar;
  // The graph to load before the introduction: a file name, or "-" for
  // standard input. Nothing: the store starts empty.
  std::optional<std::string> fichero;
  // "aristas" or "dot" when given; otherwise the format is found out.
  std::optional<std::string> formato;
  // The file every line of the option windows is appended to.
  std::optional<std::string> registro;
  // --guardar=G: the graph of `fichero` is saved to G, and nothing else.
  std::optional<std::string> guardar;
  // --comprobar: `fichero` is a saved graph to check whole.
  bool comprobar = false;
  std::string error;  // for Accion::error, one line
  // --consulta, --consultas and the options that go with them, as
  // ("desde", "a") in the order given; checked by the query layer. With a
  // query the graph comes from standard input when no file is named.
  std::vector<std::pair<std::string, std::string>> consulta;
  bool es_consulta() const;
};

// `argumentos` without the program's name. `entrada_terminal`: whether
// standard input is a terminal; when it is not and no file is named, the
// graph comes from standard input.
Ordenes analizar_ordenes(const std::vector<std::string>& argumentos, bool entrada_terminal);

std::string texto_uso(const std::string& programa);
// The numbers in the program's menu of the options the help names.
struct NumerosDelMenu {
  int camino, ciclo, hay_ciclos, longitud, euleriano;
};
std::string texto_ayuda(const std::string& programa, const NumerosDelMenu& menu);
std::string texto_version(const std::string& programa);

}  // namespace senderos
