/*
 * Parses a line in one left-to-right pass that must end exactly at the end of the text.
 */
#include "texto/entero.hpp"

#include <algorithm>

namespace senderos {

std::optional<int> analizar_entero(std::u32string_view t) {
  std::size_t i = 0;
  while (i < t.size() && t[i] == U' ') ++i;
  bool negativo = false;
  if (i < t.size() && t[i] == U'-') {
    negativo = true;
    ++i;
  }
  std::size_t inicio = i;
  long valor = 0;
  while (i < t.size() && t[i] >= U'0' && t[i] <= U'9') {
    // A value held at 100000 is still out of range, so long digit strings are rejected below.
    valor = std::min(valor * 10 + static_cast<long>(t[i] - U'0'), 100000L);  // no overflow
    ++i;
  }
  if (i == inicio) return std::nullopt;
  while (i < t.size() && t[i] == U' ') ++i;
  if (i != t.size()) return std::nullopt;
  if (negativo) valor = -valor;
  // Checked after the sign, so -32768 passes and 32768 does not.
  if (valor < -32768 || valor > 32767) return std::nullopt;
  return static_cast<int>(valor);
}

}  // namespace senderos
