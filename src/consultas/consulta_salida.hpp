// Standard output as the answers of a query go into it: fully buffered, and
// still each answer reaches the reader at once, and a reader that has gone
// away ends the program within milliseconds, even while the search looks
// for an answer that would never be read.
#pragma once

#include <chrono>
#include <cstdio>

namespace senderos {

// A write failed for a reason other than a reader that went away.
struct ErrorEscritura {
  int numero;  // errno
};

class Salida {
 public:
  // `vigilar_lector`: whether to watch for the reader of a pipe going away.
  explicit Salida(std::FILE* fichero, bool vigilar_lector = false);
  std::FILE* fichero() const { return fichero_; }
  // After each answer: it goes out now unless another went out a moment
  // ago, in which case the searches' next check sends it, with any that
  // came after it.
  void tras_respuesta();
  // The searches' check, every few thousand steps.
  void vigilar();
  // Everything out; throws ErrorEscritura if some write failed.
  void terminar();
  // The same, midway: before a message on standard error, so that the two
  // keep their order where they meet.
  void vaciar();

 private:
  std::FILE* fichero_;
  bool tubo_;
  bool pendiente_ = false;
  std::chrono::steady_clock::time_point vaciado_{}, mirado_{};
};

// Standard output closed: the end a reader expects, by SIGPIPE, quietly.
[[noreturn]] void morir_por_sigpipe();

}  // namespace senderos
