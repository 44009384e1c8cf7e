#include "shell/terminal/terminal_curses.hpp"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <fcntl.h>
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "shell/texto/utf8.hpp"

namespace senderos {

namespace {

// Signals that end the program only set a flag and wake the key reader.
volatile sig_atomic_t g_senal = 0;
volatile sig_atomic_t g_redibujar = 0;  // SIGWINCH or SIGCONT
volatile sig_atomic_t g_suspender = 0;  // SIGTSTP
int g_tuberia[2] = {-1, -1};

void al_recibir_senal(int senal) {
  if (senal == SIGWINCH || senal == SIGCONT)
    g_redibujar = 1;
  else if (senal == SIGTSTP)
    g_suspender = 1;
  else
    g_senal = senal;
  int guardado = errno;
  if (g_tuberia[1] >= 0) {
    char c = 1;
    [[maybe_unused]] auto r = write(g_tuberia[1], &c, 1);
  }
  errno = guardado;
}

void instalar_senales() {
  if (pipe(g_tuberia) == 0) {
    for (int fd : g_tuberia) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    for (int fd : g_tuberia) fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  struct sigaction sa {};
  sa.sa_handler = al_recibir_senal;
  sigemptyset(&sa.sa_mask);
  for (int s : {SIGTERM, SIGINT, SIGQUIT, SIGHUP, SIGWINCH, SIGCONT, SIGTSTP}) sigaction(s, &sa, nullptr);
  // A terminal that went away must not kill the program before it restores
  // what it can.
  signal(SIGPIPE, SIG_IGN);
}

double ahora_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The key sequences this terminal sends, from its terminfo entry.
std::vector<Decodificador::Secuencia> secuencias_del_terminal() {
  struct Clave {
    const char* nombre;
    Evento evento;
  };
  std::vector<Clave> claves = {
      {"kcuu1", Evento::ext(72)},
      {"kcud1", Evento::ext(80)},
      {"kcub1", Evento::ext(75)},
      {"kcuf1", Evento::ext(77)},
      {"khome", Evento::ext(71)},
      {"kend", Evento::ext(79)},
      {"kich1", Evento::ext(82)},
      {"kdch1", Evento::ext(83)},
      {"kcbt", Evento::ext(15)},
      {"kpp", Evento::ext(73)},
      {"knp", Evento::ext(81)},
      {"kb2", Evento::ext(76)},
      {"ka1", Evento::ext(71)},
      {"kc1", Evento::ext(79)},
      {"ka3", Evento::ext(73)},
      {"kc3", Evento::ext(81)},
      {"kll", Evento::ext(79)},
      {"kbs", Evento::car(8)},
      {"kent", Evento::car(13)},
      {"kf11", Evento::ext(69)},
      {"kf12", Evento::ext(134)},
      // Shifted keys give the plain ones; Ctrl and Alt ones their own PC codes.
      {"kLFT", Evento::ext(75)},
      {"kRIT", Evento::ext(77)},
      {"kri", Evento::ext(72)},
      {"kind", Evento::ext(80)},
      {"kHOM", Evento::ext(71)},
      {"kEND", Evento::ext(79)},
      {"kLFT5", Evento::ext(115)},
      {"kRIT5", Evento::ext(116)},
      {"kEND5", Evento::ext(117)},
      {"kNXT5", Evento::ext(118)},
      {"kHOM5", Evento::ext(119)},
      {"kPRV5", Evento::ext(132)},
      {"kUP5", Evento::ext(141)},
      {"kDN5", Evento::ext(145)},
      {"kIC5", Evento::ext(146)},
      {"kDC5", Evento::ext(147)},
      {"kUP3", Evento::ext(152)},
      {"kLFT3", Evento::ext(155)},
      {"kRIT3", Evento::ext(157)},
      {"kDN3", Evento::ext(160)},
  };
  static const char* kF[] = {"kf1", "kf2", "kf3", "kf4", "kf5", "kf6", "kf7", "kf8", "kf9", "kf10"};
  static const char* kShiftF[] = {"kf13", "kf14", "kf15", "kf16", "kf17",
                                  "kf18", "kf19", "kf20", "kf21", "kf22"};
  for (int i = 0; i < 10; ++i) {
    claves.push_back({kF[i], Evento::ext(static_cast<char32_t>(59 + i))});
    claves.push_back({kShiftF[i], Evento::ext(static_cast<char32_t>(84 + i))});
  }
  std::vector<Decodificador::Secuencia> r;
  for (const Clave& c : claves) {
    char* v = tigetstr(const_cast<char*>(c.nombre));
    if (v && v != reinterpret_cast<char*>(-1) && *v) r.push_back({v, c.evento});
  }
  return r;
}

void enviar(const char* capacidad) {
  char* v = tigetstr(const_cast<char*>(capacidad));
  if (v && v != reinterpret_cast<char*>(-1)) putp(v);
}

// PC colours are BGR, curses RGB.
constexpr short kPcACurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// A substitute for characters a non-UTF-8 terminal cannot show.
char sustituto(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  switch (c) {
    case U'á':
    case U'à':
    case U'â':
    case U'ä':
    case U'Á': return c == U'Á' ? 'A' : 'a';
    case U'é':
    case U'è':
    case U'É': return c == U'É' ? 'E' : 'e';
    case U'í':
    case U'Í': return c == U'Í' ? 'I' : 'i';
    case U'ó':
    case U'ò':
    case U'ö':
    case U'Ó': return c == U'Ó' ? 'O' : 'o';
    case U'ú':
    case U'ü':
    case U'Ú':
    case U'Ü': return (c == U'Ú' || c == U'Ü') ? 'U' : 'u';
    case U'ñ': return 'n';
    case U'Ñ': return 'N';
    case U'¿':
    case U'¡': return c == U'¿' ? '?' : '!';
    default: return '?';
  }
}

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
  raw();
  noecho();
  nonl();
  if (has_colors() && start_color() == OK) {
    t->colores_ = COLORS >= 8 && COLOR_PAIRS >= 16;
    t->colores16_ = COLORS >= 16;
  }
  instalar_senales();
  // Keys are read here rather than through curses, a buffer at a time: a
  // pasted graph would otherwise cost two system calls per character.
  enviar("smkx");
  std::fflush(stdout);
  // An Esc alone waits 25 ms for the rest of a key, or what the user's
  // ESCDELAY says.
  const char* espera = std::getenv("ESCDELAY");
  int ms = espera ? std::atoi(espera) : 25;
  t->decodificador_.emplace(secuencias_del_terminal(), t->utf8_, ms > 0 ? ms : 25);
  return t;
}

TerminalCurses::~TerminalCurses() { cerrar(); }

void TerminalCurses::cerrar(const Pantalla* final) {
  if (!abierto_) return;
  abierto_ = false;
  if (final) {
    ultima_ = *final;
    hay_ultima_ = true;
  }
  enviar("rmkx");
  endwin();
  if (hay_ultima_ && !g_senal) {
    // The alternate screen is gone with endwin: print the last screen again.
    std::string s;
    int filas = std::min(kFilas, LINES > 0 ? LINES : kFilas);
    for (int f = 0; f < filas; ++f) {
      int actual = -1;
      for (int c = 0; c < kColumnas; ++c) {
        const Celda& celda = ultima_.en(f, c);
        if (celda.atributo != actual) {
          actual = celda.atributo;
          int fg = actual & 15, bg = (actual >> 4) & 7;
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
    valida_ = false;
    return;
  }
  if (!valida_) {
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
        if (fg >= 8 && !colores16_) a |= A_BOLD;
      } else if (bg == 7 || (bg != 0 && fg == 0)) {
        a |= A_REVERSE;  // the menu bar must stand out without colours
      }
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

bool TerminalCurses::puede_mostrar(char32_t c) const {
  if (c < 0x80) return true;
  return utf8_ && wcwidth(static_cast<wchar_t>(c)) == 1;
}

void TerminalCurses::atender_senales() {
  if (g_suspender) {
    // Stop with the terminal as the shell wants it; carry on where we were.
    g_suspender = 0;
    enviar("rmkx");
    endwin();
    std::fflush(stdout);
    struct sigaction sa {
    }, antes{};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTSTP, &sa, &antes);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &antes, nullptr);
    reset_prog_mode();
    g_redibujar = 1;
  }
  if (!g_redibujar) return;
  g_redibujar = 0;
  winsize w{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_row > 0 && w.ws_col > 0)
    resize_term(w.ws_row, w.ws_col);
  enviar("smkx");  // after a suspension the terminal may have left keypad mode
  valida_ = false;
  if (hay_ultima_) dibujar_todo();
}

bool TerminalCurses::recibir(int espera_ms) {
  if (perdido_) return false;
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_tuberia[0], POLLIN, 0}};
  int n = poll(fds, g_tuberia[0] >= 0 ? 2 : 1, espera_ms);
  if (n < 0) return errno == EINTR;
  if (g_tuberia[0] >= 0 && fds[1].revents) {
    char buf[64];
    while (read(g_tuberia[0], buf, sizeof buf) > 0) {
    }
  }
  if (fds[0].revents & POLLIN) {
    char buf[1 << 16];
    ssize_t leidos = read(STDIN_FILENO, buf, sizeof buf);
    if (leidos > 0) {
      decodificador_->meter(std::string_view(buf, static_cast<std::size_t>(leidos)), ahora_ms());
    } else if (leidos == 0 || (errno != EINTR && errno != EAGAIN)) {
      perdido_ = true;  // end of input or a read error: never spin on a dead terminal
      return false;
    }
  } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    perdido_ = true;
    return false;
  }
  return true;
}

void TerminalCurses::pasar_a_cola() { decodificador_->sacar_todas(ahora_ms(), cola_); }

bool TerminalCurses::entrada_pendiente() {
  if (!cola_.empty()) return true;
  if (!recibir(0)) return false;
  pasar_a_cola();
  return !cola_.empty() || !decodificador_->vacio();
}

Evento TerminalCurses::leer() {
  for (;;) {
    atender_senales();
    if (g_senal || perdido_) throw TerminalPerdido{};
    if (!cola_.empty()) {
      Evento e = cola_.front();
      cola_.pop_front();
      return e;
    }
    pasar_a_cola();
    if (!cola_.empty()) continue;
    double plazo = decodificador_->plazo();
    int espera = plazo < 0 ? -1 : std::max(0, static_cast<int>(plazo - ahora_ms()) + 1);
    if (!recibir(espera)) throw TerminalPerdido{};
  }
}

}  // namespace senderos
