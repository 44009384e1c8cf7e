// What the Eulerian option says when a check fails, on the screen and in a
// query's answer.
#pragma once

#include <optional>
#include <string_view>

namespace senderos {

// The screen writes it with its leading blank.
inline constexpr std::u32string_view kGradoImpar =
    U" No existe ciclo euleriano, hay un vertice de grado impar";
inline constexpr std::u32string_view kNoConexo = U"No existe un ciclo euleriano, el grafo no es conexo";

// What the option says when both checks passed and no closed walk was
// found, on a graph of `nodos` nodes. The graph without nodes passes both
// checks, having no node to fail on, and no walk starts on it: it is still
// not a connected graph. Any other graph gets no further word.
inline std::optional<std::u32string_view> motivo_sin_paseo(int nodos) {
  if (nodos == 0) return kNoConexo;
  return std::nullopt;
}

}  // namespace senderos
