// The whole numbers a line may hold.
#pragma once

#include <optional>
#include <string_view>

namespace senderos {

// Blanks, an optional minus sign, one or more digits, blanks; the value
// within -32768..32767. Anything else gives nothing.
std::optional<int> analizar_entero(std::u32string_view texto);

}  // namespace senderos
