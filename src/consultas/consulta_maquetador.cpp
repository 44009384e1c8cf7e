#include "consultas/consulta_maquetador.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>
#include <malloc.h>
#include <poll.h>
#include <stdio_ext.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace senderos {

namespace {

// How a worker ends, besides a signal.
constexpr int kBien = 0, kFalla = 2, kSinMemoria = 3;
// A crash with no room left for this much more is memory running out.
constexpr std::size_t kHolgura = std::size_t{16} << 20;
// How often the program looks after its own output while a worker runs.
constexpr int kMirarMs = 10;
// What the server tells the program after each order: the worker's wait
// status, or -1 and errno when no worker could be started.
struct Informe {
  int estado = 0;
  int error = 0;
};

// The first picture of every server: it loads the plugins and the fonts.
constexpr const char* kEnsayo = "digraph ensayo { rankdir=LR; a -> b [label=\"x\"]; a [label=\"Ensayo\"] }";

bool escribir_todo(int fd, const char* datos, std::size_t largo) {
  for (std::size_t hecho = 0; hecho < largo;) {
    const ssize_t n = pwrite(fd, datos + hecho, largo - hecho, static_cast<off_t>(hecho));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    hecho += static_cast<std::size_t>(n);
  }
  return true;
}

// The whole of a memory file, at most `tope` bytes of it.
bool leer_todo(int fd, std::string& destino, std::size_t tope = std::string::npos) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return false;
  destino.resize(std::min(static_cast<std::size_t>(st.st_size), tope));
  for (std::size_t hecho = 0; hecho < destino.size();) {
    const ssize_t n = pread(fd, destino.data() + hecho, destino.size() - hecho, static_cast<off_t>(hecho));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    hecho += static_cast<std::size_t>(n);
  }
  return true;
}

bool sin_memoria(int error) { return error == ENOMEM || error == ENOSPC || error == EFBIG; }

// What Graphviz, fontconfig, GLib and perror say when an allocation fails.
bool habla_de_memoria(std::string_view avisos) {
  for (std::string_view dicho : {"out of memory", "failed to allocate", "Cannot allocate memory"})
    if (avisos.find(dicho) != std::string_view::npos) return true;
  return false;
}

// ---- In the server and its workers ----

alignas(16) char pila_de_caidas[1 << 16];

// The libraries leave some allocations unchecked and go on with a null
// pointer; a crash that leaves no room for a few more megabytes is taken
// for that. Any other keeps its signal.
extern "C" void al_caer(int senal) {
  void* p = mmap(nullptr, kHolgura, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) _exit(kSinMemoria);
  munmap(p, kHolgura);
  signal(senal, SIG_DFL);
  raise(senal);
}

void vigilar_caidas() {
  stack_t pila{};
  pila.ss_sp = pila_de_caidas;
  pila.ss_size = sizeof pila_de_caidas;
  sigaltstack(&pila, nullptr);
  struct sigaction a {};
  a.sa_handler = al_caer;
  a.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&a.sa_mask);
  for (int s : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE, SIGTRAP}) sigaction(s, &a, nullptr);
}

// A child of `padre` that dies with it, even if it died already.
void morir_con(pid_t padre) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != padre) _exit(kFalla);
}

// Closes every descriptor from 3 up but these.
void cerrar_los_demas(std::array<int, 3> abiertos) {
  std::sort(abiertos.begin(), abiertos.end());
  unsigned desde = 3;
  for (int fd : abiertos) {
    const auto u = static_cast<unsigned>(fd);
    if (u > desde) close_range(desde, u - 1, 0);
    desde = std::max(desde, u + 1);
  }
  close_range(desde, ~0U, 0);
}

// Lays out the DOT of `dibujo`, writes the SVG over it, and ends.
[[noreturn]] void trabajar(GVC_t* gvc, int dibujo) {
  try {
    std::string dot;
    if (!leer_todo(dibujo, dot)) _exit(kFalla);
    Agraph_t* g = agmemread(dot.c_str());
    if (!g) _exit(kFalla);
    if (!gvc || gvLayout(gvc, g, "dot") != 0) _exit(kFalla);
    char* datos = nullptr;
    unsigned int largo = 0;
    if (gvRenderData(gvc, g, "svg", &datos, &largo) != 0) _exit(kFalla);
    if (ftruncate(dibujo, 0) != 0 || !escribir_todo(dibujo, datos, largo))
      _exit(sin_memoria(errno) ? kSinMemoria : kFalla);
  } catch (const std::bad_alloc&) {
    _exit(kSinMemoria);
  } catch (...) {
    _exit(kFalla);
  }
  _exit(kBien);  // nothing freed: the process goes, and its memory with it
}

