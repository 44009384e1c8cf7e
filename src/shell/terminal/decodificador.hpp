// Turns the bytes a terminal sends into PC keys. Every escape sequence is
// read whole by the grammar all terminals follow (CSI: Esc [ parameters,
// intermediates, final byte; SS3: Esc O and one byte; the Linux console's
// Esc [ [ letter; Alt: Esc and one character), and then named: by the
// terminal's description (terminfo) when it lists the sequence, otherwise by
// the forms xterm, rxvt and the Linux console send whatever TERM says. A
// whole sequence that names no PC key is one key without a meaning, never
// Esc and some characters. The time is passed in, so that "Esc alone after a
// short wait" is a plain function of the input.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/terminal.hpp"

namespace senderos {

class Decodificador {
 public:
  struct Secuencia {
    std::string bytes;
    Evento evento;
  };
  // One character of a character set other than UTF-8 at the front of some
  // bytes (the first one 0x80 or above): how many bytes it takes (0: more are
  // needed) and what it is (U+FFFD for bytes that are no character).
  struct Caracter {
    std::size_t bytes;
    char32_t c;
  };
  using Juego = std::function<Caracter(std::string_view)>;

  // utf8 false: each byte is the character of that number.
  // espera_ms: how long an Esc that may begin a sequence waits for the rest.
  Decodificador(std::vector<Secuencia> secuencias, bool utf8, double espera_ms = 25);
  // Characters in the character set that `juego` decodes.
  Decodificador(std::vector<Secuencia> secuencias, Juego juego, double espera_ms = 25);

  void meter(std::string_view bytes, double ahora_ms);
  // The next whole key, if one is ready at this time.
  std::optional<Evento> sacar(double ahora_ms);
  // Every key ready at this time, onto the end of `cola`.
  template <typename Cola>
  void sacar_todas(double ahora_ms, Cola& cola) {
    for (;;) {
      if (pendiente_ < compuestos_.size()) {
        cola.push_back(Evento::car(compuestos_[pendiente_++]));
        continue;
      }
      if (pos_ >= bytes_.size()) break;
      auto b = static_cast<unsigned char>(bytes_[pos_]);
      // Plain ASCII, by far the most of a paste, unless a combining mark may
      // follow it.
      if (b < 0x80 && !inicial_[b] &&
          (pos_ + 1 == bytes_.size() || static_cast<unsigned char>(bytes_[pos_ + 1]) < 0x80)) {
        ++pos_;
        cola.push_back(Evento::car(traducir(b)));
        continue;
      }
      auto e = sacar(ahora_ms);
      if (!e) return;
      cola.push_back(*e);
    }
    consumir(0);
  }
  // Plain printable ASCII at the front, at most `maximo` characters, onto
  // `destino`, straight from the bytes; how many. It stops at anything
  // else (and before a byte a combining mark may follow), which sacar reads.
  std::size_t sacar_texto(std::u32string& destino, std::size_t maximo);
  // When bytes are held back waiting for the rest of a sequence: the time at
  // which they stop waiting. Negative when nothing is held back.
  double plazo() const;
  bool vacio() const { return pos_ == bytes_.size() && pendiente_ == compuestos_.size(); }

 private:
  // Backspace and Enter as the PC sends them, whichever byte the terminal sends.
  static char32_t traducir(char32_t c) { return c == 127 ? 8 : c == 10 ? 13 : c; }
  // What the bytes at the front make: a key of so many bytes, or not yet
  // known (more bytes may come).
  struct Lectura {
    bool completa;
    Evento evento{};
    std::size_t bytes = 0;
  };
  Lectura leer(std::string_view resto, bool vencido);
  Lectura escape(std::string_view resto, bool vencido);
  Lectura de_terminfo(std::string_view resto, bool vencido);
  Lectura caracter(std::string_view resto, bool vencido);
  // One character without composing: its bytes and value; 0 bytes when cut.
  Caracter uno(std::string_view resto) const;
  const Secuencia* buscar(std::string_view bytes) const;
  void consumir(std::size_t n);

  std::vector<Secuencia> secuencias_;
  bool utf8_;
  Juego juego_;
  double espera_;
  bool inicial_[256] = {};  // bytes that begin some sequence
  std::string bytes_;
  std::size_t pos_ = 0;  // bytes_ before pos_ are already decoded
  // Where each piece fed and not yet decoded begins in bytes_, and when it
  // came: a sequence waits from the arrival of its first byte.
  std::deque<std::pair<std::size_t, double>> llegadas_;
  // Characters composed from a letter and its marks, still to be handed out.
  std::u32string compuestos_;
  std::size_t pendiente_ = 0;
};

}  // namespace senderos
