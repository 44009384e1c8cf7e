/*
 * Builds one key from one or two console characters: a leading zero announces an extended key,
 * told apart by the character after it.
 */
#include "menu1/tecla.hpp"

namespace senderos {

using T = Tecla::Tipo;

Tecla clasificar_extendida(int scan) {
  switch (scan) {
    case 15: return {T::btab};
    case 83: return {T::del};
    case 82: return {T::ins};
    case 72: return {T::up};
    case 80: return {T::down};
    case 75: return {T::left};
    case 77: return {T::right};
    case 71: return {T::home};
    case 79: return {T::end};
    default: break;
  }
  // Scan code 59 gives n = 1 and 68 gives 10, the function key the menu takes as a choice.
  if (scan >= 59 && scan <= 69) return {T::ftast, scan - 58};
  return {T::otherspec};
}

Tecla clasificar_tecla(int codigo, char32_t caracter) {
  switch (codigo) {
    case 13: return {T::cr};
    case 27: return {T::esc};
    case 3: return {T::brk};
    case 9: return {T::tab};
    case 8: return {T::bdel};
    default: return {T::tegn, 0, caracter};
  }
}

std::optional<Tecla> leer_tecla(Consola& consola) {
  auto c = consola.leer_caracter();
  if (!c) return std::nullopt;
  if (*c == Consola::kSinSentido) return Tecla{T::otherspec};
  int codigo = Consola::codigo_caracter(*c);
  // Both must be zero: another character whose code comes out as 0 stays ordinary text and does
  // not swallow the next one.
  if (codigo == 0 && *c == 0) {
    auto s = consola.leer_caracter();
    if (!s) return std::nullopt;
    return clasificar_extendida(Consola::codigo_caracter(*s));
  }
  return clasificar_tecla(codigo, *c);
}

}  // namespace senderos
