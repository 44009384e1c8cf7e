#include "graph/linea_aristas.hpp"

#include <algorithm>
#include <cstring>

namespace senderos {

namespace {

// Printable ASCII and tabs only, the usual line: no byte to decode. Eight
// bytes at a time, exactly: in each byte's low seven bits, a sum that
// cannot carry into the next byte sets the high bit.
bool imprimible(std::string_view l) {
  constexpr std::uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x80 * kUnos, kBajos = 0x7F * kUnos;
  auto malos = [&](const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    const std::uint64_t b = w & kBajos;
    const std::uint64_t desde_blanco = b + 0x60 * kUnos;  // 0x20 or more
    const std::uint64_t suprimir = b + kUnos;             // 0x7F
    const std::uint64_t no_tab = (b ^ 0x09 * kUnos) + kBajos;
    return (w | suprimir | (~desde_blanco & no_tab)) & kAltos;
  };
  if (l.size() < 8) {
    for (char c : l) {
      const auto b = static_cast<unsigned char>(c);
      if (b - 0x20U > 0x5EU && b != '\t') return false;
    }
    return true;
  }
  std::uint64_t r = malos(l.data() + l.size() - 8);  // the last eight, which may overlap
  for (std::size_t i = 0; i + 8 < l.size(); i += 8) r |= malos(l.data() + i);
  return r == 0;
}

std::string fallo_de_nombre(const FalloNombre& f, bool segundo, std::uint64_t columna, bool utf8) {
  std::string r = std::string(segundo ? "el segundo nombre " : "el primer nombre ") +
                  que_le_pasa(f, Codificacion::locale, utf8);
  if (f.tipo == FalloNombre::caracter)
    r += ", en la columna " + std::to_string(columna + (f.posicion_conocida ? f.posicion : 0));
  return r;
}

}  // namespace

void LineaAristas::Campo::anadir(std::string_view s) {
  if (s.empty()) return;
  if (largo_ == 0 && !copiado_) {
    vista_ = s.substr(0, kGuardados);
  } else {
    fijar();
    if (copia_.size() < kGuardados) copia_.append(s.substr(0, kGuardados - copia_.size()));
  }
  largo_ += s.size();
}

void LineaAristas::Campo::fijar() {
  if (copiado_ || largo_ == 0) return;
  copia_.assign(vista_);
  copiado_ = true;
}

// The usual line, whole in the block: everything it calls in one piece of
// code.
[[gnu::flatten]] LineaAristas::Final LineaAristas::entera(std::string_view linea) {
  empezar();
  procesar(linea);
  return acabar();
}

void LineaAristas::empezar() {
  decidida_ = false;
  final_ = {};
  imprimible_ = true;
  columna_ = 0;
  cr_ = false;
  n_pendiente_ = 0;
  inicio_ = tab1_ = tab2_ = kNinguno;
  comentario_ = false;
  cabeza_.vaciar();
  campo2_.vaciar();
  fase_ = Fase::antes;
  palabra1_.vaciar();
  palabra2_.vaciar();
  a_ = b_ = 0;
}

bool LineaAristas::anadir(std::string_view trozo) {
  procesar(trozo);
  // The piece may go: what the fields hold of it is copied.
  for (Campo* c : {&cabeza_, &campo2_, &palabra1_, &palabra2_}) c->fijar();
  return !decidida_;
}

void LineaAristas::procesar(std::string_view trozo) {
  if (decidida_ || trozo.empty()) return;
  // A CR at a piece's end may be the line's last byte: it waits. One held
  // from the piece before was not.
  if (cr_) {
    cr_ = false;
    parte("\r");
  }
  cr_ = trozo.back() == '\r';
  if (cr_) trozo.remove_suffix(1);
  parte(trozo);
}

// Bytes of the line in order: the fields up to the first byte the
// characters' check refuses, and then that byte.
void LineaAristas::parte(std::string_view t) {
  if (t.empty() || decidida_) return;
  unsigned char valor = 0;
  std::uint64_t columna = 0;
  const std::size_t malo = validar(t, valor, columna);
  estructura(t.substr(0, malo));
  if (!decidida_ && malo < t.size()) decidir_byte(valor, columna);
}

std::size_t LineaAristas::validar(std::string_view t, unsigned char& valor, std::uint64_t& columna) {
  std::size_t i = 0;
  for (; n_pendiente_ > 0; ++i) {  // a character begun in the piece before
    if (i == t.size()) return t.size();
    pendiente_[n_pendiente_++] = t[i];
    std::size_t largo = 0;
    const Caracter e = estado_caracter({pendiente_, n_pendiente_}, utf8_, largo);
    if (e == Caracter::completo) {
      n_pendiente_ = 0;
    } else if (e == Caracter::malo || n_pendiente_ == sizeof pendiente_) {
      valor = static_cast<unsigned char>(pendiente_[0]);
      columna = columna_pendiente_ + 1;
      return i;
    }
  }
  const std::string_view r = t.substr(i);
  if (imprimible(r)) return t.size();
  imprimible_ = false;
  for (std::size_t k = 0;;) {
    const std::size_t m = primer_byte_no_valido(r.substr(k), utf8_);
    if (m == std::string_view::npos) return t.size();
    k += m;
    // Bad, or cut by the piece's end: known at the first byte that makes it so.
    std::size_t j = 1, largo = 0;
    Caracter e = Caracter::incompleto;
    for (; k + j <= r.size(); ++j) {
      e = estado_caracter(r.substr(k, j), utf8_, largo);
      if (e != Caracter::incompleto || j == sizeof pendiente_) break;
    }
    if (e == Caracter::completo) {  // whole after all: what follows it is still to check
      k += largo;
      continue;
    }
    if (k + j > r.size()) {
      n_pendiente_ = r.size() - k;
      std::memcpy(pendiente_, r.data() + k, n_pendiente_);
      columna_pendiente_ = columna_ + i + k;
      return t.size();
    }
    valor = static_cast<unsigned char>(r[k]);
    columna = columna_ + i + k + 1;
    return i + k + j - 1;
  }
}

void LineaAristas::estructura(std::string_view t) {
  const std::uint64_t base = columna_;
  if (base < kGuardados) cabeza_.anadir(t.substr(0, kGuardados - base));
  for (std::size_t i = 0; i < t.size() && !decidida_;) {
    // A comment, or the names' fields all known: only the characters are
    // left to check.
    if (comentario_ || (inicio_ != kNinguno && tab2_ != kNinguno)) break;
    const void* tab = std::memchr(t.data() + i, '\t', t.size() - i);
    const std::size_t fin =
        tab ? static_cast<std::size_t>(static_cast<const char*>(tab) - t.data()) : t.size();
    // Before a first tab, words by blanks matter only to a first word that
    // grows past any name.
    const bool blancos = !tab || (fase_ <= Fase::primero && palabra1_.largo() + (fin - i) > kMaxBytesNombre);
    segmento(t.substr(i, fin - i), blancos);
    if (fin == t.size() || decidida_) break;
    tabulador();
    i = fin + 1;
  }
  columna_ = base + t.size();
}

void LineaAristas::segmento(std::string_view s, bool blancos) {
  if (s.empty()) return;
  if (inicio_ == kNinguno) {
    std::size_t k = 0;
    while (k < s.size() && s[k] == ' ') ++k;
    if (k < s.size()) {
      inicio_ = columna_ + k;
      comentario_ = s[k] == '#' || s[k] == '%';
    }
  }
  if (!comentario_) {
    if (tab1_ == kNinguno) {
      if (blancos) por_blancos(s);
    } else if (tab2_ == kNinguno) {
      campo2_.anadir(s);
    }
  }
  columna_ += s.size();
  if (tab1_ != kNinguno && inicio_ != kNinguno && !comentario_) {
    if (tab1_ > kMaxBytesNombre)
      decidir_nombre_largo(false);
    else if (campo2_.largo() > kMaxBytesNombre)
      decidir_nombre_largo(true);
  }
}

void LineaAristas::tabulador() {
  const std::uint64_t p = columna_++;
  if (tab1_ == kNinguno)
    tab1_ = p;
  else if (tab2_ == kNinguno)
    tab2_ = p;
  if (inicio_ != kNinguno && !comentario_) {
    if (tab1_ > kMaxBytesNombre)
      decidir_nombre_largo(false);
    else if (campo2_.largo() > kMaxBytesNombre)
      decidir_nombre_largo(true);
  }
}

// The two words of a line without a tab (so far), from column columna_.
void LineaAristas::por_blancos(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    switch (fase_) {
      case Fase::antes:
      case Fase::entre: {
        const std::size_t k = s.find_first_not_of(' ', i);
        if (k == std::string_view::npos) return;
        (fase_ == Fase::antes ? a_ : b_) = columna_ + k;
        fase_ = fase_ == Fase::antes ? Fase::primero : Fase::segundo;
        i = k;
        break;
      }
      case Fase::primero:
      case Fase::segundo: {
        const std::size_t k = std::min(s.find(' ', i), s.size());
        Campo& palabra = fase_ == Fase::primero ? palabra1_ : palabra2_;
        palabra.anadir(s.substr(i, k - i));
        // By blanks or by a later tab, the first name holds these bytes.
        if (fase_ == Fase::primero && palabra.largo() > kMaxBytesNombre) return decidir_nombre_largo(false);
        if (k == s.size()) return;
        fase_ = fase_ == Fase::primero ? Fase::entre : Fase::despues;
        i = k;
        break;
      }
      case Fase::despues: return;
    }
  }
}

