#include "shell/terminal/terminal_curses.hpp"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "shell/terminal/aviso.hpp"
#include "shell/terminal/senales.hpp"
#include "texto/local.hpp"
#include "texto/utf8.hpp"

namespace senderos {

namespace {

double reloj_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

const char* capacidad(const char* nombre) {
  char* v = tigetstr(const_cast<char*>(nombre));
  return v && v != reinterpret_cast<char*>(-1) ? v : nullptr;
}

// The key sequences this terminal's description lists. The decoder knows
// the usual forms of every terminal besides; these come first.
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
  for (const Clave& c : claves)
    if (const char* v = capacidad(c.nombre); v && *v) r.push_back({v, c.evento});
  return r;
}

// Through curses' putp, which writes to standard output: flushed at once,
// so that it keeps its place among what curses writes itself.
void enviar(const char* nombre) {
  if (const char* v = capacidad(nombre)) putp(v);
  std::fflush(stdout);
}

// Terminal output gathered into a string, padding as the terminal wants it.
std::string* g_salida = nullptr;
int a_salida(int c) {
  g_salida->push_back(static_cast<char>(c));
  return c;
}
void poner(std::string& s, const char* v) {
  if (!v) return;
  g_salida = &s;
  tputs(v, 1, a_salida);
  g_salida = nullptr;
}

// A capability without its padding, for a signal handler to write as it is.
void anadir_sin_relleno(std::string& s, const char* v) {
  for (; v && *v; ++v) {
    if (v[0] == '$' && v[1] == '<') {
      const char* fin = std::strchr(v, '>');
      if (fin) {
        v = fin;
        continue;
      }
    }
    s += *v;
  }
}

// PC colours are BGR, curses RGB.
constexpr short kPcACurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// A substitute for characters the terminal cannot show.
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

// The line-drawing letter of a frame character (the alternate character
// set's names), 0 for any other character; and what stands for it where the
// terminal has no line drawing.
char marco_acs(char32_t c) {
  switch (c) {
    case U'\u250C': return 'l';
    case U'\u2510': return 'k';
    case U'\u2514': return 'm';
    case U'\u2518': return 'j';
    case U'\u2500': return 'q';
    case U'\u2502': return 'x';
    default: return 0;
  }
}
char marco_ascii(char letra) { return letra == 'q' ? '-' : letra == 'x' ? '|' : '+'; }

// One character in the locale's character set, for a terminal that is not UTF-8.
Decodificador::Caracter del_locale(std::string_view b) {
  std::mbstate_t estado{};
  wchar_t w = 0;
  std::size_t n = std::mbrtowc(&w, b.data(), b.size(), &estado);
  if (n == static_cast<std::size_t>(-2)) return {0, 0};
  if (n == static_cast<std::size_t>(-1) || n == 0) return {1, 0xFFFD};
  return {n, static_cast<char32_t>(w)};
}

bool codificable(char32_t c) {
  char buf[MB_LEN_MAX];
  std::mbstate_t estado{};
  return std::wcrtomb(buf, static_cast<wchar_t>(c), &estado) != static_cast<std::size_t>(-1);
}

constexpr int kMinFilas = 24;  // row 24 holds only the bottom of window 1's frame

}  // namespace

int TerminalCurses::senal_recibida() { return senderos::senal_recibida(); }

int TerminalCurses::senal_atendida() {
  const int s = senderos::senal_recibida();
  if (s) senal_atendida_ya();
  return s;
}

