// The closed walk that the Eulerian option shows: from the first candidate
// that has one, the first closed walk of exactly k arcs in store order.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "graph/almacen_arcos.hpp"
#include "graph/componentes.hpp"
#include "graph/respuesta.hpp"
#include "graph/vigia.hpp"

namespace senderos {

// The walk x0 .. x(k-1) (x0 the candidate; the return to it not included),
// or nothing when no candidate has one. Candidates equal to
// AlmacenArcos::kNinguno are skipped. `vigia`: the caller's check.
std::optional<std::vector<int>> primer_ciclo_cerrado(const AlmacenArcos& arcos,
                                                     std::span<const int> candidatos, long long k,
                                                     const Vigia& vigia = {});
// The same with the graph's components, periods and levels already found.
std::optional<std::vector<int>> primer_ciclo_cerrado(const AlmacenArcos& arcos,
                                                     std::span<const int> candidatos, long long k,
                                                     const ComponentesConPeriodo& c, const Vigia& vigia = {});
// The same walk given to `respuesta` as it stands in the search's own levels,
// without a copy of it; false when no candidate has one.
bool primer_ciclo_cerrado(const AlmacenArcos& arcos, std::span<const int> candidatos, long long k,
                          const ComponentesConPeriodo& c, const Respuesta<std::span<const int>>& respuesta,
                          const Vigia& vigia = {});
// The same with every node of the store as a candidate, in store order (the
// node list), without a list of them.
struct TodosLosNodos {};
bool primer_ciclo_cerrado(const AlmacenArcos& arcos, TodosLosNodos, long long k,
                          const ComponentesConPeriodo& c, const Respuesta<std::span<const int>>& respuesta,
                          const Vigia& vigia = {});

}  // namespace senderos
