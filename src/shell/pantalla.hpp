// The virtual PC text screen: 25 rows of 80 cells, each a character and an
// attribute byte (background * 16 + foreground).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace senderos {

constexpr int kFilas = 25;
constexpr int kColumnas = 80;

struct Celda {
  char32_t caracter = U' ';
  std::uint8_t atributo = 7;
  bool operator==(const Celda&) const = default;
};

class Pantalla {
 public:
  Celda& en(int fila, int columna) { return celdas_[fila * kColumnas + columna]; }
  const Celda& en(int fila, int columna) const { return celdas_[fila * kColumnas + columna]; }
  std::u32string fila(int f) const;
  std::string fila_utf8(int f) const;
  // The whole screen as 25 UTF-8 lines, for tests.
  std::string texto() const;
  bool operator==(const Pantalla&) const = default;

 private:
  std::array<Celda, kFilas * kColumnas> celdas_{};
};

}  // namespace senderos
