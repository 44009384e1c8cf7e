// Walks with an exact number of arcs, answer by answer, in the order of the
// positions in the store of their arcs. Nodes and arcs may repeat.
#pragma once

#include <optional>
#include <vector>

#include "paths/alcance.hpp"
#include "shell/sesion.hpp"

namespace senderos {

class CaminoLongitud {
 public:
  CaminoLongitud(const AlmacenArcos& arcos, int inicio, int fin, long long longitud,
                 const std::vector<int>* componente = nullptr, int comp = -1);
  // The next walk's nodes x0 .. x(longitud-1): the end node is not included.
  std::optional<std::vector<int>> siguiente();

 private:
  struct Nivel {
    int nodo;
    std::size_t proximo;
  };
  const AlmacenArcos& arcos_;
  int inicio_;
  long long longitud_;
  std::optional<Alcance> alcance_;
  std::vector<Nivel> pila_;
  bool empezado_ = false;
};

// Writes one walk line per answer.
void camino_longitud(Sesion& s, const nodo& inicio, const nodo& fin, int longitud,
                     const Respuesta& respuesta);

}  // namespace senderos
