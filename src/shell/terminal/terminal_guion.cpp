/*
 * Records keys with optional typing times, then plays them back as a terminal. The constructor
 * spreads the recorded times into one arrival time per key, and reading moves the shared index
 * leidas_ on and pulls the clock up to each key's arrival. The Esc search works on that same index
 * and clock, so it sees only keys that have already arrived.
 */
#include "shell/terminal/terminal_guion.hpp"

#include <algorithm>

namespace senderos {

Guion& Guion::texto(std::u32string_view t) {
  for (char32_t c : t) car(c);
  return *this;
}

Guion& Guion::linea(std::u32string_view t) { return texto(t).enter(); }

Guion& Guion::car(char32_t c) {
  teclas.push_back(Evento::car(c));
  return *this;
}

Guion& Guion::ext(int scan) {
  teclas.push_back(Evento::ext(static_cast<char32_t>(scan)));
  return *this;
}

Guion& Guion::sin_sentido() {
  teclas.push_back(Evento::sin_sentido());
  return *this;
}

Guion& Guion::a_los(double ms) {
  // Stores the index of the next key: two keys, then a_los(500), records {2, 500}.
  momentos.emplace_back(teclas.size(), ms);
  return *this;
}

TerminalGuion::TerminalGuion(std::vector<Evento> teclas, bool guardar_vistas,
                             const std::vector<std::pair<std::size_t, double>>& momentos)
    : teclas_(std::move(teclas)), llegadas_(teclas_.size(), 0.0), guardar_vistas_(guardar_vistas) {
  for (std::size_t m = 0; m < momentos.size(); ++m) {
    // A stretch ends where the next pair starts, so of two pairs at one index the later wins. Keys
    // before the first pair keep time 0.
    const std::size_t hasta = m + 1 < momentos.size() ? momentos[m + 1].first : teclas_.size();
    for (std::size_t i = momentos[m].first; i < std::min(hasta, teclas_.size()); ++i)
      llegadas_[i] = momentos[m].second;
  }
}

Evento TerminalGuion::leer() {
  if (leidas_ >= teclas_.size()) throw TerminalPerdido{};
  // The maximum keeps the clock from going back when the key arrived earlier.
  reloj_ = std::max(reloj_, llegadas_[leidas_]);  // waiting for a key typed later
  return teclas_[leidas_++];
}

std::size_t TerminalGuion::leer_texto(std::u32string& destino, std::size_t maximo) {
  std::size_t n = 0;
  while (pegado_ && n < maximo && leidas_ < teclas_.size() && es_texto(teclas_[leidas_])) {
    reloj_ = std::max(reloj_, llegadas_[leidas_]);
    destino += teclas_[leidas_++].valor;
    ++n;
  }
  return n;
}

void TerminalGuion::presentar(const Pantalla& pantalla, int fila, int columna) {
  ++presentaciones_;
  fila_ = fila;
  columna_ = columna;
  if (guardar_vistas_) {
    // Indexes with no screen shown hold a default Pantalla; a second screen before the same key
    // replaces the first.
    vistas_.resize(leidas_ + 1);
    vistas_[leidas_] = pantalla;
    presentadas_.push_back({leidas_, reloj_, pantalla});
  }
}

double TerminalGuion::ahora_ms() {
  const double r = reloj_;
  reloj_ += paso_reloj_;
  return r;
}

void TerminalGuion::marcar_teclas() {
  frontera_ = leidas_;
  while (frontera_ < teclas_.size() && llegadas_[frontera_] <= reloj_) ++frontera_;
}

bool TerminalGuion::tomar_escape() {
  for (std::size_t i = std::max(frontera_, leidas_); i < teclas_.size() && llegadas_[i] <= reloj_; ++i) {
    if (teclas_[i] != Evento::car(27)) continue;
    // Both vectors must lose the same index to stay paired. Since i is not below leidas_, the read
    // position still holds.
    teclas_.erase(teclas_.begin() + static_cast<std::ptrdiff_t>(i));
    llegadas_.erase(llegadas_.begin() + static_cast<std::ptrdiff_t>(i));
    ++escapes_;
    return true;
  }
  return false;
}

}  // namespace senderos
