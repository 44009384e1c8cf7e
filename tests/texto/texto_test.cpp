/*
 * Checks two properties of Unicode text through tables of cases: whether a code point fills
 * exactly one terminal cell, and how sequences compose into normalization form C.
 */
#include <gtest/gtest.h>

#include "texto/ancho.hpp"
#include "texto/normalizar.hpp"
#include "texto/utf8.hpp"

namespace senderos {
namespace {

TEST(Texto, UnaCelda) {
  // False means anything but one cell, not just wide characters: controls, the combining mark
  // 0x301, the surrogate 0xD800 and 0x110000, one past the last code point, are all false.
  const std::vector<std::pair<char32_t, bool>> casos = {
      {U'a', true},     {U' ', true},    {U'ñ', true},    {U'¿', true},      {U'Á', true},
      {U'α', true},     {U'→', true},    {U'─', true},    {0xA0, true},      {U'\t', false},
      {0x01, false},    {0x7F, false},   {0x85, false},   {0x301, false},    {U'日', false},
      {0x1F600, false}, {0x3000, false}, {0xFF01, false}, {0x200B, false},   {0xAD, false},
      {0xE000, false},  {0x378, false},  {0xD800, false}, {0x110000, false}, {0x2028, false},
  };
  for (auto [c, una] : casos) EXPECT_EQ(ocupa_una_celda(c), una) << std::hex << static_cast<unsigned>(c);
}

TEST(Texto, FormaC) {
  const std::vector<std::pair<std::u32string, std::u32string>> casos = {
      {U"e\u0301", U"é"},
      {U"Ávila", U"Ávila"},
      {U"A\u0301vila", U"Ávila"},
      {U"n\u0303o\u0308", U"ñö"},
      {U"x\u0301", U"x\u0301"},      // no precomposed letter: the mark stays
      {U"\u1100\u1161", U"\uAC00"},  // Hangul jamo
      {U"\u212B", U"Å"},             // a singleton goes to its canonical form
      {U"", U""},
  };
  for (const auto& [entrada, salida] : casos) EXPECT_EQ(a_nfc(entrada), salida) << a_utf8(entrada);
  std::string r;
  // The byte overload returns false for input that is not UTF-8, where 0xFF can't occur.
  EXPECT_FALSE(a_nfc("a\xff", r));
  EXPECT_TRUE(se_compone_con_el_anterior(0x301));
  // A Hangul vowel is no accent, yet it joins the consonant before it, as in the U+AC00 case
  // above.
  EXPECT_TRUE(se_compone_con_el_anterior(0x1161));
  EXPECT_FALSE(se_compone_con_el_anterior(U'a'));
}

}  // namespace
}  // namespace senderos
