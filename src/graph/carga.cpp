/*
 * Loads a graph into an arc store from a path, an open descriptor, a source or a text in memory. A
 * path is opened and handed on as a descriptor; a descriptor at the start of a regular saved graph
 * is mapped, and other input is streamed through a Lectura to the DOT or the arc-list loader.
 * Failures to open, read or stay within the limits come back as false with a message in `error`.
 */
#include "graph/carga.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "graph/cargar_aristas.hpp"
#include "graph/cargar_dot.hpp"
#include "graph/formato_guardado.hpp"
#include "graph/grafo_mapeado.hpp"
#include "graph/lectura.hpp"

namespace senderos {

// Answers for the locale set with setlocale; until that call a program runs in the "C" locale.
bool locale_utf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

namespace {

// ASCII letters without regard to case, as DOT takes its keywords.
bool igual_sin_mayusculas(std::string_view a, std::string_view b) {
  auto minuscula = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return minuscula(x) == minuscula(y); });
}

}  // namespace

// The suffix wins over the contents: "a.GV" is DOT whatever it holds, while "a.txt" is DOT only if
// its first word is digraph or strict, in any case.
Formato detectar_formato(std::string_view nombre, std::string_view contenido) {
  for (std::string_view sufijo : {".dot", ".gv"})
    if (nombre.size() >= sufijo.size() &&
        igual_sin_mayusculas(nombre.substr(nombre.size() - sufijo.size()), sufijo))
      return Formato::dot;
  const std::string_view w = primera_palabra(contenido).palabra;
  return igual_sin_mayusculas(w, "digraph") || igual_sin_mayusculas(w, "strict") ? Formato::dot
                                                                                 : Formato::aristas;
}

bool cargar(Fuente& fuente, std::optional<Formato> formato, std::string_view fichero, AlmacenArcos& destino,
            std::string& error, const OpcionesCarga& opciones) {
  try {
    Lectura lectura(fuente, opciones.bloque, opciones.progreso);
    // Checked even when the caller names a format, so a saved graph's bytes never reach a text
    // loader.
    if (guardado::empieza_guardado(lectura.comienzo())) {
      error = std::string(fichero) + ": un grafo guardado se lee de un fichero, no de una tubería";
      return false;
    }
    const Formato f = formato ? *formato : detectar_formato(fichero, lectura.comienzo());
    return f == Formato::dot ? cargar_dot(lectura, fichero, destino, error, opciones)
                             : cargar_aristas(lectura, fichero, destino, error, opciones);
  } catch (const ErrorDeLectura& e) {
    error = e.mensaje;
  } catch (const GrafoDemasiadoGrande& e) {
    error = std::string(fichero) + ": el grafo tiene más de " + std::to_string(e.limite()) + " " + e.que();
  }
  return false;
}

namespace {

// A regular file read from its start that begins as a saved graph: mapped
// into `destino`. False when it is not one.
bool abrir_si_guardado(int fd, std::string_view nombre, AlmacenArcos& destino, std::string& error,
                       bool& abierto) {
  // Tells the two false results apart: left false, the caller goes on to read text; set true, the
  // saved graph failed to open and `error` says why.
  abierto = false;
  struct stat st {};
  // lseek fails on a pipe, and a descriptor already read from is past 0.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || lseek(fd, 0, SEEK_CUR) != 0) return false;
  char comienzo[guardado::kFirma];
  // pread leaves the offset at 0, so a text file is still read whole afterwards; a file shorter
  // than the signature also ends here.
  if (pread(fd, comienzo, sizeof comienzo, 0) != static_cast<ssize_t>(sizeof comienzo) ||
      !guardado::empieza_guardado(std::string_view(comienzo, sizeof comienzo)))
    return false;
  abierto = true;
  // The mapping gets a descriptor of its own because cargar_fichero closes its one on return; from
  // 3 up, it cannot take a free standard stream's number.
  const int propio = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (propio < 0) {
    error = std::string(nombre) + ": " + std::strerror(errno);
    return false;
  }
  auto mapa = GrafoMapeado::abrir(propio, std::string(nombre), error);
  if (!mapa) return false;
  destino.usar_mapa(std::move(mapa));
  return true;
}

}  // namespace

bool cargar_descriptor(int fd, std::string_view nombre, std::optional<Formato> formato, AlmacenArcos& destino,
                       std::string& error, const OpcionesCarga& opciones) {
  bool guardado = false;
  const bool bien = abrir_si_guardado(fd, nombre, destino, error, guardado);
  if (guardado) return bien;
  FuenteDescriptor fuente(fd, std::string(nombre), opciones.vigia);
  return fuente.preparar(error) && cargar(fuente, formato, nombre, destino, error, opciones);
}

bool cargar_fichero(const std::string& ruta, std::optional<Formato> formato, AlmacenArcos& destino,
                    std::string& error, const OpcionesCarga& opciones) {
  const int fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = ruta + ": " + std::strerror(errno);
    return false;
  }
  // Closes on every way out, exceptions that cargar does not catch included.
  struct Cierre {
    int fd;
    ~Cierre() { close(fd); }
  } cierre{fd};
  return cargar_descriptor(fd, ruta, formato, destino, error, opciones);
}

bool cargar(std::string_view texto, Formato formato, std::string_view fichero, AlmacenArcos& destino,
            std::string& error, const OpcionesCarga& opciones) {
  FuenteTexto fuente(texto);
  return cargar(fuente, formato, fichero, destino, error, opciones);
}

}  // namespace senderos