void LineaAristas::decidir_byte(unsigned char valor, std::uint64_t columna) {
  decidida_ = true;
  final_ = {};
  final_.tipo = Final::byte_no_valido;
  final_.valor = valor;
  final_.columna = columna;
}

void LineaAristas::decidir_nombre_largo(bool segundo) {
  decidida_ = true;
  final_ = {};
  final_.tipo = Final::nombre_largo;
  final_.segundo = segundo;
}

LineaAristas::Final LineaAristas::acabar() {
  cr_ = false;                         // the line's last byte: not part of it
  if (!decidida_ && n_pendiente_ > 0)  // a character the line ends in the middle of
    decidir_byte(static_cast<unsigned char>(pendiente_[0]), columna_pendiente_ + 1);
  if (decidida_) return final_;
  Final f;
  if ((inicio_ == kNinguno && tab1_ == kNinguno) || comentario_) return f;
  f.tipo = Final::nombres;
  f.imprimible = imprimible_;
  if (tab1_ != kNinguno) {
    f.x = cabeza_.bytes().substr(0, std::min<std::uint64_t>(tab1_, kGuardados));
    f.x_largo = tab1_ > kMaxBytesNombre;
    f.y = campo2_.bytes();
    f.y_largo = campo2_.largo() > kMaxBytesNombre;
    f.b = tab1_ + 1;
    return f;
  }
  if (fase_ == Fase::primero || fase_ == Fase::entre) {
    f.tipo = Final::un_nombre;
    return f;
  }
  f.x = palabra1_.bytes();
  f.y = palabra2_.bytes();
  f.y_largo = palabra2_.largo() > kMaxBytesNombre;
  f.a = a_;
  f.b = b_;
  return f;
}

