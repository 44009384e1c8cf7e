// The output forms of a query's answers: one writer each, all fed the same
// way by the runner.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "consultas/consulta_peticion.hpp"
#include "graph/vigia.hpp"

namespace senderos {

// One answer. For Forma::si_no, Forma::veredicto and Forma::recorrido, and
// for a search that gave none but a reason, the runner makes one for "no"
// too.
struct Resultado {
  long long numero = 1;  // 1, 2, ... within its query
  bool si = true;
  std::span<const int> nodos;  // the path, walk, closed walk or node; no: the cycle of the reason
  std::string_view motivo;     // veredicto and recorrido, no: why
};

class Escritor {
 public:
  virtual ~Escritor() = default;
  // Before the answers of each query.
  virtual void empezar(const Peticion&, const Valores&) {}
  virtual void respuesta(const Peticion& peticion, const Valores& valores, const Resultado& resultado) = 0;
  // After a query that gave no answer, of a form whose "no" is no answer
  // of its own (Forma::caminos, Forma::nodos, Forma::partes).
  virtual void ninguna(const Peticion&, const Valores&) {}
  // After the answers of each query.
  virtual void acabar(const Peticion&, const Valores&) {}
  // After the last answer of the last query.
  virtual void terminar() {}
};

// Names in the locale's character set when `utf8` is false (they are held
// in UTF-8), one answer per line.
std::unique_ptr<Escritor> escritor_texto(const AlmacenArcos& arcos, std::FILE* salida, bool utf8,
                                         bool cabeceras);
// JSON Lines; with `lineas`, each object says the line of its query.
std::unique_ptr<Escritor> escritor_json(const AlmacenArcos& arcos, std::FILE* salida, bool lineas);
class Maquetador;
// A DOT digraph per answer.
std::unique_ptr<Escritor> escritor_dot(const AlmacenArcos& arcos, std::FILE* salida);
// That digraph laid out by `maquetador` (a writer's own when null), in SVG,
// several pictures one below another in one document; `vigia` is called
// while a layout runs.
std::unique_ptr<Escritor> escritor_svg(const AlmacenArcos& arcos, std::FILE* salida, Maquetador* maquetador,
                                       Vigia vigia);

}  // namespace senderos
