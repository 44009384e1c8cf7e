// cgraph's parser, run in a process of its own for each load. cgraph does
// not check its allocations (out of memory it writes through a null
// pointer), allocates part of a graph outside any discipline (the
// dictionaries of a subgraph's edges take plain malloc), keeps the parser's
// state in statics that an abandoned parse leaves pointing into freed
// memory, and writes its messages to stderr. In a child none of that can
// reach the program: the child reads the text from the load through a
// socket, parses it under a memory discipline that checks every allocation
// and counts what cgraph holds, with the bounds of limites_dot.hpp set on
// the whole process (the kernel's limit on its data, its processor time),
// captures cgraph's messages in a file of its own, and sends back what was
// read and the arcs; its memory goes back to the system when it exits,
// whatever the parse left behind.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace senderos {

// What cgraph reported: its first error and its first warning, each with the
// lines that continue it joined by blanks.
struct MensajesCgraph {
  std::string error, aviso;
  bool hay_error = false, hay_aviso = false;
};
// cgraph's messages as it writes them to stderr: "Error: ", "Warning: " in
// front of each (a continuation without).
MensajesCgraph leer_mensajes(std::string_view texto);

// How a parse ended, and what it found.
struct AnalisisDot {
  enum class Fin {
    leido,              // cgraph read the text, well or not (its messages say)
    sin_memoria,        // the system (or a limit the program was given) had no more
    demasiada_memoria,  // past memoria_razonable_dot
    demasiado_tiempo,   // past tiempo_razonable_dot
    fallo,              // the parser's process ended otherwise: `fallo` says how
  };
  Fin fin = Fin::fallo;
  std::string fallo;
  // The size the bounds were taken from: the text's, or what had come of it.
  std::uint64_t bytes = 0;
  bool hay_grafo = false, varios = false, dirigido = false;
  std::optional<std::string> juego;  // the graph's charset attribute
  MensajesCgraph mensajes;
  // The arcs to come, and the nodes in them.
  std::uint64_t aristas = 0, nodos = 0;
  // The most that cgraph's own allocations held at once, in bytes.
  std::uint64_t pico = 0;
};

class CgraphAparte {
 public:
  // `total`: the text's bytes, 0 when not known (a pipe: the bounds then
  // grow with what has come).
  explicit CgraphAparte(std::uint64_t total);
  // A child still at work is killed; it is always waited for.
  ~CgraphAparte();
  CgraphAparte(const CgraphAparte&) = delete;
  CgraphAparte& operator=(const CgraphAparte&) = delete;

  using Leer = std::function<std::size_t(char* destino, std::size_t n)>;
  // Gives the child the text from `leer` (0: its end) until the parse is
  // over. What `leer` throws stops the child and reaches the caller.
  const AnalisisDot& analizar(const Leer& leer);

  // After a parse that read a graph: its arcs in the file's order. Each
  // node's name comes once, before its first arc (`nodo`, numbered from 0
  // in that order), then the arcs by those numbers. False when `nodo`
  // returned false; `roto` when the child ended before the last arc.
  enum class Recorrido { entero, parado, roto };
  Recorrido recorrer(const std::function<bool(std::string_view)>& nodo,
                     const std::function<void(std::uint32_t, std::uint32_t)>& arco);
  // How the child ended, in words, after `roto`.
  std::string final_del_hijo();

 private:
  bool recibir(bool esperar);
  bool tener(std::size_t n);
  void esperar_hijo();
  void clasificar_final();

  int fd_ = -1;
  pid_t hijo_ = -1;
  int estado_ = 0;
  long pico_rss_kb_ = 0;
  std::uint64_t espacio_padre_ = 0, residente_padre_ = 0;  // this process's, when the child was made
  std::uint64_t total_, enviados_ = 0;
  std::string recibido_;
  std::size_t leido_ = 0;
  bool cerrado_ = false;  // the child's end of the socket
  AnalisisDot analisis_;
};

}  // namespace senderos
