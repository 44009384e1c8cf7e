/*
 * Composes text with utf8proc, working in UTF-8; the UTF-32 overload converts there and back
 * around the other one.
 */
#include "texto/normalizar.hpp"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

#include "texto/utf8.hpp"

namespace senderos {

bool a_nfc(std::string_view utf8, std::string& destino) {
  utf8proc_uint8_t* r = nullptr;
  utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                                    static_cast<utf8proc_ssize_t>(utf8.size()), &r,
                                    static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  // A negative length is an error code; destino is left untouched.
  if (n < 0) return false;
  // utf8proc_map allocates the result with malloc, so free must release it, even if assign throws.
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> guardia(r, &std::free);
  destino.assign(reinterpret_cast<const char*>(r), static_cast<std::size_t>(n));
  return true;
}

std::u32string a_nfc(std::u32string_view texto) {
  std::string r;
  // On failure the caller gets its text back unchanged.
  if (!a_nfc(a_utf8(texto), r)) return std::u32string(texto);
  return de_utf8(r);
}

bool se_compone_con_el_anterior(char32_t c) {
  if (c > 0x10FFFF) return false;
  // These jamo are letters by category, so the switch below would miss them.
  if ((c >= 0x1160 && c <= 0x11FF) || (c >= 0xD7B0 && c <= 0xD7FF)) return true;  // Hangul jamo
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME: return true;
    default: return false;
  }
}

}  // namespace senderos
