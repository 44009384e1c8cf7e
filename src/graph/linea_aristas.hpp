// The one description of a line of an edge list, for a line handed over
// whole (the usual case) and for one too long to hold, taken in pieces as it
// comes. The rules:
//   - A line with a tab has its fields separated by tabs, taken exactly
//     (blanks inside or around a name belong to it); any other line by runs
//     of blanks. Its first two fields are the arc's names; the rest is
//     ignored (weights, attributes).
//   - A line of nothing but blanks, and one whose first byte other than a
//     blank or a tab is # or %, is skipped; so is the empty line.
//   - A CR right before the line's end is not part of it.
//   - Every byte must belong to a character of the character set (UTF-8, or
//     the locale's), and none may be NUL.
// Columns count bytes from 1. What the names' characters may be is for
// nombre_leido.hpp; here a name is only its bytes, of which at most the
// first kMaxBytesNombre + 1 are kept (no name longer than that can be
// stored, nombre_leido.hpp says why).
//
// A line is decided at its first byte that decides it, whatever the pieces:
// a NUL or a byte outside the character set; a first name that cannot fit
// whichever way the line splits (kMaxBytesNombre + 1 bytes without a blank
// or a tab); a name of a line that has a tab, once the line is known not to
// be a comment, past kMaxBytesNombre bytes. Anything else is decided at the
// line's end. What is left of a decided line is not looked at, so a line of
// any length costs what its first few kilobytes cost.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graph/nombre_leido.hpp"

namespace senderos {

class LineaAristas {
 public:
  struct Final {
    enum Tipo {
      saltar,          // empty, blanks or a comment
      nombres,         // x and y, starting at byte a and b of the line (from 0)
      byte_no_valido,  // `valor` at `columna` (from 1)
      un_nombre,       // a line without a tab and with a single field
      nombre_largo,    // the first name, or the second, past kMaxBytesNombre: decided early
    } tipo = saltar;
    bool segundo = false;  // nombre_largo: which
    std::string_view x, y;
    std::uint64_t a = 0, b = 0;
    // nombres: the name is longer than kMaxBytesNombre (only its start is here).
    bool x_largo = false, y_largo = false;
    // nombres: every byte of the line is printable ASCII or a tab, so names
    // of up to kMaxCaracteresNombre bytes are already what the store keeps.
    bool imprimible = false;
    unsigned char valor = 0;
    std::uint64_t columna = 0;
  };

  explicit LineaAristas(bool utf8) : utf8_(utf8) {}

  // A whole line, its break left out. The views of the result are into
  // `linea`.
  Final entera(std::string_view linea);

  // A line in pieces: empezar, anadir for each piece in order (no line
  // break among them), acabar at its end. anadir is false once the line is
  // decided: the rest of it does not matter. A piece need not outlive its
  // call; the views of the result are valid until the next empezar.
  void empezar();
  bool anadir(std::string_view trozo);
  Final acabar();

 private:
  static constexpr std::uint64_t kNinguno = ~std::uint64_t{0};
  static constexpr std::size_t kGuardados = kMaxBytesNombre + 1;

  // The first kGuardados bytes of a field and its length: a view while they
  // are in the piece being read, a copy once they span pieces.
  class Campo {
   public:
    void vaciar() {
      vista_ = {};
      copia_.clear();
      copiado_ = false;
      largo_ = 0;
    }
    void anadir(std::string_view s);
    // Before the piece the view is into goes away.
    void fijar();
    std::string_view bytes() const { return copiado_ ? std::string_view(copia_) : vista_; }
    std::uint64_t largo() const { return largo_; }

   private:
    std::string_view vista_;
    std::string copia_;
    bool copiado_ = false;
    std::uint64_t largo_ = 0;
  };

