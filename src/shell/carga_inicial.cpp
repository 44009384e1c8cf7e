#include "shell/carga_inicial.hpp"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <new>
#include <string_view>

#include "graph/carga.hpp"

namespace senderos {

namespace {

constexpr int kSenales[] = {SIGTERM, SIGINT, SIGQUIT, SIGHUP};
volatile std::sig_atomic_t g_senal_carga = 0;

void al_recibir(int senal) { g_senal_carga = senal; }

struct Interrumpida {};

// While the load runs, the signals only say so; without SA_RESTART a read
// waiting on a pipe returns at once to be told.
class SenalesDeCarga {
 public:
  SenalesDeCarga() {
    struct sigaction sa {};
    sa.sa_handler = al_recibir;
    sigemptyset(&sa.sa_mask);
    for (std::size_t i = 0; i < std::size(kSenales); ++i) sigaction(kSenales[i], &sa, &antes_[i]);
  }
  ~SenalesDeCarga() {
    for (std::size_t i = 0; i < std::size(kSenales); ++i) sigaction(kSenales[i], &antes_[i], nullptr);
  }
  SenalesDeCarga(const SenalesDeCarga&) = delete;
  SenalesDeCarga& operator=(const SenalesDeCarga&) = delete;

 private:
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
    const unsigned por_ciento = total ? static_cast<unsigned>(hecho * 100 / total) : 0;
    const std::string linea = "\r" + prefijo_ + std::to_string(por_ciento) + "%";
    largo_ = linea.size() - 1;
    std::fputs(linea.c_str(), stderr);
    std::fflush(stderr);
  }
  void borrar() {
    if (largo_ == 0) return;
    std::fprintf(stderr, "\r%*s\r", static_cast<int>(largo_), "");
    std::fflush(stderr);
    largo_ = 0;
  }

 private:
  std::string prefijo_;
  bool activo_;
  std::chrono::steady_clock::time_point inicio_, ultimo_{};
  std::size_t largo_ = 0;  // of the line shown, 0 for none
};

}  // namespace

int cargar_al_empezar(const Ordenes& ordenes, const std::string& programa, AlmacenArcos& destino) {
  const std::string& ruta = *ordenes.fichero;
  const bool entrada = ruta == "-";
  const std::string nombre = entrada ? "(entrada estandar)" : ruta;
  std::string error;
  bool bien = false, sin_memoria = false;
  {
    SenalesDeCarga senales;
    Progreso progreso(programa, nombre);
    auto vigia = [] {
      if (g_senal_carga) throw Interrumpida{};
    };
    try {
      Contenido contenido;
      bien = entrada ? leer_descriptor(STDIN_FILENO, nombre, contenido, error, vigia)
                     : leer_fichero(ruta, contenido, error, vigia);
      if (bien) {
        const Formato formato = ordenes.formato
                                    ? (*ordenes.formato == "dot" ? Formato::dot : Formato::aristas)
                                    : detectar_formato(ruta, contenido.texto());
        OpcionesCarga opciones;
        opciones.utf8 = locale_utf8();
        opciones.progreso = [&](std::uint64_t hecho, std::uint64_t total) { progreso(hecho, total); };
        opciones.vigia = vigia;
        bien = cargar(contenido.texto(), formato, nombre, destino, error, opciones);
      }
    } catch (const Interrumpida&) {
    } catch (const std::bad_alloc&) {
      // The graph did not fit; what was built of it is gone with the
      // loader's own store, and `destino` was not touched.
      sin_memoria = true;
    }
  }
  if (const int senal = g_senal_carga) {
    // Ended by the signal itself, as when it comes during a query.
    std::signal(senal, SIG_DFL);
    std::raise(senal);
    _exit(128 + senal);
  }
  if (sin_memoria) {
    std::fprintf(stderr, "%s: %s: no queda memoria para cargar el grafo\n", programa.c_str(), nombre.c_str());
    return 3;
  }
  if (!bien) {
    std::fprintf(stderr, "%s: %s\n", programa.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace senderos