ArcoDeLinea::Que ArcoDeLinea::leer_despacio(const LineaAristas::Final& f, std::string_view& x,
                                            std::string_view& y, std::string& error) {
  const FalloNombre largo{FalloNombre::largo};
  auto fallar = [&](std::string que) {
    error = std::move(que);
    return Que::error;
  };
  switch (f.tipo) {
    case LineaAristas::Final::saltar: return Que::nada;
    case LineaAristas::Final::byte_no_valido: return fallar(byte_no_valido(f.valor, f.columna, utf8_));
    case LineaAristas::Final::un_nombre: return fallar("la línea tiene un solo nombre");
    case LineaAristas::Final::nombre_largo: return fallar(fallo_de_nombre(largo, f.segundo, 0, utf8_));
    case LineaAristas::Final::nombres: break;
  }
  if (f.x_largo) return fallar(fallo_de_nombre(largo, false, 0, utf8_));
  FalloNombre g;
  if (!primero_.preparar(f.x, x, g)) return fallar(fallo_de_nombre(g, false, f.a + 1, utf8_));
  if (f.y_largo) return fallar(fallo_de_nombre(largo, true, 0, utf8_));
  if (!segundo_.preparar(f.y, y, g)) return fallar(fallo_de_nombre(g, true, f.b + 1, utf8_));
  return Que::arco;
}

}  // namespace senderos
