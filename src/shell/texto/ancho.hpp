// The one rule for how many cells a character takes on the screen.
#pragma once

namespace senderos {

// Whether c takes exactly one cell: not a control character, a combining
// mark or a double-width character. Only such characters go into a line.
bool ocupa_una_celda(char32_t c);

}  // namespace senderos
