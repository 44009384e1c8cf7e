// A scripted terminal: keys from a list, every screen it is shown kept, so
// that the whole program runs headless and a test can read it cell by cell.
// When the keys run out, the terminal is lost.
//
// Its clock is the script's: it stands still unless told to move by so much
// at each reading (avanzar_por_lectura), and reading a key that the script
// has typed later (Guion::a_los) moves it to then, as waiting for that key
// would. Keys typed at no time in particular were typed before anything
// else: type-ahead for whatever reads them.
#pragma once

#include <string_view>
#include <utility>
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
  // The keys added from now on are typed `ms` milliseconds into the run.
  Guion& a_los(double ms);
  std::vector<Evento> teclas;
  // From key .first on (until the next pair), the keys are typed at .second.
  std::vector<std::pair<std::size_t, double>> momentos;
};

class TerminalGuion : public Terminal {
 public:
  // `momentos`: a Guion's.
  explicit TerminalGuion(std::vector<Evento> teclas, bool guardar_vistas = true,
                         const std::vector<std::pair<std::size_t, double>>& momentos = {});

  Evento leer() override;
  bool entrada_pendiente() override { return pegado_ && leidas_ < teclas_.size(); }
  // Pasted keys come in pieces, as from a real terminal.
  std::size_t leer_texto(std::u32string& destino, std::size_t maximo) override;
  void presentar(const Pantalla& pantalla, int fila, int columna) override;
  void campana() override { campanas_.push_back(leidas_); }
  double ahora_ms() override;
  void marcar_teclas() override;
  bool tomar_escape() override;

  // Like a paste: no redraw while keys are waiting.
  void pegar(bool si) { pegado_ = si; }
  // Each reading of the clock moves it on by `ms`.
  void avanzar_por_lectura(double ms) { paso_reloj_ = ms; }
  double reloj() const { return reloj_; }
  std::size_t leidas() const { return leidas_; }
  // vistas()[i]: the screen as shown just before key i was read.
  const std::vector<Pantalla>& vistas() const { return vistas_; }
  // Every screen shown, with the keys read and the clock when it was.
  struct Presentada {
    std::size_t leidas;
    double ms;
    Pantalla pantalla;
  };
  const std::vector<Presentada>& presentadas() const { return presentadas_; }
  int fila_cursor() const { return fila_; }
  int columna_cursor() const { return columna_; }
  std::size_t presentaciones() const { return presentaciones_; }
  // For each bell, how many keys had been read when it rang.
  const std::vector<std::size_t>& campanas() const { return campanas_; }
  // How many Esc keys tomar_escape has taken.
  std::size_t escapes_tomados() const { return escapes_; }

 private:
  std::vector<Evento> teclas_;
  std::vector<double> llegadas_;  // when each key is typed
  std::size_t leidas_ = 0;
  bool guardar_vistas_;
  bool pegado_ = false;
  double reloj_ = 0, paso_reloj_ = 0;
  std::size_t frontera_ = 0;  // keys before it were typed before marcar_teclas
  std::size_t escapes_ = 0;
  std::vector<Pantalla> vistas_;
  std::vector<Presentada> presentadas_;
  std::size_t presentaciones_ = 0;
  std::vector<std::size_t> campanas_;
  int fila_ = 0, columna_ = 0;
};

}  // namespace senderos
