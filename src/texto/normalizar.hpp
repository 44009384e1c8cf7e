// Unicode normalization form C: a letter followed by combining marks becomes
// the precomposed letter where Unicode has one ("e" + U+0301 is "é").
#pragma once

#include <string>
#include <string_view>

namespace senderos {

// Valid UTF-8 in, its NFC out; nothing when the text is not valid UTF-8.
bool a_nfc(std::string_view utf8, std::string& destino);
std::u32string a_nfc(std::u32string_view texto);
// Whether c may change the character before it under NFC: a mark, or a
// conjoining Hangul vowel or final consonant.
bool se_compone_con_el_anterior(char32_t c);

}  // namespace senderos
