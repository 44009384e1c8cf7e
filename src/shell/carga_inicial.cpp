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
#include "texto/local.hpp"

namespace senderos {

namespace {

bool g_entrada_cerrada = false;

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

// The progress line: only on a terminal, only past half a second, at most
// ten times a second, and gone when the load ends.
class Progreso {
 public:
  Progreso(std::string programa, std::string fichero)
      : prefijo_(std::move(programa) + ": cargando " + std::move(fichero) + ": "),
        activo_(isatty(STDERR_FILENO) != 0),
        inicio_(std::chrono::steady_clock::now()) {}
  ~Progreso() { borrar(); }
  Progreso(const Progreso&) = delete;
  Progreso& operator=(const Progreso&) = delete;

  void operator()(std::uint64_t hecho, std::uint64_t total) {
    if (!activo_) return;
    const auto ahora = std::chrono::steady_clock::now();
    if (ahora - inicio_ < std::chrono::milliseconds(500) || ahora - ultimo_ < std::chrono::milliseconds(100))
      return;
    ultimo_ = ahora;
    // A pipe does not say how much is to come: what has come, then.
    const std::string cuanto =
        total ? std::to_string(hecho * 100 / total) + "%" : std::to_string(hecho >> 20) + " MB";
    std::string linea = "\r" + prefijo_ + cuanto;
    // A shorter line than the one before leaves nothing of it behind.
    const std::size_t largo = linea.size() - 1;
    if (largo_ > largo) linea.append(largo_ - largo, ' ');
    largo_ = std::max(largo_, largo);
    escribir(linea);
  }
  void borrar() {
    if (largo_ == 0) return;
    escribir("\r" + std::string(largo_, ' ') + "\r");
    largo_ = 0;
  }

 private:
  std::string prefijo_;
  bool activo_;
  std::chrono::steady_clock::time_point inicio_, ultimo_{};
  std::size_t largo_ = 0;  // of the line shown, 0 for none
  static void escribir(std::string_view t) {
    while (!t.empty()) {
      const ssize_t n = write(STDERR_FILENO, t.data(), t.size());
      if (n <= 0) return;  // a progress line is not worth a wait or a failure
      t.remove_prefix(static_cast<std::size_t>(n));
    }
  }
};

}  // namespace

void tomar_descriptores_estandar() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number: this one.
    if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) == fd && fd == 0) g_entrada_cerrada = true;
  }
}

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
