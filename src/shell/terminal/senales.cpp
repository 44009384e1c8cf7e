#include "shell/terminal/senales.hpp"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace senderos {

namespace {

volatile sig_atomic_t g_senal = 0;      // SIGTERM, SIGINT, SIGQUIT, SIGHUP
volatile sig_atomic_t g_atendida = 0;   // the program has seen g_senal and ends by itself
volatile sig_atomic_t g_redibujar = 0;  // SIGWINCH or SIGCONT
volatile sig_atomic_t g_suspender = 0;  // SIGTSTP
int g_tuberia[2] = {-1, -1};

// Should a computation not check in time, the handler of a timer started by
// the signal undoes the terminal's modes with what a signal handler may call
// (write, tcsetattr) and ends the program by the signal: it never runs on.
constexpr long kPlazoNs = 50'000'000;
char g_restaurar[512];  // the sequences that leave the program's modes
std::size_t g_restaurar_n = 0;
termios g_modos{};  // the terminal's modes before the program
bool g_hay_modos = false;
int g_entrada = STDIN_FILENO;  // where keys come from
timer_t g_reloj{};
bool g_hay_reloj = false;

void al_recibir_senal(int senal) {
  const int guardado = errno;
  if (senal == SIGWINCH || senal == SIGCONT) {
    g_redibujar = 1;
  } else if (senal == SIGTSTP) {
    g_suspender = 1;
  } else if (!g_senal) {
    g_senal = senal;
    if (g_hay_reloj) {
      itimerspec t{};
      t.it_value.tv_nsec = kPlazoNs;
      timer_settime(g_reloj, 0, &t, nullptr);
    }
  }
  if (g_tuberia[1] >= 0) {
    char c = 1;
    [[maybe_unused]] auto r = write(g_tuberia[1], &c, 1);
  }
  errno = guardado;
}

void restaurar() {
  [[maybe_unused]] auto r = write(STDOUT_FILENO, g_restaurar, g_restaurar_n);
  if (g_hay_modos) tcsetattr(g_entrada, TCSANOW, &g_modos);
}

void a_destiempo(int) {
  const int senal = g_senal;
  if (g_atendida || !senal) return;
  restaurar();
  signal(senal, SIG_DFL);
  raise(senal);
  _exit(128 + senal);
}

}  // namespace

void instalar_senales(const char* restaurar, std::size_t n, int entrada, const termios* modos) {
  g_restaurar_n = std::min(n, sizeof g_restaurar);
  std::memcpy(g_restaurar, restaurar, g_restaurar_n);
  g_entrada = entrada;
  g_hay_modos = modos != nullptr;
  if (modos) g_modos = *modos;
  if (pipe(g_tuberia) == 0) {
    for (int fd : g_tuberia) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    for (int fd : g_tuberia) fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  struct sigaction sa {};
  sa.sa_handler = al_recibir_senal;
  sigemptyset(&sa.sa_mask);
  for (int s : {SIGTERM, SIGINT, SIGQUIT, SIGHUP, SIGWINCH, SIGCONT, SIGTSTP}) sigaction(s, &sa, nullptr);
  sa.sa_handler = a_destiempo;
  sigaction(SIGALRM, &sa, nullptr);
  sigevent ev{};
  ev.sigev_notify = SIGEV_SIGNAL;
  ev.sigev_signo = SIGALRM;
  g_hay_reloj = timer_create(CLOCK_MONOTONIC, &ev, &g_reloj) == 0;
  // A terminal that went away must not kill the program before it restores
  // what it can.
  signal(SIGPIPE, SIG_IGN);
}

void restaurar_terminal_ya() { restaurar(); }

int senal_recibida() { return g_senal; }

void senal_atendida_ya() { g_atendida = 1; }

bool tomar_suspension() {
  if (!g_suspender) return false;
  g_suspender = 0;
  return true;
}

bool tomar_redibujo() {
  if (!g_redibujar) return false;
  g_redibujar = 0;
  return true;
}

void pedir_redibujo() { g_redibujar = 1; }

int tuberia_senales() { return g_tuberia[0]; }

}  // namespace senderos
