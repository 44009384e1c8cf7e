// Answers every query of a plan on one loaded graph, in turn, each answer
// written as soon as the search gives it.
#pragma once

#include "consultas/consulta_escritor.hpp"
#include "consultas/consulta_peticion.hpp"
#include "consultas/consulta_salida.hpp"
#include "graph/almacen_arcos.hpp"

namespace senderos {

// The writer of the plan's output form, into `salida`.
std::unique_ptr<Escritor> escritor_para(const Plan& plan, const AlmacenArcos& arcos, std::FILE* salida);

// 0 when some query gave an answer (or yes), 1 when none did. The searches
// get `salida`'s check; what the writers or the searches throw reaches the
// caller.
int responder(const AlmacenArcos& arcos, const Plan& plan, Escritor& escritor, Salida& salida);

}  // namespace senderos
