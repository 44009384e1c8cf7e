// UTF-8 to code points and back. Invalid bytes decode to U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace senderos {

std::string a_utf8(std::u32string_view texto);
void anadir_utf8(std::string& destino, char32_t c);
std::u32string de_utf8(std::string_view texto);
// The character that starts at texto[i], and i moved past it; U+FFFD for an
// invalid byte, which is passed alone.
char32_t siguiente_utf8(std::string_view texto, std::size_t& i);

}  // namespace senderos
