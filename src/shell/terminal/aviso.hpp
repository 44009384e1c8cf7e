// What a terminal too small for the screen shows instead of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace senderos {

// The lines of the message, naming the program, in UTF-8: the longest
// wording whose lines fit in filas x columnas, or the shortest one cut to
// fit.
std::vector<std::string> aviso_pequena(std::string_view programa, int filas, int columnas);

}  // namespace senderos
