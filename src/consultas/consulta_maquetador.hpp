// Graphviz's dot layout of the pictures, kept away from the program.
// Graphviz 2.42's layout, pango and fontconfig keep a little memory with
// every picture, crash when memory runs out, and what they leave behind
// cannot be trusted by the next picture; so the program never calls them.
// A server process, started once, loads them and lays out a tiny picture so
// that plugins and fonts are ready. For each picture it forks a worker from
// that state, which lays the picture out, writes the SVG and exits: its
// memory goes back whole, and however it ends, the server reports it.
#pragma once

#include <sys/types.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "graph/vigia.hpp"

namespace senderos {

// Graphviz could not lay a picture out, for a reason other than memory.
struct FalloMaqueta : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How a worker ended, from its wait status and what it wrote on standard
// error: well; out of memory; or failed, and why ("ha terminado por la
// señal SIGSEGV").
struct Desenlace {
  enum Como { bien, memoria, fallo } como;
  std::string motivo;
};
Desenlace desenlace(int estado, std::string_view avisos);

class Maquetador {
 public:
  Maquetador() = default;
  // Ends the server and its worker, and reaps them.
  ~Maquetador();
  Maquetador(const Maquetador&) = delete;
  Maquetador& operator=(const Maquetador&) = delete;

  // Starts the server if it is not running. Best before a large graph is
  // loaded: each worker is then a copy of a small process.
  void arrancar();
  // The SVG of the DOT digraph `dot`. While the worker runs, `vigia` is
  // called every few milliseconds. Throws std::bad_alloc when the layout
  // ran out of memory, FalloMaqueta when it failed otherwise.
  std::string svg(std::string_view dot, const Vigia& vigia);

  // The server's process, -1 when none runs: for tests.
  pid_t servidor() const { return servidor_; }

 private:
  void parar();
  [[noreturn]] void servidor_caido();

  pid_t servidor_ = -1;
  int canal_ = -1;   // a socket to the server: an order out, a report back
  int dibujo_ = -1;  // a memory file: the DOT in, then the SVG out
  int avisos_ = -1;  // a memory file: what the layout wrote on standard error
};

}  // namespace senderos
