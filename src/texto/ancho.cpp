#include "texto/ancho.hpp"

#include <utf8proc.h>

namespace senderos {

bool ocupa_una_celda(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return true;  // most of what is typed or pasted
  if (c > 0x10FFFF || !utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(c))) return false;
  const auto x = static_cast<utf8proc_int32_t>(c);
  if (utf8proc_charwidth(x) != 1) return false;
  switch (utf8proc_category(x)) {
    case UTF8PROC_CATEGORY_CN:  // unassigned: no terminal knows its width
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CO:  // private use: fonts disagree on its width
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP: return false;
    default: return true;
  }
}

}  // namespace senderos
