// Editing one line of input: keys in, the text and its cursor out. It knows
// nothing of windows; the console draws what it reports as changed. The
// keys are those of readline's emacs mode, with completion of node names
// and a history of the lines typed earlier.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/terminal.hpp"

namespace senderos {

// The names a line may be completed with, numbered in the order in which
// they first appeared; given as UTF-8.
class Candidatos {
 public:
  virtual ~Candidatos() = default;
  // The first number from `desde` on whose name begins with `prefijo`; -1
  // when there is none.
  virtual int siguiente(std::string_view prefijo, int desde) = 0;
  // The longest beginning that every name beginning with `prefijo` shares.
  virtual std::string comun(std::string_view prefijo) = 0;
  virtual std::string nombre(int numero) = 0;
};

// Lines typed earlier, none twice in a row, the newest kMaximo of them. A
// ring whose strings keep their room: a pasted graph of a million names
// goes through it without allocating.
class Historia {
 public:
  static constexpr std::size_t kMaximo = 1000;
  void anadir(const std::u32string& linea);
  std::size_t size() const { return cuantas_; }
  // Line i counted from the newest (0).
  const std::u32string& reciente(std::size_t i) const {
    return lineas_[(primera_ + cuantas_ - 1 - i) % kMaximo];
  }

 private:
  std::vector<std::u32string> lineas_;
  std::size_t primera_ = 0, cuantas_ = 0;  // where the oldest is, and how many
};

// What a line may use besides its keys; either may be missing.
struct Ayudas {
  Historia* historia = nullptr;
  Candidatos* candidatos = nullptr;
};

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
  explicit EditorLinea(std::function<bool(char32_t)> admite, Ayudas ayudas = {})
      : admite_(std::move(admite)), ayudas_(ayudas) {}

  // Enter ends the line; Esc cancels it; Ctrl-Z ends it, or cancels an empty
  // one. Further characters past the maximum are ignored, and so are keys
  // without a meaning. Editing: Backspace (Ctrl-H), Del, Ctrl-D; Left, Right,
  // Ctrl-B, Ctrl-F; Home, End, Ctrl-A, Ctrl-E; a word back and forward with
  // Alt-B, Alt-F, Ctrl-Left, Ctrl-Right; Ctrl-K, Ctrl-U, Ctrl-W,
  // Alt-Backspace and Alt-D kill, Ctrl-Y yanks the last kill, Ctrl-T
  // transposes. With candidates, Tab completes; with a history, Up and Down
  // go through it.
  Resultado tecla(const Evento& e);
  // Text keys (es_texto) one after another, as if typed.
  void texto(std::u32string_view teclas);
  const std::u32string& texto() const { return texto_; }
  // The text, taken out of the editor (a line ended).
  std::u32string tomar() { return std::move(texto_); }
  std::size_t cursor() const { return cursor_; }
  // What the last key changed, if anything.
  std::optional<Cambio> cambio() const { return cambio_; }
  // Whether the last key called for the bell: a character that may not go
  // into the line, or a completion that found nothing.
  bool rechazada() const { return rechazada_; }

 private:
  bool admitido(char32_t c) const { return (c >= 0x20 && c < 0x7F) || admite_(c); }
  // The line becomes `nuevo` with the cursor at `cursor`.
  void cambiar(std::u32string nuevo, std::size_t cursor);
  void matar(std::size_t desde, std::size_t hasta);
  void matar_uno(std::size_t pos);
  std::size_t palabra_atras() const;
  std::size_t palabra_adelante() const;
  void completar();
  // The text before the cursor becomes `antes`, if the line can hold it.
  bool poner_antes(const std::u32string& antes);
  void historia(bool atras);
  Resultado caracter(char32_t c);
  void extendida(char32_t scan);

  std::function<bool(char32_t)> admite_;
  Ayudas ayudas_;
  std::u32string texto_;
  std::size_t cursor_ = 0;
  std::optional<Cambio> cambio_;
  bool rechazada_ = false;
  std::u32string matado_;  // the last kill, for Ctrl-Y
  // Completion: the text before the cursor when the first Tab came, whether
  // the last key was a Tab that left several names to go through, and the
  // name in the line while going through them (-1: the text first typed).
  std::u32string prefijo_;
  bool tab_previo_ = false;
  int eleccion_ = -1;
  // History: how far back the line is (0: the line being typed), and that
  // line while another is shown.
  std::size_t atras_ = 0;
  std::u32string en_curso_;
};

}  // namespace senderos
