// Editing one line of input: keys in, the text and its cursor out. It knows
// nothing of windows; the console draws what it reports as changed.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "shell/terminal.hpp"

namespace senderos {

class EditorLinea {
 public:
  static constexpr std::size_t kMaximo = 127;  // characters in a line
  enum class Resultado { sigue, aceptada, cancelada };
  // Positions [desde, hasta) of the line whose cells must be drawn again.
  struct Cambio {
    std::size_t desde, hasta;
    bool operator==(const Cambio&) const = default;
  };

  // `admite` tells which characters other than printable ASCII may go into
  // the line (printable ASCII always may: every terminal shows it).
  explicit EditorLinea(std::function<bool(char32_t)> admite) : admite_(std::move(admite)) {}

  // Enter ends the line; Esc cancels it; Ctrl-Z ends it, or cancels an empty
  // one. Backspace, Del, Left, Right, Home and End edit; further characters
  // past the maximum are ignored, and so are keys without a meaning.
  Resultado tecla(const Evento& e);
  // Text keys (es_texto) one after another, as if typed.
  void texto(std::u32string_view teclas);
  const std::u32string& texto() const { return texto_; }
  // The text, taken out of the editor (a line ended).
  std::u32string tomar() { return std::move(texto_); }
  std::size_t cursor() const { return cursor_; }
  // What the last key changed, if anything.
  std::optional<Cambio> cambio() const { return cambio_; }
  // Whether the last key was a character that may not go into the line.
  bool rechazada() const { return rechazada_; }

 private:
  void borrar(std::size_t pos);
  bool admitido(char32_t c) const { return (c >= 0x20 && c < 0x7F) || admite_(c); }

  std::function<bool(char32_t)> admite_;
  std::u32string texto_;
  std::size_t cursor_ = 0;
  std::optional<Cambio> cambio_;
  bool rechazada_ = false;
};

}  // namespace senderos
