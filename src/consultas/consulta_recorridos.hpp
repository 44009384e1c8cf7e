// The searches behind the queries that graph libraries answer and the menu
// does not: the shortest path, the walks that use every arc once, every
// simple path and every simple cycle. Rows of the table of queries.
#pragma once

#include <string>

#include "consultas/consulta.hpp"

namespace senderos {

// desde, hasta: at most one path.
std::string consulta_mas_corto(const AlmacenArcos& arcos, const Valores& valores,
                               const RespuestaNodos& respuesta, const Vigia& vigia);
// The walk of m + 1 nodes, or why there is none.
std::string consulta_circuito_euleriano(const AlmacenArcos& arcos, const Valores& valores,
                                        const RespuestaNodos& respuesta, const Vigia& vigia);
std::string consulta_camino_euleriano(const AlmacenArcos& arcos, const Valores& valores,
                                      const RespuestaNodos& respuesta, const Vigia& vigia);
// desde, hasta, and longitud-maxima if given.
std::string consulta_caminos_simples(const AlmacenArcos& arcos, const Valores& valores,
                                     const RespuestaNodos& respuesta, const Vigia& vigia);
// longitud-maxima if given.
std::string consulta_ciclos_simples(const AlmacenArcos& arcos, const Valores& valores,
                                    const RespuestaNodos& respuesta, const Vigia& vigia);

}  // namespace senderos
