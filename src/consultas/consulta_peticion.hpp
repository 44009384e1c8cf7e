// What the command line asks in query mode: the queries, each with its
// arguments as given, and how to write the answers. Names are turned into
// nodes only once the graph is loaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consultas/consulta.hpp"
#include "graph/almacen_arcos.hpp"
#include "shell/linea_ordenes.hpp"

namespace senderos {

struct Peticion {
  const Consulta* consulta = nullptr;
  std::vector<std::string> argumentos;  // the bytes given, in the order of the row's arguments
  std::uint64_t linea = 0;              // in the --consultas file; 0 for --consulta
};

enum class FormaSalida { texto, json, dot, svg };

struct Plan {
  std::vector<Peticion> peticiones;
  FormaSalida salida = FormaSalida::texto;
  // At most this many answers per query; by default all of them, and one in
  // a picture.
  std::optional<long long> respuestas;
  bool por_lineas = false;  // --consultas: each answer says its line
  std::string consultas;    // --consultas: the file as messages name it
  long long limite() const;
};

struct FalloPlan {
  std::string mensaje;  // one line, without the program's name
  bool uso = false;     // a misused command line: the usage follows the message
};

// The plan of `ordenes` (es_consulta() holds), reading the --consultas
// file; nothing, and the failure, when the command line is wrong or a line
// of the file is.
std::optional<Plan> planear(const Ordenes& ordenes, FalloPlan& fallo);

// The lines of a --consultas file: "CONSULTA<TAB>argumento...", each query's
// arguments in the order of its row. Empty lines and lines starting with #
// are skipped; a CR before the line end is dropped. `fichero` names it in
// messages ("FICHERO:LINEA: ...").
bool leer_consultas(std::string_view texto, std::string_view fichero, std::vector<Peticion>& peticiones,
                    std::string& error);

// The values of the arguments in `arcos`. A name is put into normalization
// form C after it is decoded from the locale's character set, as a file's
// names are; a name that no graph file could hold (empty, too long, with a
// character that does not take one cell, bytes that are not text) is a node
// without arcs, like any other name the graph does not have.
Valores resolver(const AlmacenArcos& arcos, const Peticion& peticion);

}  // namespace senderos
