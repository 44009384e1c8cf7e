// Turns the bytes a terminal sends into PC keys. The key sequences come from
// the terminal's description (terminfo), never hard-coded; the time is passed
// in, so that "Esc alone after a short wait" is a plain function of its input.
#pragma once

#include <deque>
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
  // espera_ms: how long an Esc that may begin a sequence waits for the rest.
  Decodificador(std::vector<Secuencia> secuencias, bool utf8, double espera_ms = 25);

  void meter(std::string_view bytes, double ahora_ms);
  // The next whole key, if one is ready at this time.
  std::optional<Evento> sacar(double ahora_ms);
  // Every key ready at this time, onto the end of `cola`.
  template <typename Cola>
  void sacar_todas(double ahora_ms, Cola& cola) {
    while (pos_ < bytes_.size()) {
      auto b = static_cast<unsigned char>(bytes_[pos_]);
      if (b >= 0x80 || inicial_[b]) {
        auto e = sacar(ahora_ms);
        if (!e) return;
        cola.push_back(*e);
        continue;
      }
      ++pos_;  // plain ASCII, by far the most of a paste
      cola.push_back(Evento::car(traducir(b)));
    }
    bytes_.clear();
    pos_ = 0;
    llegada_ = ahora_ms;
  }
  // When bytes are held back waiting for the rest of a sequence: the time at
  // which they stop waiting. Negative when nothing is held back.
  double plazo() const;
  bool vacio() const { return pos_ == bytes_.size(); }

 private:
  // Backspace and Enter as the PC sends them, whichever byte the terminal sends.
  static char32_t traducir(char32_t c) { return c == 127 ? 8 : c == 10 ? 13 : c; }
  // What the bytes at the front make: a key, nothing of this kind, or not
  // yet known (more bytes may come).
  struct Lectura {
    enum class Tipo { tecla, nada, incompleta } tipo;
    Evento evento{};
  };
  Lectura secuencia(bool vencido);
  Lectura caracter();
  void consumir(std::size_t n);

  std::vector<Secuencia> secuencias_;
  bool utf8_;
  double espera_;
  bool inicial_[256] = {};  // bytes that begin some sequence
  std::string bytes_;
  std::size_t pos_ = 0;  // bytes_ before pos_ are already decoded
  double llegada_ = 0;   // when the first byte held back arrived
};

}  // namespace senderos
