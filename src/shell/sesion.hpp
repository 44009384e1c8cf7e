// What lives for the whole run and what every option works with.
#pragma once

#include <functional>

#include "graph/arcos.hpp"
#include "graph/lista_nodos.hpp"
#include "shell/console.hpp"

namespace senderos {

constexpr std::uint8_t kAtributoVentana = 7;

// Thrown by pausa on key s: unwinds the turn to the main loop, dropping
// whatever the turn still had untried.
struct FinTurno {};

// Called once per answer; returning from it is the request for the next answer.
using Respuesta = std::function<void()>;

struct Sesion {
  Consola& consola;
  AlmacenArcos arcos;
  NodosDelGrafo nodos_del_grafo;

  // The end of every answer: returns when another answer is wanted.
  void pausa();
  void abrir_ventana_opcion();
};

}  // namespace senderos
