// Edge lists: one arc per line, the first two fields of the line.
//   - A line with a tab has its fields separated by tabs, taken exactly
//     (blanks inside or around a name belong to it); any other line by runs
//     of blanks.
//   - Fields after the second are ignored (weights, attributes).
//   - Empty lines, lines of blanks and lines whose first character other
//     than a blank or tab is # or % are skipped.
//   - A UTF-8 byte order mark at the start is skipped; a CR before the line
//     break is not part of the line; a last line without a break counts.
// Lines and byte columns in messages count from 1, after the byte order mark.
#pragma once

#include <string>
#include <string_view>

#include "graph/carga.hpp"

namespace senderos {

bool cargar_aristas(std::string_view texto, std::string_view fichero, AlmacenArcos& destino,
                    std::string& error, const OpcionesCarga& opciones);

}  // namespace senderos
