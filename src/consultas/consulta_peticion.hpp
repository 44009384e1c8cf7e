// What the command line asks in query mode: the queries, each with its
// arguments as given, and how to write the answers. Names are turned into
// nodes only once the graph is loaded.
#pragma once

#include <cstddef>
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

// The queries of a plan, held about as compactly as the lines that give
// them (a --consultas file of millions of lines takes about its own size),
// each one made whole again as it is asked for.
class Peticiones {
 public:
  void push_back(const Peticion& p);
  // Room for queries of about `bytes` bytes of lines, taken at once (the
  // queries of a line take no more than the line).
  void reservar(std::uint64_t bytes) { datos_.reserve(bytes); }
  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  Peticion operator[](std::size_t i) const;

  // Each query is made again in the iterator's own room, which keeps its
  // capacity from one to the next.
  class const_iterator {
   public:
    using value_type = Peticion;
    using difference_type = std::ptrdiff_t;
    const_iterator() = default;
    const Peticion& operator*() const;
    const_iterator& operator++();
    const_iterator operator++(int) {
      const_iterator r = *this;
      ++*this;
      return r;
    }
    bool operator==(const const_iterator& o) const { return pos_ == o.pos_; }

   private:
    friend class Peticiones;
    const_iterator(const std::string* datos, std::size_t pos) : datos_(datos), pos_(pos) {}
    const std::string* datos_ = nullptr;
    std::size_t pos_ = 0;
    mutable Peticion actual_;
    mutable std::size_t fin_ = 0;  // where the next one starts, once actual_ is made
    mutable bool hecha_ = false;
  };
  const_iterator begin() const { return {&datos_, 0}; }
  const_iterator end() const { return {&datos_, datos_.size()}; }

 private:
  // Each query as its row in the table (a byte), its line, how many
  // arguments it has (a byte) and each one's length and bytes; numbers in
  // 7 bits a byte, the high bit on in all but their last.
  std::string datos_;
  std::vector<std::size_t> cada_64_;  // where the queries 0, 64, 128... start
  std::size_t n_ = 0;
};

enum class FormaSalida { texto, json, dot, svg };

struct Plan {
  Peticiones peticiones;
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
// are skipped; a byte order mark at the start, and a CR before the line
// end, are dropped. A line of more than kMaxLineaConsulta bytes is an error
// as soon as they have come. `fichero` names it in messages
// ("FICHERO:LINEA: ...").
inline constexpr std::size_t kMaxLineaConsulta = std::size_t{64} << 10;
class Fuente;
bool leer_consultas(Fuente& fuente, std::string_view fichero, Peticiones& peticiones, std::string& error);

// The values of the arguments in `arcos`. A name is put into normalization
// form C after it is decoded from the locale's character set, as a file's
// names are; a name that no graph file could hold (empty, too long, with a
// character that does not take one cell, bytes that are not text) is a node
// without arcs, like any other name the graph does not have.
Valores resolver(const AlmacenArcos& arcos, const Peticion& peticion);

}  // namespace senderos
