// Loading a graph from a file or a pipe, before the first turn: the bytes,
// which format they are in, and the arcs they give. The command line calls,
// in this order:
//
//   Contenido c;
//   if (!leer_fichero(ruta, c, error)) ...            // or leer_descriptor(0, ...)
//   Formato f = detectar_formato(ruta, c.texto());   // unless the user chose one
//   if (!cargar(c.texto(), f, ruta, arcos, error, opciones)) ...
//
// Every error is one line, "FICHERO:LINEA: what is wrong" (or "FICHERO: ..."
// where there is no line), in Spanish without accents, for the caller to
// print after "senderos: ". A failed load leaves the store as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "graph/almacen_arcos.hpp"

namespace senderos {

enum class Formato { aristas, dot };

struct OpcionesCarga {
  // The locale's character set is UTF-8; otherwise bytes are decoded with
  // mbrtowc in the current LC_CTYPE and stored as UTF-8.
  bool utf8 = true;
  // Called now and then (about every megabyte) with the bytes read so far
  // and the total.
  std::function<void(std::uint64_t hecho, std::uint64_t total)> progreso;
  // Called about every 65536 lines (or megabyte); whatever it throws
  // abandons the load and reaches the caller, with the store untouched.
  std::function<void()> vigia;
};

// Whether LC_CTYPE (as set by setlocale) is UTF-8.
bool locale_utf8();

// The bytes of a file or of a descriptor read to its end. A regular file is
// mapped, anything else (a pipe, a terminal) read in large blocks.
class Contenido {
 public:
  Contenido() = default;
  Contenido(Contenido&& o) noexcept;
  Contenido& operator=(Contenido&& o) noexcept;
  ~Contenido();
  std::string_view texto() const { return mapa_ ? std::string_view(mapa_, tam_) : std::string_view(copia_); }

 private:
  friend bool leer_descriptor(int, std::string_view, Contenido&, std::string&, const std::function<void()>&);
  void soltar() noexcept;
  const char* mapa_ = nullptr;
  std::size_t tam_ = 0;
  std::string copia_;
};

// On failure `error` is "NOMBRE: the system's message" (a missing file, a
// directory, a read error). `vigia` as in OpcionesCarga, also called when a
// signal interrupts a read.
bool leer_fichero(const std::string& ruta, Contenido& contenido, std::string& error,
                  const std::function<void()>& vigia = {});
bool leer_descriptor(int fd, std::string_view nombre, Contenido& contenido, std::string& error,
                     const std::function<void()>& vigia = {});

// DOT for a name ending in .dot or .gv, or text whose first word (after a
// byte order mark, blanks and comments) is digraph or strict; else an edge
// list.
Formato detectar_formato(std::string_view nombre, std::string_view contenido);

// Replaces the arcs of `destino` by those of `texto`, in the file's order,
// repeats kept, indexed. `fichero` names the text in error messages. On
// failure (false) `destino` is untouched and `error` holds the one line.
bool cargar(std::string_view texto, Formato formato, std::string_view fichero, AlmacenArcos& destino,
            std::string& error, const OpcionesCarga& opciones = {});

}  // namespace senderos
