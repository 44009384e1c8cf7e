/*
 * Shows the program's screen on a real terminal through wide-character curses and turns its keys
 * into PC key events. abrir sets up curses and the signal handlers; presentar keeps a copy of the
 * screen and dibujar_todo sends the cells that differ from en_terminal_, as long as valida_ says
 * that record holds. Keys pass from curses through tomar_tecla into cola_, from which leer hands
 * them out. A terminating signal sets g_senal and wakes leer through a pipe, so the caller gets a
 * closing event and can end normally. cerrar gives the terminal back.
 */
#include "shell/terminal_curses.hpp"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <ncursesw/curses.h>

namespace senderos {

namespace {

// Signals that end the program only set a flag and wake the key reader.
volatile sig_atomic_t g_senal = 0;
// Read end first, write end second. While they are -1 the handler just sets the flag, and leer
// polls the keyboard alone.
int g_tuberia[2] = {-1, -1};

void al_recibir_senal(int senal) {
  g_senal = senal;
  int guardado = errno;
  if (g_tuberia[1] >= 0) {
    char c = 1;
    [[maybe_unused]] auto r = write(g_tuberia[1], &c, 1);
  }
  // The interrupted code may be about to test errno, which write can change.
  errno = guardado;
}

void instalar_senales() {
  if (pipe(g_tuberia) == 0) {
    // Non-blocking at both ends: the handler must not hang on a full pipe, and leer empties the
    // pipe by reading until read fails.
    for (int fd : g_tuberia) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    for (int fd : g_tuberia) fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  struct sigaction sa {};
  sa.sa_handler = al_recibir_senal;
  sigemptyset(&sa.sa_mask);
  for (int s : {SIGTERM, SIGINT, SIGQUIT, SIGHUP}) sigaction(s, &sa, nullptr);
}

// PC colours are BGR, curses RGB.
constexpr short kPcACurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// A substitute for characters a non-UTF-8 terminal cannot show.
char sustituto(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  switch (c) {
    case U'á': case U'à': case U'â': case U'ä': case U'Á': return c == U'Á' ? 'A' : 'a';
    case U'é': case U'è': case U'É': return c == U'É' ? 'E' : 'e';
    case U'í': case U'Í': return c == U'Í' ? 'I' : 'i';
    case U'ó': case U'ò': case U'ö': case U'Ó': return c == U'Ó' ? 'O' : 'o';
    case U'ú': case U'ü': case U'Ú': case U'Ü': return (c == U'Ú' || c == U'Ü') ? 'U' : 'u';
    case U'ñ': return 'n';
    case U'Ñ': return 'N';
    case U'¿': case U'¡': return c == U'¿' ? '?' : '!';
    default: return '?';
  }
}

// The shortest window accepted; rows of the screen beyond the window's height are not drawn.
constexpr int kMinFilas = 24;  // row 24 holds only the bottom of window 1's frame

}  // namespace

int TerminalCurses::senal_recibida() { return g_senal; }

std::unique_ptr<TerminalCurses> TerminalCurses::abrir(std::string& error) {
  std::setlocale(LC_ALL, "");
  const char* term = std::getenv("TERM");
  if (!term || !*term) {
    error = "la variable TERM no esta definida";
    return nullptr;
  }
  // Curses waits this many milliseconds after an Esc to see whether a key sequence follows. A
  // value in the user's environment wins.
  if (!std::getenv("ESCDELAY")) set_escdelay(25);
  SCREEN* scr = newterm(nullptr, stdout, stdin);
  if (!scr) {
    error = std::string("terminal desconocido: ") + term;
    return nullptr;
  }
  std::unique_ptr<TerminalCurses> t(new TerminalCurses());
  t->pantalla_curses_ = scr;
  t->abierto_ = true;
  t->utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  set_term(scr);
  // In raw mode Ctrl-C and Ctrl-Z arrive as characters instead of raising signals. nonl keeps
  // Enter as 13 rather than turning it into 10.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  if (has_colors() && start_color() == OK) {
    t->colores_ = COLORS >= 8 && COLOR_PAIRS >= 16;
    t->colores16_ = COLORS >= 16;
  }
  // Comes last, so a failed opening leaves the process's signal handling untouched.
  instalar_senales();
  return t;
}

TerminalCurses::~TerminalCurses() { cerrar(); }

// Runs once: the destructor calls it again after an explicit close, and abierto_ turns that call
// into nothing.
void TerminalCurses::cerrar() {
  if (!abierto_) return;
  abierto_ = false;
  endwin();
  if (hay_ultima_ && !g_senal) {
    // The alternate screen is gone with endwin: print the last screen again.
    std::string s;
    int filas = std::min(kFilas, LINES > 0 ? LINES : kFilas);
    for (int f = 0; f < filas; ++f) {
      // Each row ends with a colour reset, so the next one must state its colours again at its
      // first cell.
      int actual = -1;
      for (int c = 0; c < kColumnas; ++c) {
        const Celda& celda = ultima_.en(f, c);
        if (celda.atributo != actual) {
          actual = celda.atributo;
          int fg = actual & 15, bg = (actual >> 4) & 7;
          // PC colour order to ANSI order. Attribute 0x1F has fg 15 and bg 1, giving 90 + 7 = 97
          // and 40 + 4 = 44: bright white on blue.
          static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
          s += "\033[0;" + std::to_string((fg >= 8 ? 90 : 30) + kAnsi[fg & 7]) + ";" +
               std::to_string(40 + kAnsi[bg]) + "m";
        }
        char32_t ch = celda.caracter < 0x20 ? U'?' : celda.caracter;
        s += utf8_ ? a_utf8(std::u32string(1, ch)) : std::string(1, sustituto(ch));
      }
      s += "\033[0m\n";
    }
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fflush(stdout);
  }
  delscreen(static_cast<SCREEN*>(pantalla_curses_));
  pantalla_curses_ = nullptr;
}

// Allocates curses colour pairs on first use and remembers them in pares_, where 0 means none yet.
// Once the pairs run out it returns 0, the terminal's default pair.
short TerminalCurses::par(int atributo) {
  int fg = atributo & 15, bg = (atributo >> 4) & 7;
  short& p = pares_[fg][bg];
  if (p == 0 && siguiente_par_ < COLOR_PAIRS) {
    short cfg = kPcACurses[fg & 7];
    if (fg >= 8 && colores16_) cfg = static_cast<short>(cfg + 8);
    init_pair(siguiente_par_, cfg, kPcACurses[bg]);
    p = siguiente_par_++;
  }
  return p;
}

void TerminalCurses::dibujar_todo() {
  if (LINES < kMinFilas || COLS < kColumnas) {
    erase();
    mvaddstr(0, 0, "La ventana es demasiado pequena:");
    mvaddstr(1, 0, "senderos necesita al menos 80 columnas y 24 filas.");
    refresh();
    // The message has overwritten the screen, so en_terminal_ no longer describes it; the next
    // draw in a large enough window must send every cell.
    valida_ = false;
    return;
  }
  if (!valida_) {
    // Makes the next refresh repaint the whole terminal instead of trusting what curses believes
    // is there.
    clearok(curscr, TRUE);
    erase();
  }
  int filas = std::min(kFilas, LINES);
  for (int f = 0; f < filas; ++f) {
    for (int c = 0; c < kColumnas; ++c) {
      const Celda& celda = ultima_.en(f, c);
      if (valida_ && celda == en_terminal_.en(f, c)) continue;
      attr_t a = A_NORMAL;
      short p = 0;
      int fg = celda.atributo & 15, bg = (celda.atributo >> 4) & 7;
      if (colores_) {
        p = par(celda.atributo);
        // With just 8 colours, bold stands in for the bright half of the palette.
        if (fg >= 8 && !colores16_) a |= A_BOLD;
      } else if (bg == 7 || (bg != 0 && fg == 0)) {
        a |= A_REVERSE;  // the menu bar must stand out without colours
      }
      // Outside UTF-8, frame characters go through the terminal's line-drawing set and other
      // characters are reduced to ASCII by sustituto.
      if (!utf8_) {
        chtype ch;
        switch (celda.caracter) {
          case U'\u250C': ch = ACS_ULCORNER; break;
          case U'\u2510': ch = ACS_URCORNER; break;
          case U'\u2514': ch = ACS_LLCORNER; break;
          case U'\u2518': ch = ACS_LRCORNER; break;
          case U'\u2500': ch = ACS_HLINE; break;
          case U'\u2502': ch = ACS_VLINE; break;
          default: ch = static_cast<unsigned char>(sustituto(celda.caracter));
        }
        mvaddch(f, c, ch | a | COLOR_PAIR(p));
      } else {
        wchar_t w[2] = {static_cast<wchar_t>(celda.caracter < 0x20 ? U'?' : celda.caracter), 0};
        cchar_t cc;
        setcchar(&cc, w, a, p, nullptr);
        mvadd_wch(f, c, &cc);
      }
      en_terminal_.en(f, c) = celda;
    }
  }
  valida_ = true;
  // A cursor on a row that the window cuts off is held at the last visible row.
  move(std::min(fila_cursor_, filas - 1), columna_cursor_);
  curs_set(1);
  refresh();
}

void TerminalCurses::presentar(const Pantalla& pantalla, int fila, int columna) {
  ultima_ = pantalla;
  hay_ultima_ = true;
  fila_cursor_ = fila;
  columna_cursor_ = columna;
  dibujar_todo();
}

bool TerminalCurses::ancho_simple(char32_t c) const {
  if (!Terminal::ancho_simple(c)) return false;
  if (c < 0x80) return true;
  // Outside UTF-8 nothing beyond ASCII qualifies, even letters such as á that sustituto can draw
  // as a plain one.
  return utf8_ && wcwidth(static_cast<wchar_t>(c)) == 1;
}

// Takes one key from curses without waiting, if there is one.
bool TerminalCurses::tomar_tecla() {
  wint_t wc;
  // Makes get_wch return ERR at once when no key is ready; the waiting is done by poll in leer.
  timeout(0);
  int r = get_wch(&wc);
  if (r == ERR) return false;
  errores_seguidos_ = 0;
  if (r == KEY_CODE_YES) {
    int scan = -1;
    switch (wc) {
      case KEY_UP: scan = 72; break;
      case KEY_DOWN: scan = 80; break;
      case KEY_LEFT: scan = 75; break;
      case KEY_RIGHT: scan = 77; break;
      case KEY_HOME: case KEY_A1: scan = 71; break;
      case KEY_END: case KEY_C1: case KEY_LL: scan = 79; break;
      case KEY_IC: scan = 82; break;
      case KEY_DC: scan = 83; break;
      case KEY_BTAB: scan = 15; break;
      case KEY_PPAGE: case KEY_A3: scan = 73; break;
      case KEY_NPAGE: case KEY_C3: scan = 81; break;
      case KEY_B2: scan = 76; break;
      case KEY_BACKSPACE: cola_.push_back(Evento::car(8)); return true;
      case KEY_ENTER: cola_.push_back(Evento::car(13)); return true;
      // A resize is consumed here without queueing an event, so true does not promise that cola_
      // has a key.
      case KEY_RESIZE:
        valida_ = false;
        if (hay_ultima_) dibujar_todo();
        return true;
      default:
        // F1 gives 58 + 1 = 59 and F10 gives 68. Keys with no entry here become scan code 0.
        if (wc >= KEY_F(1) && wc <= KEY_F(11)) scan = 58 + static_cast<int>(wc - KEY_F(0));
        else if (wc == KEY_F(12)) scan = 134;
        else scan = 0;
    }
    cola_.push_back(Evento::ext(static_cast<char32_t>(scan)));
    return true;
  }
  char32_t c = static_cast<char32_t>(wc);
  // Many terminals send 127 for Backspace, so it joins KEY_BACKSPACE as 8; a line feed likewise
  // counts as Enter.
  if (c == 127) c = 8;
  if (c == 10) c = 13;
  cola_.push_back(Evento::car(c));
  return true;
}

bool TerminalCurses::entrada_pendiente() {
  if (!cola_.empty()) return true;
  // Loops because a resize takes a turn without yielding a key. A key found stays in cola_ for
  // leer.
  while (tomar_tecla())
    if (!cola_.empty()) return true;
  return false;
}

Evento TerminalCurses::leer() {
  for (;;) {
    if (g_senal) return Evento::cierre();
    if (!cola_.empty()) {
      Evento e = cola_.front();
      cola_.pop_front();
      return e;
    }
    // Curses must be asked before poll: it may already hold bytes in its own buffer, which poll
    // cannot see.
    if (tomar_tecla()) continue;
    // A signal landing between the test of g_senal and this wait is not missed, since its byte in
    // the pipe makes poll return at once.
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_tuberia[0], POLLIN, 0}};
    int n = poll(fds, g_tuberia[0] >= 0 ? 2 : 1, -1);
    if (n < 0) {
      // An interrupted wait goes back to the top, where the flag and any resize are looked at
      // again.
      if (errno == EINTR) continue;
      return Evento::cierre();
    }
    if (fds[1].revents) {
      char buf[16];
      // Emptied completely, or the leftover bytes would wake every later poll.
      while (read(g_tuberia[0], buf, sizeof buf) > 0) {
      }
      continue;
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return Evento::cierre();
    // Readable, yet curses gives nothing: an end of input shows as this
    // repeating; never spin on a dead terminal.
    if (!tomar_tecla() && ++errores_seguidos_ > 100) return Evento::cierre();
  }
}

}  // namespace senderos
