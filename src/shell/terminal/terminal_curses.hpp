// The real terminal on ncursesw: draws the virtual screen at the top left,
// only the cells that changed, and turns the terminal's keys into PC keys.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "shell/terminal.hpp"
#include "shell/terminal/decodificador.hpp"

namespace senderos {

class TerminalCurses : public Terminal {
 public:
  // Nothing (and a one-line message in `error`) when there is no usable
  // terminal. `programa` is the name the program runs under; keys come from
  // `entrada` (the controlling terminal when standard input is a graph).
  static std::unique_ptr<TerminalCurses> abrir(const std::string& programa, std::string& error,
                                               int entrada = 0);
  ~TerminalCurses() override;

  Evento leer() override;
  bool entrada_pendiente() override;
  std::size_t leer_texto(std::u32string& destino, std::size_t maximo) override;
  void presentar(const Pantalla& pantalla, int fila_cursor, int columna_cursor) override;
  bool puede_mostrar(char32_t c) const override;
  void campana() override;
  double ahora_ms() override;
  void marcar_teclas() override;
  bool tomar_escape() override;

  // Restores the terminal and prints the final screen (the last one shown if
  // none is given) where it was, so that it stays visible.
  void cerrar(const Pantalla* final = nullptr);
  // The signal that asked the program to end, 0 if none.
  static int senal_recibida();
  // The same, for the program's own checks: once it has looked, the program
  // ends by itself and the signal handler no longer does it on its behalf.
  static int senal_atendida();

 private:
  TerminalCurses() = default;
  // Reads what the terminal has sent, waiting at most `espera_ms` (-1: no
  // limit). False when the terminal is gone.
  bool recibir(int espera_ms);
  void atender_senales();
  void pasar_a_cola();
  void dibujar_todo();
  bool pequena() const;
  // How a cell's attribute byte is drawn, the same on screen and in the
  // screen printed at the end: curses colours, and bold or reverse.
  struct Aspecto {
    short tinta = 0, fondo = 0;
    unsigned atributos = 0;
  };
  Aspecto aspecto(int atributo) const;
  short par(int atributo);
  std::string pantalla_final() const;

  void* pantalla_curses_ = nullptr;
  std::string programa_;
  bool abierto_ = false;
  bool utf8_ = true;
  bool colores_ = false;
  bool colores16_ = false;
  Pantalla ultima_;       // the screen last given to presentar
  Pantalla en_terminal_;  // what the terminal shows now
  bool hay_ultima_ = false;
  bool valida_ = false;     // en_terminal_ matches the terminal
  bool con_aviso_ = false;  // the terminal shows the too-small message
  int fila_cursor_ = 0, columna_cursor_ = 0;
  short pares_[16][8] = {};
  short siguiente_par_ = 1;
  std::deque<Evento> cola_;
  std::size_t frontera_ = 0;  // the keys of cola_ before it were typed before marcar_teclas
  std::optional<Decodificador> decodificador_;
  bool perdido_ = false;
  int entrada_ = 0;  // where keys come from
};

}  // namespace senderos
