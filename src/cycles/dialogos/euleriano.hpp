// Option "¿Existe ciclo euleriano?": even degrees, every two nodes joined in
// at least one direction, and a closed walk with as many arcs as the graph
// has distinct arcs. Each check writes its message when it fails.
#pragma once

#include <string_view>

#include "graph/componentes.hpp"
#include "shell/sesion.hpp"

namespace senderos {

// What each step is doing, as a long one's progress row says it.
inline constexpr std::u32string_view kComprobandoGrados = U"Comprobando los grados";
inline constexpr std::u32string_view kComprobandoConexo = U"Comprobando si es conexo";
inline constexpr std::u32string_view kBuscandoCiclo = U"Buscando el ciclo";

// The option after its heading: the node list, the checks, "HAY CICLO" and
// the closed walk, one answer; returns with nothing more when a check fails
// or no walk is found.
void ciclo_euleriano(Sesion& s, const Respuesta<>& respuesta);

// What the checks find on the way that the walk needs again: the number of
// distinct arcs (numero_arcos, when the degrees passed) and the components
// with their periods and levels (when the connectivity check ran).
struct Comprobado {
  long long arcos = 0;
  ComponentesConPeriodo componentes;
};
// False after writing the check's message; with `hecho`, what they found.
bool grados_pares(Sesion& s, Comprobado* hecho = nullptr);
bool conexo(Sesion& s, Comprobado* hecho = nullptr);
bool euleriano(Sesion& s, Comprobado* hecho = nullptr);
// Writes the first closed walk of k arcs from the first node of the node
// list that has one; false, with nothing written, when none has. With the
// graph's components, they are not searched again.
bool mostrar_ciclo(Sesion& s, long long k, const ComponentesConPeriodo* componentes = nullptr);

}  // namespace senderos
