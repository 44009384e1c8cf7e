// The PC's code page 437.
#pragma once

namespace senderos {

// The code page 437 code of a character, 255 when the page has no such character.
int codigo_cp437(char32_t c);

}  // namespace senderos
