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
  std::u32string admitidos;
  for (char32_t c : teclas) {
    if (!admite_(c))
      rechazada_ = true;
    else if (texto_.size() + admitidos.size() < kMaximo)
      admitidos += c;
  }
  if (admitidos.empty()) return;
  texto_.insert(cursor_, admitidos);
  cursor_ += admitidos.size();
  cambio_ = Cambio{desde, texto_.size()};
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
    } else if (!admite_(c)) {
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
