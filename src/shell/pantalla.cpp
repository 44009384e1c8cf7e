/*
 * Reads the cell grid back as text, each row at its full width with trailing blanks kept and
 * attributes dropped.
 */
#include "shell/pantalla.hpp"

#include "texto/utf8.hpp"

namespace senderos {

std::u32string Pantalla::fila(int f) const {
  std::u32string s;
  for (int c = 0; c < kColumnas; ++c) s += en(f, c).caracter;
  return s;
}

std::string Pantalla::fila_utf8(int f) const { return a_utf8(fila(f)); }

std::string Pantalla::texto() const {
  std::string s;
  for (int f = 0; f < kFilas; ++f) s += fila_utf8(f) + "\n";
  return s;
}

}  // namespace senderos
