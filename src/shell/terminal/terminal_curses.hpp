// The real terminal on ncursesw: draws the virtual screen at the top left,
// only the cells that changed, and turns the terminal's keys into PC keys.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "shell/terminal.hpp"
#include "shell/terminal/decodificador.hpp"

namespace senderos {

class TerminalCurses : public Terminal {
 public:
  // Nothing (and a message in `error`) when there is no usable terminal.
  static std::unique_ptr<TerminalCurses> abrir(std::string& error);
  ~TerminalCurses() override;

  Evento leer() override;
  bool entrada_pendiente() override;
  void presentar(const Pantalla& pantalla, int fila_cursor, int columna_cursor) override;
  bool puede_mostrar(char32_t c) const override;

  // Restores the terminal and prints the final screen (the last one shown if
  // none is given), so that it stays visible.
  void cerrar(const Pantalla* final = nullptr);
  // The signal that asked the program to end, 0 if none.
  static int senal_recibida();

 private:
  TerminalCurses() = default;
  // Reads what the terminal has sent, waiting at most `espera_ms` (-1: no
  // limit). False when the terminal is gone.
  bool recibir(int espera_ms);
  void atender_senales();
  void pasar_a_cola();
  void dibujar_todo();
  short par(int atributo);

  void* pantalla_curses_ = nullptr;
  bool abierto_ = false;
  bool utf8_ = true;
  bool colores_ = false;
  bool colores16_ = false;
  Pantalla ultima_;       // the screen last given to presentar
  Pantalla en_terminal_;  // what the terminal shows now
  bool hay_ultima_ = false;
  bool valida_ = false;  // en_terminal_ matches the terminal
  int fila_cursor_ = 0, columna_cursor_ = 0;
  short pares_[16][8] = {};
  short siguiente_par_ = 1;
  std::deque<Evento> cola_;
  std::optional<Decodificador> decodificador_;
  bool perdido_ = false;
};

}  // namespace senderos
