/*
 * Carries out the two tasks that work on a binary graph without the terminal: writing one from a
 * text graph, and checking one whole. Saving opens the output first, lets the loader feed it arcs,
 * and finishes it only if the load succeeded. Checking looks at the first bytes before the file is
 * mapped. Both report a problem through decir and return the exit status, with 3 for exhausted
 * memory.
 */
#include "shell/guardar.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "graph/formato_guardado.hpp"
#include "graph/grafo_mapeado.hpp"
#include "graph/guardado.hpp"
#include "shell/carga_inicial.hpp"
#include "texto/local.hpp"

namespace senderos {

int guardar_grafo(const Ordenes& ordenes, const std::string& programa) {
  auto decir = [&](const std::string& linea) { senderos::decir(programa, linea); };
  // Saved over the file it is read from, the only text of a graph would be
  // gone, for a name typed twice.
  struct stat destino {
  }, origen{};
  // Device and inode are compared, not names, so g.txt, ./g.txt and a hard link to it all count as
  // one file. A destination that does not exist yet fails its stat and passes. This must come
  // before Guardado::empezar is given the name.
  if (ordenes.fichero && *ordenes.fichero != "-" && stat(ordenes.guardar->c_str(), &destino) == 0 &&
      stat(ordenes.fichero->c_str(), &origen) == 0 && destino.st_dev == origen.st_dev &&
      destino.st_ino == origen.st_ino) {
    decir(*ordenes.guardar + ": es el fichero que se lee; guarda el grafo con otro nombre");
    return 1;
  }
  try {
    std::string error;
    auto guardado = Guardado::empezar(*ordenes.guardar, error);
    if (!guardado) {
      decir(error);
      return 1;
    }
    AlmacenArcos arcos;
    // Any nonzero status is handed on unchanged, and terminar is then not reached.
    if (const int estado = cargar_al_empezar(ordenes, programa, arcos, guardado.get())) return estado;
    if (!guardado->terminar(arcos, error)) {
      decir(error);
      return 1;
    }
  } catch (const std::bad_alloc&) {
    decir(*ordenes.guardar + ": no queda memoria para guardar el grafo");
    return 3;
  }
  return 0;
}

int comprobar_grafo(const Ordenes& ordenes, const std::string& programa) {
  const std::string& ruta = *ordenes.fichero;
  auto decir = [&](const std::string& linea) { senderos::decir(programa, linea); };
  // Standard input is duplicated at 3 or above, so closing fd leaves descriptor 0 open.
  const int fd =
      ruta == "-" ? fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3) : open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  const std::string nombre = ruta == "-" ? "(entrada estándar)" : ruta;
  if (fd < 0) {
    decir(nombre + ": " + std::strerror(errno));
    return 1;
  }
  char comienzo[guardado::kFirma] = {};
  // pread leaves the file offset alone and fails on a pipe, which has no positions.
  const ssize_t n = pread(fd, comienzo, sizeof comienzo, 0);
  if (n < 0 || !guardado::empieza_guardado(std::string_view(comienzo, static_cast<std::size_t>(n)))) {
    // The message is built before close, which could change errno.
    decir(nombre + (n < 0 ? ": " + std::string(std::strerror(errno)) : ": no es un grafo guardado"));
    close(fd);
    return 1;
  }
  std::string error;
  try {
    const auto mapa = GrafoMapeado::abrir(fd, nombre, error);
    if (!mapa || !mapa->comprobar_todo(error)) {
      decir(error);
      return 1;
    }
    escribir_local(stdout, nombre + ": entero: " + std::to_string(mapa->num_arcos()) + " arcos, " +
                               std::to_string(mapa->num_nodos()) + " nodos\n");
  } catch (const std::bad_alloc&) {
    decir(nombre + ": no queda memoria para comprobarlo");
    return 3;
  }
  return 0;
}

}  // namespace senderos
