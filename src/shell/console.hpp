// The text console: a stack of framed windows drawn into the virtual screen,
// and keyboard input by key or by line. It knows nothing of the real
// terminal; a Terminal below it supplies keys and shows the screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/editor_linea.hpp"
#include "shell/pantalla.hpp"
#include "shell/registro.hpp"
#include "shell/terminal.hpp"

namespace senderos {

constexpr int kMaxVentanas = 32;

// Thrown by terminar: the program ends at once.
struct ProgramaTerminado {};

class Consola {
 public:
  // U+FFFF is a noncharacter: no key types it, so it stands for keys
  // without a meaning; it is neither 0 (an extended key) nor 26 (Ctrl-Z).
  static constexpr char32_t kSinSentido = U'\uFFFF';

  explicit Consola(Terminal& terminal);

  void crear_ventana(int numero, std::uint8_t atributo, std::uint8_t atributo_marco,
                     std::u32string_view titulo, int fila, int columna, int alto, int ancho);
  void activar_ventana(int numero);
  void quitar_ventana();
  void limpiar_ventana();
  void poner_cursor(int fila, int columna);
  void escribir(std::u32string_view texto);
  void escribir(char32_t caracter);
  void escribir(long long entero);
  // Text held as UTF-8, as the store holds names.
  void escribir_utf8(std::string_view texto);
  void nueva_linea();
  // For a run of `celdas` characters of one cell each, with no tab or line
  // break, about to be written: how many of its first characters will have
  // scrolled out of the window before the run ends. A list of a million
  // names shows only its last rows; saltar passes over the rest. 0 while
  // recording, which must see every character.
  std::size_t celdas_invisibles(std::size_t celdas) const;
  // Moves the cursor past n such characters, scrolling as writing them
  // would, without drawing them: for the first celdas_invisibles of a run,
  // whose rows the rest of the run scrolls away.
  void saltar(std::size_t n);
  void escribir_campo(int fila, int columna, int longitud, std::u32string_view texto);
  void color_campo(int fila, int columna, int longitud, std::uint8_t atributo);
  // `ayudas`: the history and the names to complete, if the line has them.
  std::optional<std::u32string> leer_linea(Ayudas ayudas = {});
  std::optional<int> leer_entero(Ayudas ayudas = {});
  // The terminal's bell.
  void campana() { terminal_.campana(); }
  // A key without a meaning gives kSinSentido: one character, so that it is
  // one key wherever a key is read (the pause asks once for another answer;
  // code 0 would leave a scan code behind).
  std::optional<char32_t> leer_caracter();
  [[noreturn]] void terminar();

  static int codigo_caracter(char32_t c);
  static std::size_t longitud_texto(std::u32string_view t) { return t.size(); }

  const Pantalla& pantalla() const;
  // For tests: everything written from now on, lines typed included; '\n' for
  // each line break and '\f' for each cleared window.
  void grabar(std::u32string* destino) { grabacion_ = destino; }
  // Every line the option windows show from now on goes to `registro` too,
  // whole; null: none. A write error rings the bell once and stops it.
  void registrar(Registro* registro) { registro_ = registro; }
  // Whether what is written now goes to the record.
  bool registrando() const;
  // The blank after a name in a list: a tab in the record, so that names
  // with blanks stay apart there.
  void escribir_separador();
  // A name of a list that the window passes over (saltar): in the record
  // only, with its separator.
  void anotar_nombre(std::string_view utf8);
  // The record so far to its file: at each pause.
  void volcar_registro();
  int ventana_actual() const { return actual_; }

  // While a long search runs (Vigilancia), between two key reads.
  double ahora_ms() { return terminal_.ahora_ms(); }
  // How many keys have been asked of the terminal so far.
  std::uint64_t lecturas() const { return lecturas_; }
  void marcar_teclas() { terminal_.marcar_teclas(); }
  bool tomar_escape() { return terminal_.tomar_escape(); }
  // Shows the screen with `texto` on the status row, the base window's
  // last row, from column kColumnaEstado: drawn over the screen, not into
  // any window, so that nothing records it and the next screen shown (at
  // the next key read) no longer has it.
  void mostrar_estado(std::u32string_view texto);
  static constexpr int kFilaEstado = kFilas - 2;
  static constexpr int kColumnaEstado = 3;
  int numero_ventanas() const { return static_cast<int>(ventanas_.size()); }
  // Cursor of the current window, in interior coordinates.
  int fila_cursor() const;
  int columna_cursor() const;

 private:
  struct Ventana {
    int numero, fila, columna, alto, ancho;
    std::uint8_t atributo, marco;
    int creador;         // number of the window current when this one was made, 0 for none
    int cf = 0, cc = 0;  // cursor; cc == interior width means "wrap before the next character"
    // Per interior row, how many cells from its left may hold more than a
    // blank in the window's attribute: all that clearing has to touch.
    std::vector<int> usado;
    std::vector<Celda> celdas;  // the whole rectangle, frame included
    int fila0() const { return marco ? 1 : 0; }
    int alto_int() const { return marco ? alto - 2 : alto; }
    int ancho_int() const { return marco ? ancho - 2 : ancho; }
    Celda& interior(int f, int c) { return celdas[(f + fila0()) * ancho + c + fila0()]; }
  };

  Ventana* actual();
  const Ventana* actual() const;
  Ventana* buscar(int numero);
  // Writes one interior cell of v. The screen is composed from the windows
  // only when it is shown, so that a paste, which shows nothing until it
  // ends, writes each cell once.
  void pintar_celda(Ventana& v, int f, int c, Celda celda) {
    v.interior(f, c) = celda;
    int& usado = v.usado[static_cast<std::size_t>(f)];
    if (c >= usado) usado = c + 1;
    const int fila = v.fila + v.fila0() + f;
    if (!fila_sucia_[static_cast<std::size_t>(fila)]) ensuciar(fila, fila + 1);
  }
  void poner_caracter(Ventana& v, char32_t c);
  template <typename Texto>
  std::size_t escribir_en_fila(Ventana& v, Texto texto, std::size_t i);
  // The one writing path: a text as UTF-32 or as UTF-8.
  template <typename Texto>
  void escribir_texto(Texto texto);
  void desplazar(Ventana& v);
  void bajar_linea(Ventana& v);
  void componer() const;
  void refrescar();
  // Where the cursor stands on the screen.
  std::pair<int, int> cursor_en_pantalla() const;
  Evento siguiente_evento();
  void dibujar_linea(Ventana& v, int& f0, int c0, const std::u32string& t, std::size_t desde,
                     std::size_t hasta);
  void situar(Ventana& v, int& f0, int c0, std::size_t pos);

  Terminal& terminal_;
  std::vector<Ventana> ventanas_;  // z-order, topmost last
  int actual_ = 0;                 // number of the current window, 0 for none
  std::optional<char32_t> scan_pendiente_;
  std::uint64_t lecturas_ = 0;
  std::u32string* grabacion_ = nullptr;
  Registro* registro_ = nullptr;
  void fin_linea_registro();
  void registro_perdido();
  std::u32string tramo_;  // the pasted text being handed to a line
  mutable Pantalla pantalla_;
  // Screen rows to compose again from the windows before the screen is shown.
  mutable std::array<bool, kFilas> fila_sucia_{};
  mutable bool sucia_ = false;
  void ensuciar(int desde, int hasta) const;  // screen rows [desde, hasta)
  void ensuciar(const Ventana& v) const { ensuciar(v.fila, v.fila + v.alto); }
};

}  // namespace senderos