// The threads the process runs, from /proc.
int hilos() {
  char b[4096];
  const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const ssize_t n = read(fd, b, sizeof b - 1);
  close(fd);
  if (n <= 0) return -1;
  b[n] = 0;
  const char* p = std::strstr(b, "\nThreads:");
  return p ? std::atoi(p + 10) : -1;
}

// Pango finishes some of its work in threads of its own after the text is
// laid out. A worker forked while one runs would find the locks it held
// (the allocator's among them) taken for ever: wait for them, a while.
void esperar_un_solo_hilo() {
  for (int i = 0; i < 10000 && hilos() > 1; ++i) usleep(1000);
}

// Graphviz goes on without a plugin it could not load, and then draws text
// with guessed sizes; fontconfig goes on without the part of its
// configuration it had no memory to read. Either is memory running out, as
// much as a failed allocation: when fontconfig said so, or when the plugin
// still does not load for want of room to map it, or loads now.
bool arranque_sin_memoria(int avisos) {
  std::string texto;
  leer_todo(avisos, texto, 1 << 16);
  if (habla_de_memoria(texto)) return true;
  constexpr std::string_view kMarca = "Could not load \"";
  for (std::size_t p = texto.find(kMarca); p != std::string::npos; p = texto.find(kMarca, p + 1)) {
    const std::size_t desde = p + kMarca.size(), hasta = texto.find('"', desde);
    if (hasta == std::string::npos) break;
    if (dlopen(texto.substr(desde, hasta - desde).c_str(), RTLD_NOW | RTLD_LOCAL)) return true;
    const char* por_que = dlerror();
    if (por_que && (std::strstr(por_que, "failed to map segment") || std::strstr(por_que, "allocate memory")))
      return true;
  }
  return false;
}

// The server: one worker per order on `canal`, until the program closes it.
// It shares the program's memory as it was at the fork, and must never run
// the program's code past this point: it ends only by _exit, so that no
// buffer of the program is written twice.
[[noreturn]] void servir(int canal, int dibujo, int avisos, pid_t programa) {
  try {
    morir_con(programa);
    __fpurge(stdout);
    const int nulo = open("/dev/null", O_RDWR);
    if (nulo < 0 || dup2(nulo, STDIN_FILENO) < 0 || dup2(nulo, STDOUT_FILENO) < 0 ||
        dup2(avisos, STDERR_FILENO) < 0)
      _exit(kFalla);
    cerrar_los_demas({canal, dibujo, avisos});
    sigset_t ninguna;
    sigemptyset(&ninguna);
    sigprocmask(SIG_SETMASK, &ninguna, nullptr);
    // Threads that pango starts would each keep an arena of 64 MB of
    // address space, in every worker too.
    mallopt(M_ARENA_MAX, 1);
    vigilar_caidas();
    GVC_t* gvc = gvContext();
    if (gvc) {
      Agraph_t* g = agmemread(kEnsayo);
      char* datos = nullptr;
      unsigned int largo = 0;
      if (g && gvLayout(gvc, g, "dot") == 0 && gvRenderData(gvc, g, "svg", &datos, &largo) == 0)
        gvFreeRenderData(datos);
      if (g) {
        gvFreeLayout(gvc, g);
        agclose(g);
      }
    }
    esperar_un_solo_hilo();
    const bool sin_letras = arranque_sin_memoria(avisos);
    const pid_t yo = getpid();
    for (;;) {
      char orden = 0;
      ssize_t n = 0;
      do n = read(canal, &orden, 1);
      while (n < 0 && errno == EINTR);
      if (n <= 0) _exit(kBien);
      // The worker's standard error from its start.
      if (ftruncate(avisos, 0) == 0) lseek(avisos, 0, SEEK_SET);
      Informe informe;
      if (sin_letras) informe = {-1, ENOMEM};
      const pid_t obrero = sin_letras ? -1 : fork();
      if (obrero == 0) {
        morir_con(yo);
        trabajar(gvc, dibujo);
      }
      if (obrero < 0 && !sin_letras) informe = {-1, errno};
      while (obrero > 0 && waitpid(obrero, &informe.estado, 0) < 0 && errno == EINTR) {
      }
      if (send(canal, &informe, sizeof informe, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof informe))
        _exit(kBien);
    }
  } catch (const std::bad_alloc&) {
    _exit(kSinMemoria);
  } catch (...) {
    _exit(kFalla);
  }
}

}  // namespace

// ---- In the program ----

