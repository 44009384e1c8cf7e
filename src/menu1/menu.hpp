// The pop-up menu with its highlight bar.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/console.hpp"
#include "shell/ventanas.hpp"

namespace senderos {

constexpr std::uint8_t kAtributoMenu = 49;       // blue on cyan
constexpr std::uint8_t kAtributoMarcoMenu = 72;  // dark grey on red
constexpr std::uint8_t kAtributoBarra = 112;     // black on light grey
constexpr std::uint8_t kAtributoVisitado = 7;    // rows the bar has left

int longitud_maxima(const std::vector<std::u32string>& opciones);
int contar_opciones(const std::vector<std::u32string>& opciones);
struct Esquina {
  int fila, columna;
  bool operator==(const Esquina&) const = default;
};
Esquina ajustar_posicion(int fila, int columna, int alto, int ancho);

// 1..N for the entry chosen, 0 for Esc, kMenuVacio for an empty list; fails on Ctrl-Z,
// leaving its window open. The bar starts on entry `barra` (0-based; the
// first one unless the caller says otherwise).
std::optional<int> menu(Consola& consola, int fila, int columna, const std::vector<std::u32string>& opciones,
                        int barra = 0);

}  // namespace senderos
