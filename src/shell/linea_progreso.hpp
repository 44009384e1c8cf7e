// The progress line of long work on standard error, one style for a load
// and for the search of a query: "programa: what it is doing: how far",
// only when the descriptor is a terminal, only once the work has lasted a
// while, redrawn at most so often, and erased ("\r", blanks, "\r") when the
// work ends or something else is about to be written. Written straight to
// the descriptor, ahead of anything stdio holds back.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "graph/vigia.hpp"

namespace senderos {

// How far, as a progress line or row says it: "35%", or where the size is
// not known the seconds so far, "12 s".
std::string cuanto_va(const Avance& avance, double ms);

class LineaProgreso {
 public:
  // `reloj`: milliseconds that never go back; a steady clock if none.
  LineaProgreso(std::string prefijo, double demora_ms, double intervalo_ms, int fd = STDERR_FILENO,
                std::function<double()> reloj = {});
  ~LineaProgreso() { borrar(); }
  LineaProgreso(const LineaProgreso&) = delete;
  LineaProgreso& operator=(const LineaProgreso&) = delete;

  // Whether a line is due now: on a terminal, past the delay, and not
  // drawn within the interval.
  bool toca();
  // Milliseconds since the work (or its last restart) began.
  double transcurrido_ms() { return ahora() - inicio_; }
  // Shows prefijo + cuanto, over the line before.
  void mostrar(std::string_view cuanto);
  // Erases the line, if one shows.
  void borrar();
  // Erases it and counts the delay again from now.
  void reiniciar();
  // What the line says before how far: from the next line on.
  void cambiar_prefijo(std::string prefijo) { prefijo_ = std::move(prefijo); }

 private:
  double ahora();
  void escribir(std::string_view t) const;
  std::string prefijo_;
  double demora_, intervalo_;
  int fd_;
  bool activo_;
  std::function<double()> reloj_;
  double inicio_ = 0, ultimo_ = -1e300;
  std::size_t largo_ = 0;  // of the line shown, 0 for none
};

}  // namespace senderos
