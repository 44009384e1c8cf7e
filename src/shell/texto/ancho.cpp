/*
 * Decides by fixed code point ranges alone whether a character fills one cell.
 */
#include "shell/texto/ancho.hpp"

namespace senderos {

bool ocupa_una_celda(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
  if (c >= 0x300 && c < 0x370) return false;  // combining marks
  if (c >= 0x1100 &&
      (c < 0x1160 || (c >= 0x2E80 && c < 0xA4D0) || (c >= 0xAC00 && c < 0xD7A4) ||
       (c >= 0xF900 && c < 0xFB00) || (c >= 0xFE30 && c < 0xFE50) || (c >= 0xFF00 && c < 0xFF61) ||
       (c >= 0xFFE0 && c < 0xFFE7) || (c >= 0x1F300 && c < 0x1FB00) || (c >= 0x20000 && c < 0x3FFFE)))
    return false;  // double width
  // Whatever no range excluded counts as one cell, unassigned code points included; surrogates and
  // values past U+10FFFF do not.
  return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

}  // namespace senderos
