/*
 * Builds key lists by chained calls and plays them back through the terminal interface; leidas_
 * counts the keys consumed and also indexes the stored screens.
 */
#include "shell/terminal/terminal_guion.hpp"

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

Evento TerminalGuion::leer() {
  // Running out of keys throws, so a loop waiting for input ends here instead of blocking.
  if (leidas_ >= teclas_.size()) throw TerminalPerdido{};
  return teclas_[leidas_++];
}

std::size_t TerminalGuion::leer_texto(std::u32string& destino, std::size_t maximo) {
  std::size_t n = 0;
  while (pegado_ && n < maximo && leidas_ < teclas_.size() && es_texto(teclas_[leidas_])) {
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
    // A second draw before the next key overwrites the first. Drawing at 0 and then at 3 keys
    // leaves entries 1 and 2 default-constructed.
    vistas_.resize(leidas_ + 1);
    vistas_[leidas_] = pantalla;
  }
}

}  // namespace senderos
