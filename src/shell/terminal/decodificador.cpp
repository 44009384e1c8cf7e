#include "shell/terminal/decodificador.hpp"

#include "shell/texto/utf8.hpp"

namespace senderos {

namespace {

// Alt with a letter or a digit: the terminal sends Esc and the key at once.
// PC scan codes: the letter rows of the keyboard, and 120-129 for 1-9, 0.
std::optional<Evento> alt(char c) {
  static constexpr const char* kFilas[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr int kPrimero[] = {16, 30, 44};
  char m = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (int f = 0; f < 3; ++f)
    for (int i = 0; kFilas[f][i]; ++i)
      if (kFilas[f][i] == m) return Evento::ext(static_cast<char32_t>(kPrimero[f] + i));
  if (c >= '1' && c <= '9') return Evento::ext(static_cast<char32_t>(120 + c - '1'));
  if (c == '0') return Evento::ext(129);
  return std::nullopt;
}

}  // namespace

Decodificador::Decodificador(std::vector<Secuencia> secuencias, bool utf8, double espera_ms)
    : utf8_(utf8), espera_(espera_ms) {
  for (auto& s : secuencias)
    if (!s.bytes.empty()) {
      inicial_[static_cast<unsigned char>(s.bytes[0])] = true;
      secuencias_.push_back(std::move(s));
    }
}

void Decodificador::consumir(std::size_t n) {
  pos_ += n;
  if (pos_ == bytes_.size()) {
    bytes_.clear();
    pos_ = 0;
  }
}

void Decodificador::meter(std::string_view bytes, double ahora_ms) {
  if (vacio()) llegada_ = ahora_ms;
  if (pos_ > 0) {
    bytes_.erase(0, pos_);
    pos_ = 0;
  }
  bytes_.append(bytes);
}

double Decodificador::plazo() const { return vacio() ? -1 : llegada_ + espera_; }

// A key sequence at the front: the whole sequence, or nothing while the bytes
// so far could still become one (until the wait is over).
Decodificador::Lectura Decodificador::secuencia(bool vencido) {
  using T = Lectura::Tipo;
  if (!inicial_[static_cast<unsigned char>(bytes_[pos_])] && bytes_[pos_] != '\x1b') return {T::nada};
  std::string_view resto = std::string_view(bytes_).substr(pos_);
  bool prefijo = false;
  const Secuencia* exacta = nullptr;
  for (const Secuencia& s : secuencias_) {
    if (resto.size() >= s.bytes.size()) {
      if (resto.substr(0, s.bytes.size()) == s.bytes && (!exacta || s.bytes.size() > exacta->bytes.size()))
        exacta = &s;
    } else if (std::string_view(s.bytes).substr(0, resto.size()) == resto) {
      prefijo = true;
    }
  }
  if (prefijo && !vencido) return {T::incompleta};  // wait for more
  if (exacta) {
    Evento e = exacta->evento;
    consumir(exacta->bytes.size());
    return {T::tecla, e};
  }
  if (resto.size() >= 2 && resto[0] == '\x1b') {
    if (auto e = alt(resto[1])) {
      consumir(2);
      return {T::tecla, *e};
    }
  }
  return {T::nada};
}

// One character: UTF-8 when the locale is, otherwise one byte.
Decodificador::Lectura Decodificador::caracter() {
  std::string_view resto = std::string_view(bytes_).substr(pos_);
  auto b = static_cast<unsigned char>(resto[0]);
  std::size_t n = 1;
  char32_t c = b;
  if (utf8_ && b >= 0x80) {
    n = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    if (n > 1 && resto.size() < n) {
      // Wait for the rest, unless a byte that cannot continue it came.
      for (std::size_t i = 1; i < resto.size(); ++i)
        if ((static_cast<unsigned char>(resto[i]) & 0xC0) != 0x80) n = 1;
      if (n > 1) return {Lectura::Tipo::incompleta};
    }
    if (n == 1) {
      c = 0xFFFD;
    } else {
      std::u32string u = de_utf8(resto.substr(0, n));
      c = u.size() == 1 ? u[0] : 0xFFFD;
      if (u.size() != 1) n = 1;
    }
  }
  consumir(n);
  return {Lectura::Tipo::tecla, Evento::car(traducir(c))};
}

std::optional<Evento> Decodificador::sacar(double ahora_ms) {
  if (vacio()) return std::nullopt;
  using T = Lectura::Tipo;
  bool vencido = ahora_ms >= llegada_ + espera_;
  Lectura l = secuencia(vencido);
  if (l.tipo == T::nada) l = caracter();
  if (l.tipo == T::incompleta) {
    // Held back until more bytes come or the wait is over.
    if (!vencido) return std::nullopt;
    l = caracter();
    if (l.tipo == T::incompleta) {  // a cut UTF-8 character
      consumir(1);
      l = {T::tecla, Evento::car(0xFFFD)};
    }
  }
  llegada_ = ahora_ms;
  return l.evento;
}

}  // namespace senderos
