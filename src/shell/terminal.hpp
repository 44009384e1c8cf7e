// What the console needs from a terminal: keys in, the screen out.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "shell/pantalla.hpp"

namespace senderos {

// A key as a PC keyboard reports it: a character, or an extended key given by
// its scan code; or a key the PC keyboard does not have (a sequence the
// terminal sends for a key with no PC code), which is one key that means
// nothing. Alt-Backspace is such a key everywhere but in a line, which
// edits with it: it carries kAltRetroceso, which nothing else looks at.
struct Evento {
  enum class Tipo { caracter, extendida, sin_sentido };
  Tipo tipo = Tipo::caracter;
  char32_t valor = 0;
  static Evento car(char32_t c) { return {Tipo::caracter, c}; }
  static Evento ext(char32_t scan) { return {Tipo::extendida, scan}; }
  static constexpr char32_t kAltRetroceso = 14;  // the PC's code for it
  static Evento sin_sentido(char32_t cual = 0) { return {Tipo::sin_sentido, cual}; }
  bool operator==(const Evento&) const = default;
};

// A key that stands for its character in a line of text: not Enter,
// Backspace, Esc, Ctrl-Z or any other control character.
inline bool es_texto(const Evento& e) {
  return e.tipo == Evento::Tipo::caracter && e.valor >= 0x20 && e.valor != 0x7F &&
         !(e.valor >= 0x80 && e.valor < 0xA0);
}

// Thrown by Terminal::leer when no key can come any more (the terminal went
// away, or a signal asked the program to end).
struct TerminalPerdido {};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Blocks until a key comes; throws TerminalPerdido.
  virtual Evento leer() = 0;
  // True when a key is already waiting (a paste): no redraw is needed yet.
  virtual bool entrada_pendiente() = 0;
  // The text keys (es_texto) already waiting at the front of the input,
  // at most `maximo`, appended to `destino` without waiting: a pasted line
  // goes to the console in one piece. How many; 0 when the next key is
  // another kind, or none is waiting.
  virtual std::size_t leer_texto(std::u32string& destino, std::size_t maximo) {
    (void)destino;
    (void)maximo;
    return 0;
  }
  virtual void presentar(const Pantalla& pantalla, int fila_cursor, int columna_cursor) = 0;
  // Whether this terminal can show c; a character it cannot show is not
  // typed into a name.
  virtual bool puede_mostrar(char32_t c) const {
    (void)c;
    return true;
  }
  // The audible (or visible) bell: a key was refused.
  virtual void campana() {}

  // While a long search runs: the time, and Esc typed meanwhile.
  // Milliseconds of a clock that never goes back.
  virtual double ahora_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  // Every key typed up to now is type-ahead, whatever it is.
  virtual void marcar_teclas() {}
  // Without waiting: whether an Esc alone has been typed since marcar_teclas;
  // if so it is taken out of the input, and every other key stays there, in
  // order, for leer.
  virtual bool tomar_escape() { return false; }
};

}  // namespace senderos
