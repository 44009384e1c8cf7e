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

// On the threads the options say, or on one when the text is no longer
// than a window of the parallel loader (two read blocks).
bool cargar_aristas(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino, std::string& error,
                    const OpcionesCarga& opciones);
// The two ways, which give the same store and the same error: one thread,
// and `hilos` threads (cargar_aristas_paralelo.cpp says how).
bool cargar_aristas_en_un_hilo(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino,
                               std::string& error, const OpcionesCarga& opciones);
bool cargar_aristas_en_paralelo(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino,
                                std::string& error, const OpcionesCarga& opciones, unsigned hilos);

}  // namespace senderos
