/*
 * Encodes and decodes UTF-8 one character at a time; the whole-string functions loop over the
 * single-character ones. Both directions replace what is not a valid code point with U+FFFD, so
 * neither reports failure.
 */
#include "texto/utf8.hpp"

namespace senderos {

void anadir_utf8(std::string& s, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string a_utf8(std::u32string_view texto) {
  std::string s;
  s.reserve(texto.size());
  for (char32_t c : texto) anadir_utf8(s, c);
  return s;
}

// Needs i < texto.size(), and moves i by at least one, which is what ends the loop in de_utf8.
char32_t siguiente_utf8(std::string_view texto, std::size_t& i) {
  auto b = static_cast<unsigned char>(texto[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  // n is the number of continuation bytes, -1 when b cannot lead a sequence.
  int n = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  // The mask keeps the lead's payload bits. For C3 A9, n is 1, C3 & 1F gives 3, and (3 << 6) | 29
  // gives E9, "é".
  char32_t c = n < 0 ? 0 : b & (0x3F >> n);
  bool ok = n > 0 && i + static_cast<std::size_t>(n) < texto.size();
  for (int k = 1; ok && k <= n; ++k) {
    auto cb = static_cast<unsigned char>(texto[i + static_cast<std::size_t>(k)]);
    ok = (cb & 0xC0) == 0x80;
    c = (c << 6) | (cb & 0x3F);
  }
  // Overlong forms (C0 9B would be Esc), surrogates and values past
  // U+10FFFF are no characters.
  static constexpr char32_t kMinimo[] = {0, 0x80, 0x800, 0x10000};
  if (ok && (c < kMinimo[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
  if (!ok) {
    // Only the lead is skipped, so C3 41 yields U+FFFD and then "A".
    ++i;
    return U'\uFFFD';
  }
  i += static_cast<std::size_t>(n) + 1;
  return c;
}

std::u32string de_utf8(std::string_view texto) {
  std::u32string r;
  r.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size();) r += siguiente_utf8(texto, i);
  return r;
}

}  // namespace senderos