  // The characters: where in `t` the line is first known to hold a byte
  // outside the character set (t.size() if nowhere), with that byte and
  // its column. A character cut by the piece's end waits for the next one.
  void procesar(std::string_view trozo);
  std::size_t validar(std::string_view t, unsigned char& valor, std::uint64_t& columna);
  // The fields, tabs and comment of bytes known to be characters.
  void estructura(std::string_view t);
  void parte(std::string_view t);
  void segmento(std::string_view s, bool blancos);  // bytes without a tab
  void tabulador();
  void por_blancos(std::string_view s);
  void decidir_nombre_largo(bool segundo);
  void decidir_byte(unsigned char valor, std::uint64_t columna);

  bool utf8_;
  bool decidida_ = false;
  Final final_;
  bool imprimible_ = true;
  std::uint64_t columna_ = 0;  // bytes of the line taken so far
  bool cr_ = false;            // a CR held back: part of the line unless the line ends
  char pendiente_[8];          // a character begun and not ended
  std::size_t n_pendiente_ = 0;
  std::uint64_t columna_pendiente_ = 0;
  // The first byte that is not a blank or a tab, and whether it starts a
  // comment; the first two tabs.
  std::uint64_t inicio_ = kNinguno;
  bool comentario_ = false;
  std::uint64_t tab1_ = kNinguno, tab2_ = kNinguno;
  // The line's first bytes (field 1 by tabs) and field 2 by tabs.
  Campo cabeza_, campo2_;
  // By blanks, while the line has shown no tab: before the first word, in
  // it, between the two, in the second, after it.
  enum class Fase { antes, primero, entre, segundo, despues } fase_ = Fase::antes;
  Campo palabra1_, palabra2_;
  std::uint64_t a_ = 0, b_ = 0;
};

// The usual line read at once: printable ASCII and tabs only, not starting
// with a blank, a tab, # or %, with a tab after its first name and a second
// name of at least one byte; both of at most kMaxCaracteresNombre bytes.
// True only for a line that entera() and ArcoDeLinea make this arc of;
// false sends it to them.
inline bool linea_sencilla(std::string_view l, std::string_view& x, std::string_view& y) {
  if (l.empty()) return false;
  const char c0 = l[0];
  if (c0 == ' ' || c0 == '\t' || c0 == '#' || c0 == '%') return false;
  std::size_t tab1 = 0, tab2 = l.size();
  for (std::size_t i = 0; i < l.size(); ++i) {
    const auto c = static_cast<unsigned char>(l[i]);
    if (c == '\t') {
      if (tab1 == 0)
        tab1 = i;
      else if (tab2 == l.size())
        tab2 = i;
    } else if (c - 0x20U > 0x5EU) {
      return false;
    }
  }
  if (tab1 == 0 || tab2 == tab1 + 1) return false;
  x = l.substr(0, tab1);
  y = l.substr(tab1 + 1, tab2 - tab1 - 1);
  return x.size() <= kMaxCaracteresNombre && y.size() <= kMaxCaracteresNombre;
}

// What a decided line gives: nothing, the two names of an arc as the store
// keeps them (nombre_leido.hpp), or the one line of what is wrong with it.
class ArcoDeLinea {
 public:
  enum class Que { nada, arco, error };
  explicit ArcoDeLinea(bool utf8)
      : utf8_(utf8), primero_(Codificacion::locale, utf8), segundo_(Codificacion::locale, utf8) {}
  // The names view the line's, or this object's buffers until its next call.
  Que leer(const LineaAristas::Final& linea, std::string_view& x, std::string_view& y, std::string& error) {
    if (linea.tipo == LineaAristas::Final::nombres && linea.imprimible && corto(linea.x) && corto(linea.y)) {
      x = linea.x;  // already as the store keeps them
      y = linea.y;
      return Que::arco;
    }
    return leer_despacio(linea, x, y, error);
  }

 private:
  static bool corto(std::string_view nombre) {
    return !nombre.empty() && nombre.size() <= kMaxCaracteresNombre;
  }
  Que leer_despacio(const LineaAristas::Final& linea, std::string_view& x, std::string_view& y,
                    std::string& error);
  bool utf8_;
  PreparadorNombres primero_, segundo_;
};

}  // namespace senderos
