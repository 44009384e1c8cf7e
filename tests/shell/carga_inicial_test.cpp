#include "shell/carga_inicial.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace senderos {
namespace {

void solo_anotar(int) {}

// A load waiting on a pipe that never ends is ended by SIGTERM, by that very
// signal, even when the caller had given the signal a handler of its own;
// the handler is back after a load.
TEST(CargaInicial, UnaSenalTerminaLaCargaPorSiMisma) {
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  const pid_t hijo = fork();
  if (hijo == 0) {
    close(tubo[1]);
    dup2(tubo[0], STDIN_FILENO);
    std::signal(SIGTERM, solo_anotar);
    Ordenes o;
    o.fichero = "-";
    AlmacenArcos a;
    cargar_al_empezar(o, "senderos", a);
    _exit(0);
  }
  close(tubo[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kill(hijo, SIGTERM);
  int estado = 0;
  pid_t hecho = 0;
  for (int i = 0; i < 400 && hecho == 0; ++i) {  // 2 s at most
    hecho = waitpid(hijo, &estado, WNOHANG);
    if (hecho == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (hecho == 0) {
    kill(hijo, SIGKILL);
    waitpid(hijo, &estado, 0);
    FAIL() << "la carga sigue tras SIGTERM";
  }
  close(tubo[1]);
  ASSERT_TRUE(WIFSIGNALED(estado)) << "estado " << WEXITSTATUS(estado);
  EXPECT_EQ(WTERMSIG(estado), SIGTERM);

  // And the caller's handler is its own again.
  std::signal(SIGTERM, solo_anotar);
  Ordenes o;
  o.fichero = "/dev/null";
  AlmacenArcos a;
  EXPECT_EQ(cargar_al_empezar(o, "senderos", a), 0);
  struct sigaction ahora {};
  sigaction(SIGTERM, nullptr, &ahora);
  EXPECT_EQ(ahora.sa_handler, &solo_anotar);
  std::signal(SIGTERM, SIG_DFL);
}

}  // namespace
}  // namespace senderos
