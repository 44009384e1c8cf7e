// Why there is no Eulerian circuit or trail, as the queries say it: "el
// nodo b tiene 1 arco de entrada y 2 de salida", "los nodos a y c tienen
// cada uno un arco más de salida que de entrada", and the two below.
#pragma once

#include <string_view>

namespace senderos {

inline constexpr std::string_view kMotivoSinArcos = "el grafo no tiene arcos";
inline constexpr std::string_view kMotivoCircuitoPartido =
    "los arcos no están todos en una misma parte fuertemente conexa";
inline constexpr std::string_view kMotivoCaminoPartido = "los arcos no están todos en una misma parte conexa";

// "el nodo " X " tiene " N " arcos de entrada y " M " de salida".
inline constexpr std::string_view kElNodo = "el nodo ";
inline constexpr std::string_view kTiene = " tiene ";
inline constexpr std::string_view kArcoDeEntrada = " arco de entrada y ";
inline constexpr std::string_view kArcosDeEntrada = " arcos de entrada y ";
inline constexpr std::string_view kDeSalida = " de salida";

// "los nodos " Y " y " X " tienen cada uno un arco más de salida que de entrada".
inline constexpr std::string_view kLosNodos = "los nodos ";
inline constexpr std::string_view kY = " y ";
inline constexpr std::string_view kUnoMasDeSalida = " tienen cada uno un arco más de salida que de entrada";
inline constexpr std::string_view kUnoMasDeEntrada = " tienen cada uno un arco más de entrada que de salida";

}  // namespace senderos
