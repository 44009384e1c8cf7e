/*
 * Maps a character to its code page 437 code: ASCII directly, the rest by a linear search of the
 * upper half.
 */
#include "texto/cp437.hpp"

namespace senderos {

namespace {
// Upper half of code page 437, codes 0x80 to 0xFF.
constexpr char32_t kAlta[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
}  // namespace

int codigo_cp437(char32_t c) {
  // Control codes and 0x7F also pass through unchanged.
  if (c < 0x80) return static_cast<int>(c);
  // The position gives the code: U'é' is at index 2, so it returns 0x82.
  for (int i = 0; i < 128; ++i)
    if (kAlta[i] == c) return 0x80 + i;
  // U+00A0, last in the table, also gives 255, so callers cannot tell it from a character not
  // found.
  return 255;
}

}  // namespace senderos
