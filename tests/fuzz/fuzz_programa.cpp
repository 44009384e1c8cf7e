// Drives the whole program, either menu table, through the scripted terminal
// with arbitrary keys. The input bytes encode the keys:
//   0x00-0xFC  that character
//   0xFD h l   the character with code h * 256 + l
//   0xFE s     an extended key with scan code s
//   0xFF n c   character c, 4 * n times (a paste of a long line)
// The first byte picks the menu table (bit 0) and whether keys arrive as a
// paste (bit 1).
#include <cstddef>
#include <cstdint>

#include "shell/programa.hpp"
#include "shell/terminal/terminal_guion.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  using namespace senderos;
  if (n == 0) return 0;
  const bool alternativo = datos[0] & 1, pegado = datos[0] & 2;
  std::vector<Evento> teclas;
  for (std::size_t i = 1; i < n && teclas.size() < 50000;) {
    std::uint8_t b = datos[i++];
    if (b == 0xFD && i + 1 < n) {
      teclas.push_back(Evento::car(static_cast<char32_t>(datos[i] << 8 | datos[i + 1])));
      i += 2;
    } else if (b == 0xFE && i < n) {
      teclas.push_back(Evento::ext(datos[i++]));
    } else if (b == 0xFF && i + 1 < n) {
      for (int k = 0; k < 4 * datos[i]; ++k) teclas.push_back(Evento::car(datos[i + 1]));
      i += 2;
    } else {
      teclas.push_back(Evento::car(b));
    }
  }
  TerminalGuion terminal(std::move(teclas), false);
  terminal.pegar(pegado);
  Programa programa(terminal, tabla_menu(alternativo));
  int estado = programa.arranque();
  if (estado != 0 && estado != 1) __builtin_trap();
  return 0;
}
