// Answers every query of a plan on one loaded graph, in turn, each answer
// written as soon as the search gives it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "consultas/consulta_escritor.hpp"
#include "consultas/consulta_peticion.hpp"
#include "consultas/consulta_salida.hpp"
#include "graph/almacen_arcos.hpp"

namespace senderos {

class Maquetador;

// The writer of the plan's output form, into `salida`'s file. Pictures in
// SVG are laid out by `maquetador`, or by the writer's own when it is null,
// and the layout's wait keeps `salida`'s watch.
std::unique_ptr<Escritor> escritor_para(const Plan& plan, const AlmacenArcos& arcos, Salida& salida,
                                        Maquetador* maquetador = nullptr);
// The same into a file nobody watches (a test's, a benchmark's).
std::unique_ptr<Escritor> escritor_para(const Plan& plan, const AlmacenArcos& arcos, std::FILE* salida);

// A warning, one line without the program's name, for standard error.
using Avisar = std::function<void(std::string_view)>;

// 0 when some query gave an answer (or yes), 1 when none did; a name that is
// no node of the graph is said to `avisar` (when there is one) before its
// query's answers, and does not change the status. The searches get `salida`'s check; what the
// writers or the searches throw reaches the caller. With `programa`, a
// search that has gone a second without an answer shows a progress line
// on standard error when it is a terminal ("programa: calculando
// CONSULTA: 35%"), erased before anything else is written.
int responder(const AlmacenArcos& arcos, const Plan& plan, Escritor& escritor, Salida& salida,
              const Avisar& avisar = {}, const std::string& programa = {});

}  // namespace senderos
