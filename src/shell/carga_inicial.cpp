#include "shell/carga_inicial.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>

#include "graph/carga.hpp"
#include "shell/linea_progreso.hpp"
#include "texto/local.hpp"

namespace senderos {

namespace {

bool g_entrada_cerrada = false, g_salida_cerrada = false;

// For the load, the signals that ask the program to end take their default
// action, whatever a caller set before: nothing of a load needs undoing, so
// the kernel ends it at once, at any stage. One that is ignored (a
// background job's SIGINT) stays ignored.
class SenalesPorDefecto {
 public:
  SenalesPorDefecto() {
    for (std::size_t i = 0; i < std::size(kSenales); ++i) {
      sigaction(kSenales[i], nullptr, &antes_[i]);
      if (antes_[i].sa_handler == SIG_IGN) continue;
      struct sigaction sa {};
      sa.sa_handler = SIG_DFL;
      sigemptyset(&sa.sa_mask);
      sigaction(kSenales[i], &sa, nullptr);
    }
  }
  ~SenalesPorDefecto() {
    for (std::size_t i = 0; i < std::size(kSenales); ++i) sigaction(kSenales[i], &antes_[i], nullptr);
  }
  SenalesPorDefecto(const SenalesPorDefecto&) = delete;
  SenalesPorDefecto& operator=(const SenalesPorDefecto&) = delete;

 private:
  static constexpr int kSenales[] = {SIGTERM, SIGINT, SIGQUIT, SIGHUP};
  struct sigaction antes_[std::size(kSenales)]{};
};

// The load's progress line: past half a second, at most ten times a
// second, how much of the file, or of a pipe how many megabytes so far.
class Progreso {
 public:
  Progreso(const std::string& programa, const std::string& fichero)
      : linea_(programa + ": cargando " + fichero + ": ", 500, 100) {}
  void operator()(std::uint64_t hecho, std::uint64_t total) {
    if (!linea_.toca()) return;
    linea_.mostrar(total ? std::to_string(hecho * 100 / total) + "%" : std::to_string(hecho >> 20) + " MB");
  }

 private:
  LineaProgreso linea_;
};

}  // namespace

void tomar_descriptores_estandar() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number: this one.
    if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd) continue;
    if (fd == 0) g_entrada_cerrada = true;
    if (fd == 1) g_salida_cerrada = true;
  }
}

bool salida_estandar_cerrada() { return g_salida_cerrada; }

int cargar_al_empezar(const Ordenes& ordenes, const std::string& programa, AlmacenArcos& destino,
                      Derrame* derrame) {
  const std::string& ruta = *ordenes.fichero;
  const bool entrada = ruta == "-";
  const std::string nombre = entrada ? "(entrada estándar)" : ruta;
  if (entrada && g_entrada_cerrada) {
    decir(programa, nombre + ": " + std::strerror(EBADF));
    return 1;
  }
  std::string error;
  bool bien = false;
  try {
    SenalesPorDefecto senales;
    Progreso progreso(programa, nombre);
    OpcionesCarga opciones;
    opciones.utf8 = locale_utf8();
    opciones.derrame = derrame;
    opciones.progreso = [&](std::uint64_t hecho, std::uint64_t total) { progreso(hecho, total); };
    std::optional<Formato> formato;
    if (ordenes.formato) formato = *ordenes.formato == "dot" ? Formato::dot : Formato::aristas;
    bien = entrada ? cargar_descriptor(STDIN_FILENO, nombre, formato, destino, error, opciones)
                   : cargar_fichero(ruta, formato, destino, error, opciones);
  } catch (const std::bad_alloc&) {
    // The graph did not fit; what was built of it is gone with the
    // loader's own store, and `destino` was not touched.
    decir(programa, nombre + ": no queda memoria para cargar el grafo");
    return 3;
  }
  if (!bien) {
    decir(programa, error);
    return 1;
  }
  return 0;
}

}  // namespace senderos
