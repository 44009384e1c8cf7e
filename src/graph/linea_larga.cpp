/*
 * Reads one line that comes in pieces and tells what it holds, keeping at most kMaxBytesNombre + 1
 * bytes of a name however long the line is. empezar comes first, then anadir for each piece until
 * it returns false, then acabar. Until a tab appears the line is split into words by blanks, while
 * cabeza_ keeps its start, because a first tab may still turn all before it into one field.
 */
#include "graph/linea_larga.hpp"

#include <algorithm>
#include <cstring>

#include "graph/nombre_leido.hpp"

namespace senderos {

void LineaLarga::empezar() {
  decidida_ = false;
  final_ = {};
  columna_ = 0;
  cr_ = false;
  n_pendiente_ = 0;
  inicio_ = tab1_ = tab2_ = kNinguno;
  comentario_ = false;
  cabeza_.clear();
  campo2_.clear();
  fase_ = Fase::antes;
  palabra1_.clear();
  palabra2_.clear();
  a_ = b_ = 0;
}

bool LineaLarga::anadir(std::string_view trozo) {
  std::size_t i = 0;
  while (i < trozo.size() && !decidida_) {
    // A carriage return is held back, even from one piece to the next, until another byte shows it
    // is content; acabar drops one still held.
    if (cr_) {  // not the line's last byte after all
      cr_ = false;
      byte('\r');
      continue;
    }
    if (const std::size_t n = sin_estructura(trozo.substr(i))) {
      i += n;
      continue;
    }
    const auto c = static_cast<unsigned char>(trozo[i++]);
    if (c == '\r')
      cr_ = true;
    else
      byte(c);
  }
  return !decidida_;
}

std::size_t LineaLarga::sin_estructura(std::string_view t) {
  if (n_pendiente_ > 0) return 0;
  // Only bytes that cannot change the reading are taken in bulk: those of a comment, those past
  // the second tab once a non-blank byte has ruled a comment out, or those after the second word
  // while no tab has come.
  const bool hecha = comentario_ || (tab2_ != kNinguno && inicio_ != kNinguno);
  if (!hecha && !(tab1_ == kNinguno && fase_ == Fase::despues)) return 0;
  if (!hecha)  // up to a tab, which makes it a line by tabs
    if (const void* tab = std::memchr(t.data(), '\t', t.size()))
      t = t.substr(0, static_cast<std::size_t>(static_cast<const char*>(tab) - t.data()));
  if (!t.empty() && t.back() == '\r') t.remove_suffix(1);
  const std::size_t malo = primer_byte_no_valido(t, utf8_);
  if (malo != std::string_view::npos) t = t.substr(0, malo);  // that one, byte by byte
  if (columna_ <= kMaxBytesNombre) cabeza_.append(t.substr(0, kMaxBytesNombre + 1 - columna_));
  columna_ += t.size();
  return t.size();
}

void LineaLarga::caracter(unsigned char c) {
  if (n_pendiente_ == 0) {
    if (c < 0x80) {
      if (c == 0) decidir_byte(0, columna_ + 1);
      return;
    }
    columna_pendiente_ = columna_;
  }
  // A character may be split between pieces, so its bytes gather here, and an error is reported at
  // the column of its first byte, counted from 1.
  pendiente_[n_pendiente_++] = static_cast<char>(c);
  std::size_t largo = 0;
  const Caracter e = estado_caracter({pendiente_, n_pendiente_}, utf8_, largo);
  if (e == Caracter::completo) {
    n_pendiente_ = 0;
  } else if (e == Caracter::malo || n_pendiente_ == sizeof pendiente_) {
    decidir_byte(static_cast<unsigned char>(pendiente_[0]), columna_pendiente_ + 1);
  }
}

void LineaLarga::decidir_byte(unsigned char valor, std::uint64_t columna) {
  decidida_ = true;
  final_ = {};
  final_.tipo = Final::byte_no_valido;
  final_.valor = valor;
  final_.columna = columna;
}

void LineaLarga::decidir_nombre_largo(bool segundo) {
  decidida_ = true;
  final_ = {};
  final_.tipo = Final::nombre_largo;
  final_.segundo = segundo;
}

void LineaLarga::byte(unsigned char c) {
  caracter(c);
  const std::uint64_t p = columna_++;
  if (decidida_) return;
  // One byte over the limit is kept, which tells a name that is too long from one that just fits.
  constexpr std::size_t kMax = kMaxBytesNombre;
  if (p <= kMax) cabeza_ += static_cast<char>(c);
  if (inicio_ == kNinguno && c != ' ' && c != '\t') {
    inicio_ = p;
    comentario_ = c == '#' || c == '%';
  }
  if (c == '\t') {
    if (tab1_ == kNinguno)
      tab1_ = p;
    else if (tab2_ == kNinguno)
      tab2_ = p;
  } else if (tab1_ != kNinguno && tab2_ == kNinguno && campo2_.size() <= kMax) {
    campo2_ += static_cast<char>(c);
  }

  if (tab1_ == kNinguno) {
    auto anadir_a = [&](std::string& palabra) {
      if (palabra.size() <= kMax) palabra += static_cast<char>(c);
    };
    switch (fase_) {
      case Fase::antes:
        if (c == ' ') break;
        if (comentario_) {
          fase_ = Fase::despues;
          break;
        }
        fase_ = Fase::primero;
        a_ = p;
        anadir_a(palabra1_);
        break;
      case Fase::primero:
        if (c == ' ')
          fase_ = Fase::entre;
        else
          anadir_a(palabra1_);
        break;
      case Fase::entre:
        if (c == ' ') break;
        fase_ = Fase::segundo;
        b_ = p;
        anadir_a(palabra2_);
        break;
      case Fase::segundo:
        if (c == ' ')
          fase_ = Fase::despues;
        else
          anadir_a(palabra2_);
        break;
      case Fase::despues: break;
    }
    // By blanks or by a later tab, the first name holds these bytes.
    if (fase_ == Fase::primero && palabra1_.size() > kMax) decidir_nombre_largo(false);
  } else if (inicio_ != kNinguno && !comentario_) {
    // The first field starts at position 0, so the tab's position is its length. Nothing is
    // decided while only blanks and tabs have come, since a # or % could still make the line a
    // comment.
    if (tab1_ > kMax)
      decidir_nombre_largo(false);
    else if (campo2_.size() > kMax)
      decidir_nombre_largo(true);
  }
}

LineaLarga::Final LineaLarga::acabar() {
  cr_ = false;                         // the line's last byte: not part of it
  if (!decidida_ && n_pendiente_ > 0)  // a character the line ends in the middle of
    decidir_byte(static_cast<unsigned char>(pendiente_[0]), columna_pendiente_ + 1);
  if (decidida_) return final_;
  constexpr std::size_t kMax = kMaxBytesNombre;
  Final f;
  // A tab makes names even with no other text: a line of one tab gives two empty ones.
  if ((inicio_ == kNinguno && tab1_ == kNinguno) || comentario_) return f;
  f.tipo = Final::nombres;
  if (tab1_ != kNinguno) {
    f.x = std::string_view(cabeza_).substr(0, std::min<std::uint64_t>(tab1_, kMax + 1));
    f.x_largo = tab1_ > kMax;
    f.y = campo2_;
    f.y_largo = campo2_.size() > kMax;
    f.b = tab1_ + 1;
    return f;
  }
  if (fase_ == Fase::primero || fase_ == Fase::entre) {
    f.tipo = Final::un_nombre;
    return f;
  }
  // The second word's length is judged only here, because a later tab would have made it part of
  // the first field. For "ab cd", a is 0 and b is 3.
  f.x = palabra1_;
  f.y = palabra2_;
  f.y_largo = palabra2_.size() > kMax;
  f.a = a_;
  f.b = b_;
  return f;
}

}  // namespace senderos
