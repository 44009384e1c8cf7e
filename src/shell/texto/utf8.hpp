// UTF-8 to code points and back. Invalid bytes decode to U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace senderos {

std::string a_utf8(std::u32string_view texto);
void anadir_utf8(std::string& destino, char32_t c);
std::u32string de_utf8(std::string_view texto);

}  // namespace senderos
