// What lives for the whole run and what every option works with.
#pragma once

#include "graph/almacen_arcos.hpp"
#include "graph/lista_nodos.hpp"
#include "graph/respuesta.hpp"
#include "shell/console.hpp"
#include "shell/ventanas.hpp"

namespace senderos {

constexpr std::uint8_t kAtributoVentana = 7;

struct Sesion {
  Consola& consola;
  AlmacenArcos arcos;
  // Given to every long computation; empty: nothing to check.
  Vigia vigia = {};

  NodosDelGrafo nodos_del_grafo() const { return NodosDelGrafo(arcos); }
  // The end of every answer: returns when another answer is wanted, throws
  // FinTurno on key s.
  void pausa();
  void abrir_ventana_opcion();
};

}  // namespace senderos
