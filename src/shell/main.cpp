// Entry point of senderos and, built with SENDEROS_MENU_ALTERNATIVO, of
// senderos2: the same program with the other menu order.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <new>

#include "shell/programa.hpp"
#include "shell/terminal/terminal_curses.hpp"

#ifdef SENDEROS_MENU_ALTERNATIVO
constexpr bool kAlternativo = true;
constexpr const char* kNombre = "senderos2";
#else
constexpr bool kAlternativo = false;
constexpr const char* kNombre = "senderos";
#endif

int main(int argc, char**) {
  if (argc > 1) {
    std::fprintf(stderr, "uso: %s (el programa no admite argumentos)\n", kNombre);
    return 2;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "%s: la entrada y la salida deben ser un terminal\n", kNombre);
    return 1;
  }
  std::string error;
  auto terminal = senderos::TerminalCurses::abrir(kNombre, error);
  if (!terminal) {
    std::fprintf(stderr, "%s: %s\n", kNombre, error.c_str());
    return 1;
  }
  senderos::Programa programa(*terminal, senderos::tabla_menu(kAlternativo));
  // A signal that asks the program to end stops the computation in hand.
  programa.sesion().vigia = [] {
    if (senderos::TerminalCurses::senal_atendida()) throw senderos::TerminalPerdido{};
  };
  int estado;
  try {
    estado = programa.arranque();
  } catch (const std::bad_alloc&) {
    // The terminal must come back usable even when the graph filled memory.
    terminal->cerrar();
    std::fprintf(stderr, "%s: no queda memoria para seguir\n", kNombre);
    return 3;
  }
  // The virtual screen as the program left it: a menu that closed before
  // "Salir" is not shown again.
  terminal->cerrar(&programa.consola().pantalla());
  if (int senal = senderos::TerminalCurses::senal_recibida()) {
    // Ended by the signal itself, so that whoever started it sees that.
    std::signal(senal, SIG_DFL);
    std::raise(senal);
    return 128 + senal;
  }
  return estado;
}
