#include "consultas/consulta_salida.hpp"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace senderos {

namespace {

// Answers found within this time of the last write go out together.
constexpr auto kJuntas = std::chrono::milliseconds(2);
// How often a pipe is asked whether its reader is still there.
constexpr auto kMirarLector = std::chrono::milliseconds(10);

bool es_tubo(std::FILE* f) {
  struct stat st {};
  return fstat(fileno(f), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace

void morir_por_sigpipe() {
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &s, nullptr);
  std::raise(SIGPIPE);
  _exit(128 + SIGPIPE);
}

Salida::Salida(std::FILE* fichero, bool vigilar_lector)
    : fichero_(fichero), tubo_(vigilar_lector && es_tubo(fichero)) {}

void Salida::vaciar() {
  pendiente_ = false;
  vaciado_ = std::chrono::steady_clock::now();
  if (std::fflush(fichero_) == 0 && !std::ferror(fichero_)) return;
  // With SIGPIPE ignored a closed pipe comes back as EPIPE: the same end.
  if (errno == EPIPE) morir_por_sigpipe();
  throw ErrorEscritura{errno};
}

void Salida::tras_respuesta() {
  if (ferror_unlocked(fichero_)) return vaciar();
  // One that already waits goes out at the next check, and this one with
  // it: a long stream of answers reads the clock once per check, not once
  // per answer.
  if (pendiente_) return;
  pendiente_ = true;
  if (std::chrono::steady_clock::now() - vaciado_ >= kJuntas) vaciar();
}

void Salida::vigilar() {
  const auto ahora = std::chrono::steady_clock::now();
  if (pendiente_ && ahora - vaciado_ >= kJuntas) vaciar();
  if (!tubo_ || ahora - mirado_ < kMirarLector) return;
  mirado_ = ahora;
  // A pipe with no reader polls as an error for its writer.
  pollfd p{fileno(fichero_), 0, 0};
  if (poll(&p, 1, 0) == 1 && (p.revents & POLLERR)) morir_por_sigpipe();
}

void Salida::terminar() { vaciar(); }

}  // namespace senderos
