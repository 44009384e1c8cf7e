// What a search of options 2 to 7 shows once it has run for a while, and
// the way out of it. For its first kDemoraMs it shows nothing and reads no
// key, as if it did not exist; from then on the status row says what the
// search is doing and how far it is, redrawn at most every kIntervaloMs,
// and Esc leaves the search (BusquedaAbandonada, thrown from the search's
// check, which the search is built to let through). Keys typed before the
// row showed, and every key but that Esc, stay for the reads after the
// search, in order. After each answer the search starts to count again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graph/vigia.hpp"
#include "shell/console.hpp"

namespace senderos {

// Esc while the progress row showed.
struct BusquedaAbandonada {};

class Vigilancia {
 public:
  static constexpr double kDemoraMs = 1000;
  static constexpr double kIntervaloMs = 250;
  // How often the keys are looked at, once the row shows.
  static constexpr double kMirarMs = 10;

  explicit Vigilancia(Consola& consola) : consola_(consola) {}
  // A search starts: what it is doing, in the words the row shows.
  void empezar(std::u32string_view que);
  // What it is doing is now this (a new stage of option 7).
  void etapa(std::u32string_view que) { que_ = que; }
  void terminar() { activa_ = false; }
  bool activa() const { return activa_; }
  // The search's check: may show the row, and throws BusquedaAbandonada on
  // Esc.
  void comprobar(const Avance& avance);
  // The row's text for this progress after `ms` of search.
  static std::u32string texto(std::u32string_view que, const Avance& avance, double ms);

 private:
  void dibujar(const Avance& avance, double ahora);
  Consola& consola_;
  bool activa_ = false;
  bool visible_ = false;  // the row has been shown since the last key read
  std::u32string que_;
  double inicio_ = 0, dibujado_ = 0, mirado_ = 0;
  std::uint64_t lecturas_ = 0;
};

}  // namespace senderos
