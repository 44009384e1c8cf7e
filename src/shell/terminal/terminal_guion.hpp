// A scripted terminal: keys from a list, every screen it is shown kept, so
// that the whole program runs headless and a test can read it cell by cell.
// When the keys run out, the terminal is lost.
#pragma once

#include <string_view>
#include <vector>

#include "shell/terminal.hpp"

namespace senderos {

class Guion {
 public:
  Guion& texto(std::u32string_view t);  // each character one key
  Guion& linea(std::u32string_view t);  // the text, then Enter
  Guion& car(char32_t c);
  Guion& ext(int scan);  // a key without a character
  Guion& sin_sentido();  // a key without a meaning
  Guion& enter() { return car(13); }
  Guion& esc() { return car(27); }
  std::vector<Evento> teclas;
};

class TerminalGuion : public Terminal {
 public:
  explicit TerminalGuion(std::vector<Evento> teclas, bool guardar_vistas = true)
      : teclas_(std::move(teclas)), guardar_vistas_(guardar_vistas) {}

  Evento leer() override;
  bool entrada_pendiente() override { return pegado_ && leidas_ < teclas_.size(); }
  // Pasted keys come in pieces, as from a real terminal.
  std::size_t leer_texto(std::u32string& destino, std::size_t maximo) override;
  void presentar(const Pantalla& pantalla, int fila, int columna) override;
  void campana() override { campanas_.push_back(leidas_); }

  // Like a paste: no redraw while keys are waiting.
  void pegar(bool si) { pegado_ = si; }
  std::size_t leidas() const { return leidas_; }
  // vistas()[i]: the screen as shown just before key i was read.
  const std::vector<Pantalla>& vistas() const { return vistas_; }
  int fila_cursor() const { return fila_; }
  int columna_cursor() const { return columna_; }
  std::size_t presentaciones() const { return presentaciones_; }
  // For each bell, how many keys had been read when it rang.
  const std::vector<std::size_t>& campanas() const { return campanas_; }

 private:
  std::vector<Evento> teclas_;
  std::size_t leidas_ = 0;
  bool guardar_vistas_;
  bool pegado_ = false;
  std::vector<Pantalla> vistas_;
  std::size_t presentaciones_ = 0;
  std::vector<std::size_t> campanas_;
  int fila_ = 0, columna_ = 0;
};

}  // namespace senderos
