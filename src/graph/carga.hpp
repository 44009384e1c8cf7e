// Loading a graph from a file or a pipe, before the first turn: the bytes,
// read in blocks from where the descriptor stands (lectura.hpp), which
// format they are in, and the arcs they give:
//
//   if (!cargar_fichero(ruta, std::nullopt, arcos, error, opciones)) ...
//   if (!cargar_descriptor(0, "(entrada estándar)", formato, arcos, error, opciones)) ...
//
// Every error is one line, "FICHERO:LINEA: what is wrong" (or "FICHERO: ..."
// where there is no line), in Spanish, in UTF-8, for the caller to print
// after "senderos: " (texto/local.hpp). A failed load leaves the store as it was. Memory
// running out throws std::bad_alloc; a graph past what the store can number
// is an error line ("el grafo tiene más de ...").
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "graph/almacen_arcos.hpp"

namespace senderos {

class Fuente;

enum class Formato { aristas, dot };

struct OpcionesCarga {
  // The locale's character set is UTF-8; otherwise an edge list is decoded
  // with mbrtowc in the current LC_CTYPE and stored as UTF-8, and the names
  // of a DOT file must be characters the locale has.
  bool utf8 = true;
  // Called now and then (about every megabyte) with the bytes read so far
  // and the total, 0 when it is not known (a pipe).
  std::function<void(std::uint64_t hecho, std::uint64_t total)> progreso;
  // Called about every 65536 lines (or block); whatever it throws
  // abandons the load and reaches the caller, with the store untouched.
  std::function<void()> vigia;
  // The bytes read at a time, and so about all the load holds of the text;
  // the format is told from the first block.
  std::size_t bloque = std::size_t{1} << 20;
  // The format's limits, or lower ones.
  Limites limites;
  // Where the arcs go as they come, when not to memory (a graph being
  // saved, guardado.hpp); the store then holds only the names.
  Derrame* derrame = nullptr;
  // The threads an edge list is read on; 0 for the cores the process may
  // run on. On more than one, progreso is called from the thread that
  // reads, one call at a time, and the vigia between windows of two blocks.
  unsigned hilos = 0;
};

// Whether LC_CTYPE (as set by setlocale) is UTF-8.
bool locale_utf8();

// DOT for a name ending in .dot or .gv, or text whose first word (after a
// byte order mark, blanks and comments) is digraph or strict; else an edge
// list.
Formato detectar_formato(std::string_view nombre, std::string_view contenido);

// Replaces the arcs of `destino` by those the input gives, in the file's
// order, repeats kept, indexed. A regular file that starts as a saved graph
// (formato_guardado.hpp), whatever its name and `formato`, is mapped and
// used in place (grafo_mapeado.hpp). `fichero` names the input in error messages
// and, with no `formato`, helps tell the format. On failure (false)
// `destino` is untouched and `error` holds the one line.
bool cargar(Fuente& fuente, std::optional<Formato> formato, std::string_view fichero, AlmacenArcos& destino,
            std::string& error, const OpcionesCarga& opciones = {});
// The file at `ruta`; a descriptor, from where it stands.
bool cargar_fichero(const std::string& ruta, std::optional<Formato> formato, AlmacenArcos& destino,
                    std::string& error, const OpcionesCarga& opciones = {});
bool cargar_descriptor(int fd, std::string_view nombre, std::optional<Formato> formato, AlmacenArcos& destino,
                       std::string& error, const OpcionesCarga& opciones = {});
// Text in memory, in the given format.
bool cargar(std::string_view texto, Formato formato, std::string_view fichero, AlmacenArcos& destino,
            std::string& error, const OpcionesCarga& opciones = {});

}  // namespace senderos
