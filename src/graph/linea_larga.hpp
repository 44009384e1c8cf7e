// A line of an edge list taken in pieces, as it comes, for a line too long
// to hold whole: one longer than the read block, or than any two names and
// what separates them. The rules are those of cargar_aristas.hpp; only what
// can still matter is kept, whatever the line's length: the first
// kMaxBytesNombre + 1 bytes of each candidate name under both readings of
// the line (by tabs, by blanks: which one applies is known only at its
// first tab or its end), and a character cut by the end of a piece.
//
// The line is decided at the first byte that decides it: a NUL or a byte
// outside the character set; a first name that cannot fit whichever way the
// line splits (kMaxBytesNombre + 1 bytes without a blank or a tab); a name of
// a line that has a tab, once the line is known not to be a comment, past
// kMaxBytesNombre bytes. Anything else about the names is for the end of
// the line, where the names are handed over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace senderos {

class LineaLarga {
 public:
  struct Final {
    enum Tipo {
      saltar,          // empty, blanks or a comment
      nombres,         // x and y, starting at byte a and b of the line
      byte_no_valido,  // `valor` at `columna` (from 1)
      un_nombre,       // a line without a tab and with a single field
      nombre_largo,    // the first name, or the second, past kMaxBytesNombre: decided early
    } tipo = saltar;
    bool segundo = false;  // nombre_largo: which
    std::string_view x, y;
    std::uint64_t a = 0, b = 0;
    // nombres: the name is longer than kMaxBytesNombre (only its start is here).
    bool x_largo = false, y_largo = false;
    unsigned char valor = 0;
    std::uint64_t columna = 0;
  };

  explicit LineaLarga(bool utf8) : utf8_(utf8) {}
  void empezar();
  // The next bytes of the line (no line break among them). False once the
  // line is decided: what is left of it does not matter.
  bool anadir(std::string_view trozo);
  // The line has ended: a CR at its end is not part of it. The views of the
  // result are valid until the next empezar.
  Final acabar();

 private:
  static constexpr std::uint64_t kNinguno = ~std::uint64_t{0};
  void byte(unsigned char c);
  void caracter(unsigned char c);
  void decidir_nombre_largo(bool segundo);
  void decidir_byte(unsigned char valor, std::uint64_t columna);
  // Bytes that change nothing but the character check: a comment, the rest
  // of a line past its second tab, or of one without a tab past its second
  // name up to a tab. How many of `trozo` were taken.
  std::size_t sin_estructura(std::string_view trozo);

  bool utf8_;
  bool decidida_ = false;
  Final final_;
  std::uint64_t columna_ = 0;  // bytes of the line taken so far
  bool cr_ = false;            // a CR held back: part of the line unless the line ends
  char pendiente_[8];          // a character begun and not ended
  std::size_t n_pendiente_ = 0;
  std::uint64_t columna_pendiente_ = 0;
  // The first byte that is not a blank or a tab, and whether it starts a
  // comment.
  std::uint64_t inicio_ = kNinguno;
  bool comentario_ = false;
  std::uint64_t tab1_ = kNinguno, tab2_ = kNinguno;
  std::string cabeza_, campo2_;  // the line's first bytes (field 1 by tabs) and field 2 by tabs
  // By blanks, for a line without a tab.
  enum class Fase { antes, primero, entre, segundo, despues } fase_ = Fase::antes;
  std::string palabra1_, palabra2_;
  std::uint64_t a_ = 0, b_ = 0;
};

}  // namespace senderos