std::unique_ptr<TerminalCurses> TerminalCurses::abrir(const std::string& programa, std::string& error,
                                                      int entrada) {
  std::setlocale(LC_ALL, "");
  const char* term = std::getenv("TERM");
  if (!term || !*term) {
    error = "la variable TERM no está definida";
    return nullptr;
  }
  // A terminal that cannot put the cursor anywhere cannot show the screen.
  int estado = 0;
  if (setupterm(term, STDOUT_FILENO, &estado) != OK) {
    error = std::string("terminal desconocido: ") + term;
    return nullptr;
  }
  const bool situa = capacidad("cup") != nullptr;
  del_curterm(cur_term);
  if (!situa) {
    error = std::string("el terminal ") + term + " no puede situar el cursor";
    return nullptr;
  }
  termios modos{};
  const bool hay_modos = tcgetattr(entrada, &modos) == 0;
  FILE* teclado = entrada == STDIN_FILENO ? stdin : fdopen(entrada, "r");
  SCREEN* scr = teclado ? newterm(nullptr, stdout, teclado) : nullptr;
  if (!scr) {
    error = std::string("terminal desconocido: ") + term;
    return nullptr;
  }
  std::unique_ptr<TerminalCurses> t(new TerminalCurses());
  t->pantalla_curses_ = scr;
  t->programa_ = programa;
  t->abierto_ = true;
  t->entrada_ = entrada;
  t->utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  set_term(scr);
  raw();
  noecho();
  nonl();
  if (has_colors() && start_color() == OK) {
    t->colores_ = COLORS >= 8 && COLOR_PAIRS >= 16;
    t->colores16_ = COLORS >= 16;
  }
  std::string restaurar;
  for (const char* c : {"sgr0", "rmacs", "cnorm", "rmcup", "rmkx"})
    anadir_sin_relleno(restaurar, capacidad(c));
  instalar_senales(restaurar.data(), restaurar.size(), entrada, hay_modos ? &modos : nullptr);
  // Keys are read here rather than through curses, a buffer at a time: a
  // pasted graph would otherwise cost two system calls per character.
  // Keypad transmit mode once the first refresh has entered the program's
  // screen: a terminal that keeps modes per screen gives the shell its own
  // back when the program leaves.
  refresh();
  enviar("smkx");
  // An Esc alone waits 25 ms for the rest of a key, or what the user's
  // ESCDELAY says.
  const char* espera = std::getenv("ESCDELAY");
  int ms = espera ? std::atoi(espera) : 25;
  if (t->utf8_)
    t->decodificador_.emplace(secuencias_del_terminal(), true, ms > 0 ? ms : 25);
  else
    t->decodificador_.emplace(secuencias_del_terminal(), Decodificador::Juego(del_locale), ms > 0 ? ms : 25);
  return t;
}

TerminalCurses::~TerminalCurses() { cerrar(); }

bool TerminalCurses::pequena() const { return LINES < kMinFilas || COLS < kColumnas; }

TerminalCurses::Aspecto TerminalCurses::aspecto(int atributo) const {
  const int fg = atributo & 15, bg = (atributo >> 4) & 7;
  Aspecto r;
  if (colores_) {
    r.tinta = kPcACurses[fg & 7];
    if (fg >= 8) {
      if (colores16_)
        r.tinta = static_cast<short>(r.tinta + 8);
      else
        r.atributos |= A_BOLD;
    }
    r.fondo = kPcACurses[bg];
  } else if (bg == 7 || (bg != 0 && fg == 0)) {
    r.atributos |= A_REVERSE;  // the menu bar must stand out without colours
  }
  return r;
}

// The last screen drawn again where it was, once curses has left: the
// alternate screen, where it was shown, is gone. Each row is placed with the
// cursor, so nothing scrolls; the cursor then waits at the start of the row
// below it, or, when the screen fills the terminal, after its last cell, so
// that only what comes next moves it up.
std::string TerminalCurses::pantalla_final() const {
  std::string s;
  const int filas = std::min(kFilas, LINES);
  const char* cup = capacidad("cup");
  const char* smacs = capacidad("smacs");
  const char* rmacs = capacidad("rmacs");
  const char* acsc = capacidad("acsc");
  const char* setaf = capacidad("setaf");
  const char* setab = capacidad("setab");
  const char* sgr0 = capacidad("sgr0");
  auto lineas = [&](char letra) -> char {  // the terminal's byte for a line-drawing letter
    if (!smacs || !acsc) return 0;
    for (const char* a = acsc; a[0] && a[1]; a += 2)
      if (a[0] == letra) return a[1];
    return 0;
  };
  int actual = -1;
  bool en_acs = false;
  for (int f = 0; f < filas; ++f) {
    poner(s, tiparm(cup, f, 0));
    for (int c = 0; c < kColumnas; ++c) {
      const Celda& celda = ultima_.en(f, c);
      if (celda.atributo != actual) {
        actual = celda.atributo;
        poner(s, sgr0);
        en_acs = false;
        const Aspecto a = aspecto(actual);
        if (a.atributos & A_BOLD) poner(s, capacidad("bold"));
        if (a.atributos & A_REVERSE) poner(s, capacidad("rev"));
        if (colores_ && setaf && setab) {
          poner(s, tiparm(setaf, a.tinta));
          poner(s, tiparm(setab, a.fondo));
        }
      }
      const char32_t ch = celda.caracter < 0x20 ? U'?' : celda.caracter;
      const char letra = utf8_ ? 0 : marco_acs(ch);
      if (letra) {
        if (char b = lineas(letra)) {
          if (!en_acs) poner(s, smacs);
          en_acs = true;
          s += b;
        } else {
          s += marco_ascii(letra);
        }
        continue;
      }
      if (en_acs) poner(s, rmacs);
      en_acs = false;
      if (utf8_) {
        anadir_utf8(s, ch);
      } else if (ch >= 0x80 && puede_mostrar(ch)) {
        char buf[MB_LEN_MAX];
        std::mbstate_t estado{};
        std::size_t n = std::wcrtomb(buf, static_cast<wchar_t>(ch), &estado);
        s.append(buf, n);
      } else {
        s += sustituto(ch);
      }
    }
    poner(s, sgr0);
    en_acs = false;
    actual = -1;
    if (COLS > kColumnas) {
      if (f + 1 == filas && filas == LINES)
        s.append(static_cast<std::size_t>(COLS - kColumnas), ' ');
      else
        poner(s, capacidad("el"));
    }
  }
  if (filas < LINES) {
    poner(s, tiparm(cup, filas, 0));
    poner(s, capacidad("ed"));
  }
  return s;
}

