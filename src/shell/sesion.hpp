// What lives for the whole run and what every option works with.
#pragma once

#include <optional>
#include <string>

#include "graph/almacen_arcos.hpp"
#include "graph/lista_nodos.hpp"
#include "graph/respuesta.hpp"
#include "shell/console.hpp"
#include "shell/editor_linea.hpp"
#include "shell/ventanas.hpp"
#include "shell/vigilancia.hpp"

namespace senderos {

constexpr std::uint8_t kAtributoVentana = 7;

// The node names of a store, for completing a line that reads a name.
class NombresDelAlmacen : public Candidatos {
 public:
  explicit NombresDelAlmacen(const AlmacenArcos& arcos) : arcos_(arcos) {}
  int siguiente(std::string_view prefijo, int desde) override;
  std::string comun(std::string_view prefijo) override;
  std::string nombre(int numero) override { return std::string(arcos_.texto(numero)); }

 private:
  const AlmacenArcos& arcos_;
};

struct Sesion {
  Consola& consola;
  AlmacenArcos arcos;
  // Given to every long computation; empty: nothing to check. While a
  // search of an option runs, the vigilancia's check comes after it.
  Vigia vigia = {};
  // The progress row of a long search and Esc to leave it.
  Vigilancia vigilancia{consola};
  // The file the program loaded its graph from ("-": standard input), as
  // long as that graph is the current one: option 1 asks before dropping it.
  std::optional<std::string> fichero_cargado = {};
  // The names and the lengths typed in this run, for Up and Down.
  Historia historia_nombres = {};
  Historia historia_longitudes = {};

  NodosDelGrafo nodos_del_grafo() const { return NodosDelGrafo(arcos); }
  // The end of every answer: returns when another answer is wanted, throws
  // FinTurno on key s.
  void pausa();
  void abrir_ventana_opcion();
  // After Esc left a search: says so in the option window, waits for a key
  // and goes back to the menu as key s at a pause does (throws FinTurno).
  [[noreturn]] void busqueda_abandonada();
};

}  // namespace senderos