Desenlace desenlace(int estado, std::string_view avisos) {
  // Graphviz's error, else the first thing it said.
  std::size_t desde = avisos.find("Error");
  if (desde == std::string_view::npos) desde = 0;
  const std::string_view linea = avisos.substr(desde, avisos.find('\n', desde) - desde);
  const bool dice_memoria = habla_de_memoria(avisos);
  // SIGKILL is what the kernel sends the largest process when memory runs
  // out; a library that said it had none may have drawn less than asked.
  if (dice_memoria || (WIFEXITED(estado) && WEXITSTATUS(estado) == kSinMemoria) ||
      (WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL))
    return {Desenlace::memoria, {}};
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == kBien) return {Desenlace::bien, {}};
  std::string motivo;
  if (WIFSIGNALED(estado)) {
    const char* nombre = sigabbrev_np(WTERMSIG(estado));
    motivo = "ha terminado por la señal " +
             (nombre ? "SIG" + std::string(nombre) : std::to_string(WTERMSIG(estado)));
  } else {
    motivo = "ha terminado con el estado " + std::to_string(WEXITSTATUS(estado));
  }
  if (!linea.empty()) motivo += " (" + std::string(linea) + ")";
  return {Desenlace::fallo, motivo};
}

Maquetador::~Maquetador() { parar(); }

void Maquetador::arrancar() {
  if (servidor_ > 0) return;
  int par[2] = {-1, -1};
  dibujo_ = memfd_create("senderos-dibujo", MFD_CLOEXEC);
  avisos_ = memfd_create("senderos-avisos", MFD_CLOEXEC);
  if (dibujo_ < 0 || avisos_ < 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0) {
    const int e = errno;
    parar();
    if (sin_memoria(e) || e == EMFILE || e == ENFILE) throw std::bad_alloc();
    throw FalloMaqueta(std::string("no se puede preparar el dibujo: ") + std::strerror(e));
  }
  const pid_t programa = getpid();
  const pid_t hijo = fork();
  if (hijo == 0) {
    close(par[0]);
    servir(par[1], dibujo_, avisos_, programa);
  }
  const int e = errno;
  close(par[1]);
  canal_ = par[0];
  if (hijo < 0) {
    parar();
    if (e == ENOMEM) throw std::bad_alloc();
    throw FalloMaqueta(std::string("no se puede crear el proceso que dibuja: ") + std::strerror(e));
  }
  servidor_ = hijo;
}

void Maquetador::parar() {
  if (servidor_ > 0) {
    kill(servidor_, SIGKILL);
    while (waitpid(servidor_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  servidor_ = -1;
  for (int* fd : {&canal_, &dibujo_, &avisos_}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

void Maquetador::servidor_caido() {
  int estado = 0;
  while (waitpid(servidor_, &estado, 0) < 0 && errno == EINTR) {
  }
  std::string avisos;
  leer_todo(avisos_, avisos, 4096);
  servidor_ = -1;
  parar();
  const Desenlace d = desenlace(estado, avisos);
  if (d.como != Desenlace::fallo) throw std::bad_alloc();
  throw FalloMaqueta("el proceso que dibuja " + d.motivo);
}

std::string Maquetador::svg(std::string_view dot, const Vigia& vigia) {
  arrancar();
  if (ftruncate(dibujo_, 0) != 0 || !escribir_todo(dibujo_, dot.data(), dot.size())) {
    if (sin_memoria(errno)) throw std::bad_alloc();
    throw FalloMaqueta(std::string("no se puede pasar el dibujo a Graphviz: ") + std::strerror(errno));
  }
  const char orden = 'd';
  if (send(canal_, &orden, 1, MSG_NOSIGNAL) != 1) servidor_caido();
  Informe informe;
  try {
    auto* p = reinterpret_cast<char*>(&informe);
    for (std::size_t hecho = 0; hecho < sizeof informe;) {
      pollfd espera{canal_, POLLIN, 0};
      const int listo = poll(&espera, 1, kMirarMs);
      if (listo == 0 || (listo < 0 && errno == EINTR)) {
        if (vigia) vigia();
        continue;
      }
      const ssize_t n = recv(canal_, p + hecho, sizeof informe - hecho, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) servidor_caido();
      hecho += static_cast<std::size_t>(n);
    }
  } catch (...) {
    // The check gave up waiting, or the server is gone: no worker is left.
    parar();
    throw;
  }
  if (informe.estado < 0) {
    if (sin_memoria(informe.error)) throw std::bad_alloc();
    throw FalloMaqueta(std::string("no se puede crear el proceso que dibuja: ") +
                       std::strerror(informe.error));
  }
  std::string avisos;
  leer_todo(avisos_, avisos, 4096);
  const Desenlace d = desenlace(informe.estado, avisos);
  if (d.como == Desenlace::memoria) throw std::bad_alloc();
  if (d.como == Desenlace::fallo) throw FalloMaqueta("Graphviz " + d.motivo);
  std::string svg;
  if (!leer_todo(dibujo_, svg)) throw FalloMaqueta(std::string("no se lee el SVG: ") + std::strerror(errno));
  return svg;
}

}  // namespace senderos
