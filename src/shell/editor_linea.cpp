#include "shell/editor_linea.hpp"

#include <algorithm>

namespace senderos {

// The cells from pos to the old end shift left by one.
void EditorLinea::borrar(std::size_t pos) {
  texto_.erase(pos, 1);
  cambio_ = Cambio{pos, texto_.size() + 1};
}

void EditorLinea::texto(std::u32string_view teclas) {
  cambio_.reset();
  rechazada_ = false;
  const std::size_t desde = cursor_;
  std::u32string_view resto = teclas;
  while (!resto.empty() && texto_.size() < kMaximo) {
    // The longest run of admitted characters, inserted in one go.
    std::size_t n = 0;
    while (n < resto.size() && n < kMaximo - texto_.size() && admitido(resto[n])) ++n;
    texto_.insert(cursor_, resto.data(), n);
    cursor_ += n;
    resto.remove_prefix(n);
    if (!resto.empty() && texto_.size() < kMaximo) {
      rechazada_ = true;
      resto.remove_prefix(1);
    }
  }
  // Past the maximum a key is ignored, but one that could never go in is
  // still refused.
  for (char32_t c : resto)
    if (!admitido(c)) rechazada_ = true;
  if (cursor_ != desde) cambio_ = Cambio{desde, texto_.size()};
}

EditorLinea::Resultado EditorLinea::tecla(const Evento& e) {
  cambio_.reset();
  rechazada_ = false;
  if (e.tipo == Evento::Tipo::sin_sentido) return Resultado::sigue;
  if (e.tipo == Evento::Tipo::caracter) {
    const char32_t c = e.valor;
    if (c == 13 || c == 10) return Resultado::aceptada;
    if (c == 27) return Resultado::cancelada;
    if (c == 26) return texto_.empty() ? Resultado::cancelada : Resultado::aceptada;
    if (c == 8 || c == 127) {
      if (cursor_ > 0) borrar(--cursor_);
    } else if (!admitido(c)) {
      rechazada_ = true;
    } else if (texto_.size() < kMaximo) {
      texto_.insert(cursor_, 1, c);
      cambio_ = Cambio{cursor_++, texto_.size()};
    }
    return Resultado::sigue;
  }
  switch (e.valor) {
    case 75: cursor_ = cursor_ > 0 ? cursor_ - 1 : 0; break;         // left
    case 77: cursor_ = std::min(cursor_ + 1, texto_.size()); break;  // right
    case 71: cursor_ = 0; break;                                     // home
    case 79: cursor_ = texto_.size(); break;                         // end
    case 83:                                                         // del
      if (cursor_ < texto_.size()) borrar(cursor_);
      break;
    default: break;
  }
  return Resultado::sigue;
}

}  // namespace senderos
