// Key strokes classified for the menu.
#pragma once

#include <optional>

#include "shell/console.hpp"

namespace senderos {

struct Tecla {
  // In declaration order; `brk` is the Ctrl-C key (break is a C++ keyword).
  enum class Tipo {
    cr,
    esc,
    brk,
    tab,
    btab,
    del,
    bdel,
    ins,
    end,
    home,
    ftast,
    up,
    down,
    left,
    right,
    tegn,
    otherspec
  };
  Tipo tipo;
  int n = 0;       // ftast: the function key number
  char32_t c = 0;  // tegn: the character
  bool operator==(const Tecla&) const = default;
};

Tecla clasificar_extendida(int scan);
// For the first character of a key; code 0 (an extended key) is not handled here.
Tecla clasificar_tecla(int codigo, char32_t caracter);
// Reads one whole key; fails on Ctrl-Z.
std::optional<Tecla> leer_tecla(Consola& consola);

}  // namespace senderos
