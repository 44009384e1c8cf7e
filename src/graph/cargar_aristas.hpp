// Edge lists: one arc per line, the first two fields of the line, as
// linea_aristas.hpp describes a line. A UTF-8 byte order mark at the start
// is skipped; a last line without a break counts. Lines in messages count
// from 1, columns after the byte order mark.
#pragma once

#include <string>
#include <string_view>

#include "graph/carga.hpp"
#include "graph/lectura.hpp"

namespace senderos {

bool cargar_aristas(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino, std::string& error,
                    const OpcionesCarga& opciones);

}  // namespace senderos