void TerminalCurses::cerrar(const Pantalla* final) {
  if (!abierto_) return;
  abierto_ = false;
  senal_atendida_ya();  // from here the program ends by itself
  if (final) {
    ultima_ = *final;
    hay_ultima_ = true;
  }
  endwin();
  enviar("rmkx");
  if (hay_ultima_ && !senderos::senal_recibida() && !pequena()) {
    std::string s = pantalla_final();
    std::fwrite(s.data(), 1, s.size(), stdout);
  }
  std::fflush(stdout);
  delscreen(static_cast<SCREEN*>(pantalla_curses_));
  pantalla_curses_ = nullptr;
}

short TerminalCurses::par(int atributo) {
  short& p = pares_[atributo & 15][(atributo >> 4) & 7];
  if (p == 0 && siguiente_par_ < COLOR_PAIRS) {
    const Aspecto a = aspecto(atributo);
    init_pair(siguiente_par_, a.tinta, a.fondo);
    p = siguiente_par_++;
  }
  return p;
}

void TerminalCurses::dibujar_todo() {
  if (!valida_) {
    // A resize or a suspension: the whole terminal is drawn again, so
    // nothing of what it showed before is left over.
    clearok(curscr, TRUE);
    erase();
  }
  if (pequena()) {
    erase();
    AlLocale al_locale;
    const auto aviso = aviso_pequena(programa_, LINES, COLS);
    for (std::size_t i = 0; i < aviso.size(); ++i) {
      const std::string l = al_locale(aviso[i]);
      mvaddnstr(static_cast<int>(i), 0, l.c_str(), static_cast<int>(l.size()));
    }
    refresh();
    valida_ = false;
    con_aviso_ = true;
    return;
  }
  con_aviso_ = false;
  int filas = std::min(kFilas, LINES);
  for (int f = 0; f < filas; ++f) {
    for (int c = 0; c < kColumnas; ++c) {
      const Celda& celda = ultima_.en(f, c);
      if (valida_ && celda == en_terminal_.en(f, c)) continue;
      const short p = colores_ ? par(celda.atributo) : 0;
      const attr_t a = aspecto(celda.atributo).atributos;
      const char32_t ch = celda.caracter < 0x20 ? U'?' : celda.caracter;
      if (utf8_ || (ch >= 0x80 && !marco_acs(ch) && puede_mostrar(ch))) {
        wchar_t w[2] = {static_cast<wchar_t>(ch), 0};
        cchar_t cc;
        setcchar(&cc, w, a, p, nullptr);
        mvadd_wch(f, c, &cc);
      } else {
        chtype x;
        switch (marco_acs(ch)) {
          case 'l': x = ACS_ULCORNER; break;
          case 'k': x = ACS_URCORNER; break;
          case 'm': x = ACS_LLCORNER; break;
          case 'j': x = ACS_LRCORNER; break;
          case 'q': x = ACS_HLINE; break;
          case 'x': x = ACS_VLINE; break;
          default: x = static_cast<unsigned char>(sustituto(ch));
        }
        mvaddch(f, c, x | a | COLOR_PAIR(p));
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
  if (c > 0x10FFFF || wcwidth(static_cast<wchar_t>(c)) != 1) return false;
  return utf8_ || codificable(c);
}

void TerminalCurses::campana() { beep(); }

void TerminalCurses::atender_senales() {
  if (tomar_suspension()) {
    // Stop with the terminal as the shell wants it; carry on where we were.
    endwin();
    enviar("rmkx");
    struct sigaction sa {
    }, antes{};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTSTP, &sa, &antes);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &antes, nullptr);
    reset_prog_mode();
    pedir_redibujo();
  }
  if (!tomar_redibujo()) return;
  winsize w{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_row > 0 && w.ws_col > 0)
    resize_term(w.ws_row, w.ws_col);
  valida_ = false;
  if (hay_ultima_) dibujar_todo();
  // The refresh after a suspension sets the terminal up again: keypad
  // transmit mode is asked for once that is done.
  enviar("smkx");
}

bool TerminalCurses::recibir(int espera_ms) {
  if (perdido_) return false;
  const int tuberia = tuberia_senales();
  pollfd fds[2] = {{entrada_, POLLIN, 0}, {tuberia, POLLIN, 0}};
  int n = poll(fds, tuberia >= 0 ? 2 : 1, espera_ms);
  if (n < 0) return errno == EINTR;
  if (tuberia >= 0 && fds[1].revents) {
    char buf[64];
    while (read(tuberia, buf, sizeof buf) > 0) {
    }
  }
  if (fds[0].revents & POLLIN) {
    char buf[1 << 16];
    ssize_t leidos = read(entrada_, buf, sizeof buf);
    if (leidos > 0) {
      decodificador_->meter(std::string_view(buf, static_cast<std::size_t>(leidos)), reloj_ms());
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

void TerminalCurses::pasar_a_cola() { decodificador_->sacar_todas(reloj_ms(), cola_); }

double TerminalCurses::ahora_ms() { return reloj_ms(); }

void TerminalCurses::marcar_teclas() {
  if (perdido_ || con_aviso_) return;
  recibir(0);
  pasar_a_cola();
  // Bytes still waiting for the rest of their key make one key more.
  frontera_ = cola_.size() + (decodificador_->vacio() ? 0 : 1);
}

bool TerminalCurses::tomar_escape() {
  // A signal is the check's to act on; a small terminal shows no row.
  if (perdido_ || con_aviso_ || senderos::senal_recibida()) return false;
  recibir(0);
  pasar_a_cola();
  for (std::size_t i = frontera_; i < cola_.size(); ++i) {
    if (cola_[i] != Evento::car(27)) continue;
    cola_.erase(cola_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

bool TerminalCurses::entrada_pendiente() {
  if (con_aviso_) return false;  // those keys go unread: show the screen as it is
  if (!cola_.empty() || !decodificador_->vacio()) return true;
  if (!recibir(0)) return false;
  return !decodificador_->vacio();
}

std::size_t TerminalCurses::leer_texto(std::u32string& destino, std::size_t maximo) {
  if (con_aviso_ || senal_atendida()) return 0;
  std::size_t n = 0;
  while (n < maximo && !cola_.empty() && es_texto(cola_.front())) {
    destino += cola_.front().valor;
    cola_.pop_front();
    if (frontera_ > 0) --frontera_;
    ++n;
  }
  if (cola_.empty()) n += decodificador_->sacar_texto(destino, maximo - n);
  return n;
}

Evento TerminalCurses::leer() {
  for (;;) {
    atender_senales();
    if (senal_atendida() || perdido_) throw TerminalPerdido{};
    if (con_aviso_) {
      // Nobody can see what a key would do: every key waiting is refused.
      pasar_a_cola();
      if (!cola_.empty()) {
        cola_.clear();
        campana();
        continue;
      }
    } else {
      // One key at a time, so that a paste's text after it stays in bytes
      // for leer_texto.
      // A key that is whole needs no clock; only one held back does.
      if (cola_.empty())
        if (auto e = decodificador_->sacar(-1)) return *e;
      if (cola_.empty())
        if (auto e = decodificador_->sacar(reloj_ms())) return *e;
      if (!cola_.empty()) {
        Evento e = cola_.front();
        cola_.pop_front();
        if (frontera_ > 0) --frontera_;
        return e;
      }
    }
    double plazo = decodificador_->plazo();
    int espera = plazo < 0 ? -1 : std::max(0, static_cast<int>(plazo - reloj_ms()) + 1);
    if (!recibir(espera)) throw TerminalPerdido{};
  }
}

}  // namespace senderos
