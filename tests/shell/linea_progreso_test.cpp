// The progress line on standard error: on a terminal only, past its delay,
// at most so often, and erased without a trace.
#include "shell/linea_progreso.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace senderos {
namespace {

// A pseudo-terminal: what is written to `esclavo` is read from `maestro`.
struct Pty {
  int maestro = -1, esclavo = -1;
  Pty() {
    maestro = posix_openpt(O_RDWR | O_NOCTTY);
    if (maestro < 0 || grantpt(maestro) != 0 || unlockpt(maestro) != 0) return;
    esclavo = open(ptsname(maestro), O_RDWR | O_NOCTTY);
    fcntl(maestro, F_SETFL, fcntl(maestro, F_GETFL) | O_NONBLOCK);
  }
  ~Pty() {
    if (esclavo >= 0) close(esclavo);
    if (maestro >= 0) close(maestro);
  }
  std::string leer() const {
    std::string r;
    char buf[512];
    for (ssize_t k; (k = read(maestro, buf, sizeof buf)) > 0;) r.append(buf, static_cast<std::size_t>(k));
    return r;
  }
};

TEST(LineaProgreso, SoloEnUnTerminalPasadaLaDemoraYNoMasAMenudo) {
  Pty pty;
  if (pty.esclavo < 0) GTEST_SKIP() << "sin pseudoterminales";
  double ms = 0;
  {
    LineaProgreso l("senderos: calculando euleriano: ", 1000, 250, pty.esclavo, [&] { return ms; });
    std::string dicho;
    auto paso = [&](double t, const std::string& cuanto) {
      ms = t;
      if (l.toca()) l.mostrar(cuanto);
      dicho += pty.leer();
    };
    paso(999, "1%");
    EXPECT_EQ(dicho, "");
    paso(1000, "2%");
    EXPECT_EQ(dicho, "\rsenderos: calculando euleriano: 2%");
    paso(1249, "3%");
    EXPECT_EQ(dicho, "\rsenderos: calculando euleriano: 2%");
    paso(1250, "100%");
    paso(1600, "7 s");  // shorter: the rest of the longer line is blanked
    EXPECT_EQ(dicho,
              "\rsenderos: calculando euleriano: 2%"
              "\rsenderos: calculando euleriano: 100%"
              "\rsenderos: calculando euleriano: 7 s ");
    l.borrar();
    EXPECT_EQ(pty.leer(), "\r" + std::string(36, ' ') + "\r");
    l.borrar();  // nothing shows: nothing to erase
    // After a restart, the delay again.
    l.reiniciar();
    dicho.clear();
    paso(2599, "1%");
    EXPECT_EQ(dicho, "");
    paso(2600, "2%");
    EXPECT_EQ(dicho, "\rsenderos: calculando euleriano: 2%");
  }
  // Gone when it ends.
  EXPECT_EQ(pty.leer(), "\r" + std::string(34, ' ') + "\r");
  // Gone when it ends.
  {
    ms = 0;
    LineaProgreso l("x: ", 10, 10, pty.esclavo, [&] { return ms; });
    ms = 20;
    ASSERT_TRUE(l.toca());
    l.mostrar("5%");
  }
  EXPECT_EQ(pty.leer(), "\rx: 5%\r     \r");
}

TEST(LineaProgreso, FueraDeUnTerminalNada) {
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  double ms = 0;
  {
    LineaProgreso l("x: ", 0, 0, tubo[1], [&] { return ms; });
    for (ms = 0; ms < 5000; ms += 100) {
      EXPECT_FALSE(l.toca());
      l.mostrar("5%");  // even when asked outright: the line is not drawn
    }
  }
  close(tubo[1]);
  char c;
  EXPECT_EQ(read(tubo[0], &c, 1), 0);
  close(tubo[0]);
}

TEST(LineaProgreso, CuantoVa) {
  EXPECT_EQ(cuanto_va({35, 100}, 0), "35%");
  EXPECT_EQ(cuanto_va({2, 3}, 0), "66%");
  EXPECT_EQ(cuanto_va({0, 7}, 0), "0%");
  EXPECT_EQ(cuanto_va({9, 7}, 0), "100%");
  EXPECT_EQ(cuanto_va({}, 61999), "61 s");
  EXPECT_EQ(cuanto_va({}, 0), "0 s");
}

}  // namespace
}  // namespace senderos
