// Entry point of senderos and, built with SENDEROS_MENU_ALTERNATIVO, of
// senderos2: the same program with the other menu order.
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "consultas/modo_consulta.hpp"
#include "graph/grafo_mapeado.hpp"
#include "shell/carga_inicial.hpp"
#include "shell/guardar.hpp"
#include "shell/linea_ordenes.hpp"
#include "shell/programa.hpp"
#include "shell/registro.hpp"
#include "shell/tabla_menu.hpp"
#include "shell/terminal/senales.hpp"
#include "shell/terminal/terminal_curses.hpp"
#include "texto/local.hpp"

#ifdef SENDEROS_MENU_ALTERNATIVO
constexpr bool kAlternativo = true;
constexpr const char* kNombre = "senderos2";
#else
constexpr bool kAlternativo = false;
constexpr const char* kNombre = "senderos";
#endif

namespace {

int ejecutar(int argc, char** argv) {
  senderos::tomar_descriptores_estandar();  // before anything opens a file
  std::setlocale(LC_ALL, "");               // the graph's bytes are read in the user's character set
  const senderos::Ordenes ordenes =
      senderos::analizar_ordenes(std::vector<std::string>(argv + 1, argv + argc), isatty(STDIN_FILENO));
  switch (ordenes.accion) {
    case senderos::Ordenes::Accion::ayuda:
      senderos::escribir_local(
          stdout,
          senderos::texto_ayuda(kNombre, senderos::numeros_del_menu(senderos::tabla_menu(kAlternativo))));
      return 0;
    case senderos::Ordenes::Accion::version:
      senderos::escribir_local(stdout, senderos::texto_version(kNombre));
      return 0;
    case senderos::Ordenes::Accion::error:
      senderos::decir(kNombre, ordenes.error);
      senderos::escribir_local(stderr, senderos::texto_uso(kNombre));
      return 2;
    case senderos::Ordenes::Accion::ejecutar: break;
  }
  if (ordenes.guardar) return senderos::guardar_grafo(ordenes, kNombre);
  if (ordenes.comprobar) return senderos::comprobar_grafo(ordenes, kNombre);
  // A saved graph whose file shrinks under the program: one line and the
  // status of a graph file with a problem.
  senderos::al_fallar_el_mapa(kNombre, ordenes.es_consulta() ? 2 : 1);
  // A query answers on standard output, whatever it is; no terminal at all.
  if (ordenes.es_consulta()) return senderos::responder_consultas(ordenes, kNombre);
  if (!isatty(STDOUT_FILENO)) {
    senderos::decir(kNombre, "la salida debe ser un terminal");
    return 1;
  }
  // Keys from standard input when it is the terminal, otherwise (a graph
  // comes through it, or it is not a terminal) from the controlling one.
  int teclado = STDIN_FILENO;
  if (!isatty(STDIN_FILENO)) {
    teclado = open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (teclado < 0 || !isatty(teclado)) {
      senderos::decir(kNombre, "no hay un terminal del que leer las teclas");
      return 1;
    }
  }
  std::unique_ptr<senderos::Registro> registro;
  if (ordenes.registro) {
    std::string error;
    registro = senderos::Registro::abrir(*ordenes.registro, error);
    if (!registro) {
      senderos::decir(kNombre, error);
      return 1;
    }
  }
  senderos::AlmacenArcos cargado;
  if (ordenes.fichero)
    if (const int estado = senderos::cargar_al_empezar(ordenes, kNombre, cargado)) return estado;
  std::string error;
  auto terminal = senderos::TerminalCurses::abrir(kNombre, error, teclado);
  if (!terminal) {
    senderos::decir(kNombre, error);
    return 1;
  }
  senderos::al_fallar_el_mapa(kNombre, 1, senderos::restaurar_terminal_ya);
  senderos::Programa programa(*terminal, senderos::tabla_menu(kAlternativo));
  programa.sesion().arcos = std::move(cargado);
  programa.sesion().fichero_cargado = ordenes.fichero;
  programa.sesion().consola.registrar(registro.get());
  // A signal that asks the program to end stops the computation in hand;
  // so does a saved graph's file changed under it.
  programa.sesion().vigia = [&programa] {
    if (senderos::TerminalCurses::senal_atendida()) throw senderos::TerminalPerdido{};
    programa.sesion().arcos.vigilar();
  };
  int estado;
  try {
    estado = programa.arranque();
  } catch (const std::bad_alloc&) {
    // The terminal must come back usable even when the graph filled memory.
    terminal->cerrar();
    senderos::decir(kNombre, "no queda memoria para seguir");
    return 3;
  } catch (const senderos::GrafoDanado& e) {
    terminal->cerrar();
    senderos::decir(kNombre, e.mensaje);
    return 1;
  }
  // The virtual screen as the program left it: a menu that closed before
  // "Salir" is not shown again.
  terminal->cerrar(&programa.consola().pantalla());
  // What is left of the record, before a signal ends the program; a record
  // that a write error cut is said now that the terminal is back.
  if (registro) {
    std::string cortado;
    if (!registro->cerrar(cortado)) {
      senderos::decir(kNombre, cortado);
      if (estado == 0) estado = 1;
    }
    registro.reset();
  }
  if (int senal = senderos::TerminalCurses::senal_recibida()) {
    // Ended by the signal itself, so that whoever started it sees that.
    std::signal(senal, SIG_DFL);
    std::raise(senal);
    return 128 + senal;
  }
  return estado;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return ejecutar(argc, argv);
  } catch (const std::bad_alloc&) {
    // Memory ran out where nothing else was waiting for it; the terminal,
    // if it was taken, came back as the stack unwound. Said without
    // allocating.
    std::fprintf(stderr, "%s: no queda memoria para seguir\n", kNombre);
    return 3;
  }
}
