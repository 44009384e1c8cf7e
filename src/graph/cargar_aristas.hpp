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
// A name of more than kMaxBytesNombre bytes is refused without counting its
// characters; see linea_larga.hpp for when a line that long is decided.
#pragma once

#include <string>
#include <string_view>

#include "graph/carga.hpp"
#include "graph/lectura.hpp"

namespace senderos {

bool cargar_aristas(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino, std::string& error,
                    const OpcionesCarga& opciones);

}  // namespace senderos
