#include "shell/terminal/decodificador.hpp"

#include <algorithm>

#include "texto/normalizar.hpp"
#include "texto/utf8.hpp"

namespace senderos {

namespace {

constexpr char kEsc = '\x1b';

// The keys a sequence may name, and their PC codes plain and with Shift,
// Ctrl or Alt (0: the PC keyboard has no code for it). Shift with a cursor
// or editing key gives the plain key, as the PC does.
enum TeclaPc {
  arriba,
  abajo,
  izquierda,
  derecha,
  inicio,
  fin,
  repag,
  avpag,
  insertar,
  suprimir,
  centro,  // 5 on the keypad
  f1,      // f1 + i is F(i + 1), up to F12
  ninguna = -1
};

struct CodigosPc {
  int normal, shift, ctrl, alt;
};

CodigosPc codigos(int tecla) {
  static constexpr CodigosPc kTabla[] = {
      {72, 72, 141, 152}, {80, 80, 145, 160}, {75, 75, 115, 155}, {77, 77, 116, 157},
      {71, 71, 119, 151}, {79, 79, 117, 159}, {73, 73, 132, 153}, {81, 81, 118, 161},
      {82, 82, 146, 162}, {83, 83, 147, 163}, {76, 76, 143, 0},
  };
  if (tecla < f1) return kTabla[tecla];
  int i = tecla - f1;
  if (i < 10) return {59 + i, 84 + i, 94 + i, 104 + i};
  // F11 keeps the code 69 it has always had here (ftast(11)); F12 is the PC's.
  return i == 10 ? CodigosPc{69, 135, 137, 139} : CodigosPc{134, 136, 138, 140};
}

// The key with an xterm modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4).
// Two modifiers at once, or Meta, have no PC code.
Evento con_modificador(int tecla, int modificador) {
  if (tecla == ninguna) return Evento::sin_sentido();
  CodigosPc c = codigos(tecla);
  int codigo = 0;
  switch (modificador) {
    case 0:
    case 1: codigo = c.normal; break;
    case 2: codigo = c.shift; break;
    case 3: codigo = c.alt; break;
    case 5: codigo = c.ctrl; break;
    default: break;
  }
  return codigo ? Evento::ext(static_cast<char32_t>(codigo)) : Evento::sin_sentido();
}

// The number of the `~` forms.
int de_numero(int n) {
  switch (n) {
    case 1:
    case 7: return inicio;
    case 2: return insertar;
    case 3: return suprimir;
    case 4:
    case 8: return fin;
    case 5: return repag;
    case 6: return avpag;
    default: break;
  }
  if (n >= 11 && n <= 15) return f1 + n - 11;
  if (n >= 17 && n <= 21) return f1 + 5 + n - 17;
  if (n == 23 || n == 24) return f1 + 10 + n - 23;
  return ninguna;
}

// The final letter of the short forms, CSI or SS3.
int de_letra(char f) {
  switch (f) {
    case 'A': return arriba;
    case 'B': return abajo;
    case 'C': return derecha;
    case 'D': return izquierda;
    case 'H': return inicio;
    case 'F': return fin;
    case 'E':
    case 'G': return centro;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return f1 + f - 'P';
    default: return ninguna;
  }
}

// The numbers of a parameter string, 0 for an empty one; nothing when it is
// more than numbers and semicolons (a private marker, sub-parameters) or has
// more than two of them, which no key of the PC sends.
std::optional<std::pair<int, int>> parametros(std::string_view p, int& cuantos) {
  int v[2] = {0, 0};
  cuantos = 1;
  for (char c : p) {
    if (c == ';') {
      if (++cuantos > 2) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      int& x = v[cuantos - 1];
      x = std::min(x * 10 + (c - '0'), 10000);
    } else {
      return std::nullopt;
    }
  }
  return std::pair{v[0], v[1]};
}

// Esc [ parameters final (no intermediates: none of the keys sends them).
Evento nombrar_csi(std::string_view p, char f) {
  int cuantos = 0;
  auto v = parametros(p, cuantos);
  if (!v) return Evento::sin_sentido();
  auto [a, b] = *v;
  switch (f) {
    case '~': return con_modificador(de_numero(a), b);
    // rxvt: Shift and Ctrl with the `~` keys.
    case '$': return cuantos == 1 ? con_modificador(de_numero(a), 2) : Evento::sin_sentido();
    case '^': return cuantos == 1 ? con_modificador(de_numero(a), 5) : Evento::sin_sentido();
    case 'Z':
      return (p.empty() || (cuantos == 2 && a <= 1 && b <= 2)) ? Evento::ext(15) : Evento::sin_sentido();
    default: break;
  }
  // rxvt: Shift with the arrows.
  if (f >= 'a' && f <= 'd' && p.empty()) return con_modificador(de_letra("ABCD"[f - 'a']), 2);
  // Esc [ 1 ; m A as xterm sends it; Esc [ m A as older ones did.
  if (cuantos == 2 && a > 1) return Evento::sin_sentido();
  return con_modificador(de_letra(f), cuantos == 2 ? b : a);
}

// Esc O final, with the modifier before the final as some terminals send it.
Evento nombrar_ss3(std::string_view p, char f) {
  int cuantos = 0;
  auto v = parametros(p, cuantos);
  if (!v) return Evento::sin_sentido();
  int modificador = cuantos == 2 ? v->second : v->first;
  bool solo = modificador <= 1;
  // The keypad in application mode gives its characters.
  if (f == 'M') return solo ? Evento::car(13) : Evento::sin_sentido();
  if (f == 'X') return solo ? Evento::car(U'=') : Evento::sin_sentido();
  if (f >= 'j' && f <= 'y') return solo ? Evento::car(U"*+,-./0123456789"[f - 'j']) : Evento::sin_sentido();
  // rxvt: Ctrl with the arrows.
  if (f >= 'a' && f <= 'd' && p.empty()) return con_modificador(de_letra("ABCD"[f - 'a']), 5);
  return con_modificador(de_letra(f), modificador);
}

// Alt with a letter or a digit: the PC scan codes of the letter rows of the
// keyboard, and 120-129 for 1-9, 0. Alt with any other character has none.
Evento alt(char32_t c) {
  static constexpr const char* kFilas[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr int kPrimero[] = {16, 30, 44};
  char32_t m = c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
  for (int f = 0; f < 3; ++f)
    for (int i = 0; kFilas[f][i]; ++i)
      if (static_cast<char32_t>(kFilas[f][i]) == m)
        return Evento::ext(static_cast<char32_t>(kPrimero[f] + i));
  if (c >= U'1' && c <= U'9') return Evento::ext(120 + c - U'1');
  if (c == U'0') return Evento::ext(129);
  return Evento::sin_sentido();
}

bool digitos(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Decodificador::Decodificador(std::vector<Secuencia> secuencias, bool utf8, double espera_ms)
    : utf8_(utf8), espera_(espera_ms) {
  inicial_[static_cast<unsigned char>(kEsc)] = true;
  for (auto& s : secuencias)
    if (!s.bytes.empty()) {
      inicial_[static_cast<unsigned char>(s.bytes[0])] = true;
      secuencias_.push_back(std::move(s));
    }
}

Decodificador::Decodificador(std::vector<Secuencia> secuencias, Juego juego, double espera_ms)
    : Decodificador(std::move(secuencias), false, espera_ms) {
  juego_ = std::move(juego);
}

void Decodificador::consumir(std::size_t n) {
  pos_ += n;
  if (pos_ == bytes_.size()) {
    bytes_.clear();
    pos_ = 0;
    llegadas_.clear();
    return;
  }
  while (llegadas_.size() > 1 && llegadas_[1].first <= pos_) llegadas_.pop_front();
}

std::size_t Decodificador::sacar_texto(std::u32string& destino, std::size_t maximo) {
  if (pendiente_ < compuestos_.size()) return 0;
  std::size_t n = 0;
  while (n < maximo && pos_ + n < bytes_.size()) {
    auto b = static_cast<unsigned char>(bytes_[pos_ + n]);
    if (b < 0x20 || b >= 0x7F || inicial_[b]) break;
    if (pos_ + n + 1 < bytes_.size() && static_cast<unsigned char>(bytes_[pos_ + n + 1]) >= 0x80) break;
    ++n;
  }
  if (n == 0) return 0;
  const std::size_t antes = destino.size();
  destino.resize(antes + n);
  for (std::size_t k = 0; k < n; ++k) destino[antes + k] = static_cast<unsigned char>(bytes_[pos_ + k]);
  consumir(n);
  return n;
}

void Decodificador::meter(std::string_view bytes, double ahora_ms) {
  if (bytes.empty()) return;
  if (pos_ > 0) {
    bytes_.erase(0, pos_);
    for (auto& l : llegadas_) l.first = l.first > pos_ ? l.first - pos_ : 0;
    pos_ = 0;
  }
  llegadas_.push_back({bytes_.size(), ahora_ms});
  bytes_.append(bytes);
}

double Decodificador::plazo() const {
  return pos_ == bytes_.size() ? -1 : llegadas_.front().second + espera_;
}

const Decodificador::Secuencia* Decodificador::buscar(std::string_view bytes) const {
  for (const Secuencia& s : secuencias_)
    if (s.bytes == bytes) return &s;
  return nullptr;
}

Decodificador::Caracter Decodificador::uno(std::string_view resto) const {
  auto b = static_cast<unsigned char>(resto[0]);
  if (b < 0x80) return {1, b};
  if (juego_) {
    Caracter c = juego_(resto);
    return c.bytes <= resto.size() ? c : Caracter{1, 0xFFFD};
  }
  if (!utf8_) return {1, b};
  std::size_t n = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
  if (n == 1) return {1, 0xFFFD};
  if (resto.size() < n) {
    // Wait for the rest, unless a byte that cannot continue it came.
    for (std::size_t i = 1; i < resto.size(); ++i)
      if ((static_cast<unsigned char>(resto[i]) & 0xC0) != 0x80) return {1, 0xFFFD};
    return {0, 0};
  }
  std::u32string u = de_utf8(resto.substr(0, n));
  return u.size() == 1 ? Caracter{n, u[0]} : Caracter{1, 0xFFFD};
}

// An escape sequence at the front, read whole.
Decodificador::Lectura Decodificador::escape(std::string_view r, bool vencido) {
  if (r.size() == 1) return vencido ? Lectura{true, Evento::car(27), 1} : Lectura{false};
  const char c1 = r[1];
  if (c1 == kEsc) return {true, Evento::car(27), 1};  // Esc, then whatever the second one begins
  if (c1 != '[' && c1 != 'O') {
    // Alt and one character.
    Caracter c = uno(r.substr(1));
    if (c.bytes == 0) return vencido ? Lectura{true, Evento::sin_sentido(), r.size()} : Lectura{false};
    std::size_t n = 1 + c.bytes;
    if (const Secuencia* s = buscar(r.substr(0, n))) return {true, s->evento, n};
    if (c.c == 0x7F || c.c == 0x08) return {true, Evento::sin_sentido(Evento::kAltRetroceso), n};
    return {true, alt(c.c), n};
  }
  // CSI or SS3: parameters, intermediates (CSI only), one final byte; the
  // Linux console's Esc [ [ and one letter.
  const bool linux = c1 == '[' && r.size() > 2 && r[2] == '[';
  std::size_t i = linux ? 3 : 2;
  const std::size_t p0 = i;
  if (!linux)
    while (i < r.size() && r[i] >= 0x30 && r[i] <= 0x3F) ++i;
  const std::size_t p1 = i;
  // rxvt ends its Shift forms with `$`, which is an intermediate byte
  // elsewhere.
  const bool rxvt = c1 == '[' && i < r.size() && r[i] == '$' && digitos(r.substr(p0, p1 - p0));
  if (c1 == '[' && !linux && !rxvt)
    while (i < r.size() && r[i] >= 0x20 && r[i] <= 0x2F) ++i;
  auto dos = [&] {  // Esc and one character alone: Alt with it
    if (const Secuencia* s = buscar(r.substr(0, 2))) return Lectura{true, s->evento, 2};
    return Lectura{true, alt(static_cast<unsigned char>(c1)), 2};
  };
  if (i == r.size()) {
    if (!vencido) return {false};
    // Cut short: one key without a meaning.
    return r.size() == 2 ? dos() : Lectura{true, Evento::sin_sentido(), r.size()};
  }
  const char f = r[i];
  if (!rxvt && (f < 0x40 || f > 0x7E)) {
    // A byte with no place in a sequence ends it before that byte.
    return i == 2 ? dos() : Lectura{true, Evento::sin_sentido(), i};
  }
  const std::size_t n = i + 1;
  if (const Secuencia* s = buscar(r.substr(0, n))) return {true, s->evento, n};
  if (linux)
    return {true, f >= 'A' && f <= 'E' ? con_modificador(f1 + f - 'A', 1) : Evento::sin_sentido(), n};
  if (p1 != i && !rxvt) return {true, Evento::sin_sentido(), n};  // intermediates: no key sends them
  std::string_view p = r.substr(p0, p1 - p0);
  return {true, c1 == '[' ? nombrar_csi(p, f) : nombrar_ss3(p, f), n};
}

// A sequence from the terminal's description that does not begin with Esc:
// the longest one that matches, waiting while a longer one may still come.
Decodificador::Lectura Decodificador::de_terminfo(std::string_view r, bool vencido) {
  bool prefijo = false;
  const Secuencia* exacta = nullptr;
  for (const Secuencia& s : secuencias_) {
    if (r.size() >= s.bytes.size()) {
      if (r.substr(0, s.bytes.size()) == s.bytes && (!exacta || s.bytes.size() > exacta->bytes.size()))
        exacta = &s;
    } else if (std::string_view(s.bytes).substr(0, r.size()) == r) {
      prefijo = true;
    }
  }
  if (prefijo && !vencido) return {false};
  if (exacta) return {true, exacta->evento, exacta->bytes.size()};
  return caracter(r, vencido);
}

// One character, composed with the combining marks that follow it in what
// has arrived (normalization form C: e and U+0301 are é).
Decodificador::Lectura Decodificador::caracter(std::string_view r, bool vencido) {
  Caracter c = uno(r);
  if (c.bytes == 0) return vencido ? Lectura{true, Evento::car(0xFFFD), 1} : Lectura{false};
  const char32_t base = traducir(c.c);
  std::size_t n = c.bytes;
  std::u32string junto;
  while (n < r.size() && static_cast<unsigned char>(r[n]) >= 0x80) {
    Caracter m = uno(r.substr(n));
    if (m.bytes == 0) {
      if (!vencido) return {false};  // a mark may be on its way
      break;
    }
    if (!se_compone_con_el_anterior(m.c)) break;
    if (junto.empty()) junto += base;
    junto += m.c;
    n += m.bytes;
  }
  if (junto.empty()) return {true, Evento::car(base), n};
  compuestos_ = a_nfc(junto);
  pendiente_ = 1;
  return {true, Evento::car(compuestos_[0]), n};
}

Decodificador::Lectura Decodificador::leer(std::string_view r, bool vencido) {
  auto b = static_cast<unsigned char>(r[0]);
  if (b == static_cast<unsigned char>(kEsc)) return escape(r, vencido);
  if (inicial_[b]) return de_terminfo(r, vencido);
  return caracter(r, vencido);
}

std::optional<Evento> Decodificador::sacar(double ahora_ms) {
  if (pendiente_ < compuestos_.size()) return Evento::car(compuestos_[pendiente_++]);
  if (pos_ == bytes_.size()) return std::nullopt;
  const bool vencido = ahora_ms >= plazo();
  Lectura l = leer(std::string_view(bytes_).substr(pos_), vencido);
  if (!l.completa) return std::nullopt;  // held back until more bytes come or the wait is over
  consumir(l.bytes);
  return l.evento;
}

}  // namespace senderos
