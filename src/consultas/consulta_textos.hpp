// What the answers of a query say besides the names of the graph.
#pragma once

#include <string_view>

namespace senderos {

inline constexpr std::string_view kSi = "si";
inline constexpr std::string_view kNo = "no";

// In texto, before the answers of each line of --consultas: "==> línea 3:
// camino a c <==".
inline constexpr std::string_view kCabeceraAntes = "==> línea ";
inline constexpr std::string_view kCabeceraDespues = " <==";

// On standard error, before the answers of a query that names what is no
// node of the graph: "aviso: \"x\" no es un nodo del grafo", and for a line
// of --consultas "aviso: CONSULTAS:3: \"x\" no es un nodo del grafo".
inline constexpr std::string_view kAviso = "aviso: ";
inline constexpr std::string_view kNoEsNodo = " no es un nodo del grafo";

// In a picture: the roles of the query's ends, and the title's words.
inline constexpr std::string_view kPapelDesde = "desde";
inline constexpr std::string_view kPapelHasta = "hasta";
inline constexpr std::string_view kPapelAmbos = "desde y hasta";
inline constexpr std::string_view kTituloRespuesta = "respuesta";
inline constexpr std::string_view kTituloRespuestas = "respuestas";
// The title of a reason that is a cycle: "orden-topologico: no, hay un ciclo".
inline constexpr std::string_view kTituloCiclo = "hay un ciclo";
inline constexpr std::string_view kTituloLinea = "línea";
// A node's arcs left out of a picture: "+1 arco", "+283 arcos".
inline constexpr std::string_view kArco = "arco";
inline constexpr std::string_view kArcos = "arcos";
// The title's note when a large graph is drawn only around the answer.
inline constexpr std::string_view kTituloParte = "parte del grafo";

}  // namespace senderos
