// What the Eulerian option says when a check fails, on the screen and in a
// query's answer.
#pragma once

#include <string_view>

namespace senderos {

// The screen writes it with its leading blank.
inline constexpr std::u32string_view kGradoImpar =
    U" No existe ciclo euleriano, hay un vertice de grado impar";
inline constexpr std::u32string_view kNoConexo = U"No existe un ciclo euleriano, el grafo no es conexo";

}  // namespace senderos
