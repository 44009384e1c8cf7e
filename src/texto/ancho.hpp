// The one rule for which characters a cell can hold.
#pragma once

namespace senderos {

// Whether c takes exactly one cell on the screen: a valid, assigned
// character, one column wide, and not a control or format character.
// Combining marks, double-width characters and Tab do not; only characters
// that do go into a name.
bool ocupa_una_celda(char32_t c);

}  // namespace senderos
