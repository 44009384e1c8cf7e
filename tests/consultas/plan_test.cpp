// The file of --consultas as the plan reads it: its limits, its memory, a
// byte order mark, and what its headers echo.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "apoyo.hpp"
#include "consultas/preguntar.hpp"
#include "graph/lectura.hpp"
#include "locale_latino.hpp"
#include "pico.hpp"

namespace senderos {
namespace {

using namespace prueba;

// `inicio`, then `patron` for ever: a file that never ends.
class SinFin final : public Fuente {
 public:
  SinFin(std::string inicio, std::string patron) : inicio_(std::move(inicio)), patron_(std::move(patron)) {}
  std::size_t leer(char* destino, std::size_t n) override {
    for (std::size_t i = 0; i < n; ++i, ++dado_)
      destino[i] =
          dado_ < inicio_.size() ? inicio_[dado_] : patron_[(dado_ - inicio_.size()) % patron_.size()];
    return n;
  }
  std::uint64_t dado() const { return dado_; }

 private:
  std::string inicio_, patron_;
  std::uint64_t dado_ = 0;
};

// A line longer than any query is its line's error as soon as it is that
// long: /dev/zero was read for ever, with memory growing.
TEST(ConsultaPlan, UnaLineaSinFinEsUnErrorEnSeguida) {
  const std::string larga = "la línea tiene más de 65536 bytes, más que cualquier consulta";
  const std::vector<std::tuple<std::string, std::string, std::string>> casos = {
      {"", std::string(1, '\0'), "q:1: " + larga},
      {"nodos\n# una\n", "x", "q:3: " + larga},
      {"existe\ta\t", "b", "q:1: " + larga},
      {"nodos\r\n\n", "\t", "q:3: " + larga},
  };
  for (const auto& [inicio, patron, error] : casos) {
    SinFin f(inicio, patron);
    Peticiones p;
    std::string e;
    EXPECT_FALSE(leer_consultas(f, "q", p, e));
    EXPECT_EQ(e, error);
    EXPECT_LE(f.dado(), kMaxLineaConsulta + (std::uint64_t{2} << 16)) << e;
  }
  // One just short enough is read, and judged by what it says.
  const std::string justa = "existe\ta\t" + std::string(kMaxLineaConsulta - 9, 'b');
  const std::string dos = justa + "\n" + justa;
  FuenteTexto f(dos);
  Peticiones p;
  std::string e;
  EXPECT_TRUE(leer_consultas(f, "q", p, e)) << e;
  EXPECT_EQ(p.size(), 2U);
}

// The plan keeps each query in about the bytes of its line, whatever their
// number and size, and gives each back as it was.
TEST(ConsultaPlan, LasPeticionesSeGuardanComoSeDieron) {
  std::vector<Peticion> dadas;
  std::mt19937 azar(7);
  auto hasta = [&](unsigned n) { return static_cast<std::size_t>(azar() % n); };
  const std::uint64_t lineas[] = {0, 1, 127, 128, 16383, 16384, 2097152, std::uint64_t{1} << 40};
  for (int i = 0; i < 300; ++i) {
    Peticion p;
    p.consulta = &consultas()[static_cast<std::size_t>(i) % consultas().size()];
    p.linea = lineas[static_cast<std::size_t>(i) % std::size(lineas)] + static_cast<std::uint64_t>(i);
    for (std::size_t k = 0; k < p.consulta->argumentos.size(); ++k) {
      const std::size_t largo[] = {0, 1, 127, 128, 300, 70000};
      std::string a(largo[hasta(6)], 'a');
      for (char& c : a) c = static_cast<char>(hasta(256));
      p.argumentos.push_back(a);
    }
    dadas.push_back(p);
  }
  Peticiones guardadas;
  for (const Peticion& p : dadas) guardadas.push_back(p);
  ASSERT_EQ(guardadas.size(), dadas.size());
  std::size_t i = 0;
  for (const Peticion& p : guardadas) {
    EXPECT_EQ(p.consulta, dadas[i].consulta) << i;
    EXPECT_EQ(p.linea, dadas[i].linea) << i;
    EXPECT_EQ(p.argumentos, dadas[i].argumentos) << i;
    ++i;
  }
  EXPECT_EQ(i, dadas.size());
  for (std::size_t k :
       {std::size_t{0}, std::size_t{63}, std::size_t{64}, std::size_t{200}, dadas.size() - 1}) {
    EXPECT_EQ(guardadas[k].linea, dadas[k].linea) << k;
    EXPECT_EQ(guardadas[k].argumentos, dadas[k].argumentos) << k;
  }
}

// The resident memory that planning a file of `lineas` copies of `linea`
// adds, measured in a child process of its own; -1 if it failed.
long pico_de_planear(const std::string& linea, int lineas) {
  std::string texto;
  for (int i = 0; i < lineas; ++i) texto += linea;
  Fichero f(texto);
  texto = {};
  return prueba::pico_de([&] {
    FalloPlan fallo;
    const auto plan = planear(analizar_ordenes({"--consultas=" + f.ruta(), "g"}, true), fallo);
    if (!plan || plan->peticiones.size() != static_cast<std::size_t>(lineas)) _exit(1);
  });
}

// 2.5 million lines "existe a b" (27.5 MB) held 359 MB before the first
// answer: a plan is about as large as its file.
TEST(ConsultaPlan, UnPlanOcupaLoQueSusLineas) {
  const std::string linea = "existe\tnodo_de_origen\tnodo_de_destino\n";
  const int lineas = 500000;
  const long kb = pico_de_planear(linea, lineas);
  ASSERT_GE(kb, 0);
  const long fichero = static_cast<long>(linea.size()) * lineas / 1024;
  EXPECT_LT(kb, fichero + 8 * 1024) << "el fichero tiene " << fichero << " KB";
}

// A byte order mark at the start of the file is not part of its first
// line; anywhere else it is what it is.
TEST_F(EnUtf8, LaMarcaDeOrdenAlPrincipioSeSalta) {
  const AlmacenArcos a = almacen({{U"a", U"b"}});
  Fichero con_marca("\xEF\xBB\xBFnodos\nexiste\ta\tb\n");
  Hecho h = preguntar(a, {"--consultas=" + con_marca.ruta()});
  EXPECT_EQ(h.salida, "==> línea 1: nodos <==\na\nb\n==> línea 2: existe a b <==\nsi\n");
  Fichero en_medio("nodos\n\xEF\xBB\xBFnodos\n");
  FalloPlan fallo;
  EXPECT_FALSE(planear(analizar_ordenes({"--consultas=" + en_medio.ruta(), "g"}, true), fallo));
  EXPECT_TRUE(fallo.mensaje.starts_with(en_medio.ruta() + ":2: consulta desconocida: \xEF\xBB\xBFnodos ("))
      << fallo.mensaje;
}

// What a line of --consultas echoes in its header cannot drive the terminal
// that shows it: control characters (an escape sequence's ESC, C1's CSI)
// and bytes that are not characters are shown as \xNN.
TEST_F(EnUtf8, LaCabeceraNoEcoaOrdenesDeTerminal) {
  const AlmacenArcos a = almacen({{U"a", U"b"}});
  Fichero f(
      "camino\t\x1b[2J\x1b]0;titulo\x07\ta\xC2\x9B"
      "31m\xFF\xC3\r\nexiste\tJos\xC3\xA9\t\xE6\x97\xA5\n");
  Hecho h = preguntar(a, {"--consultas=" + f.ruta()});
  EXPECT_EQ(h.salida,
            "==> línea 1: camino \\x1b[2J\\x1b]0;titulo\\x07 a\\xc2\\x9b31m\\xff\\xc3 <==\n"
            "==> línea 2: existe Jos\xC3\xA9 \xE6\x97\xA5 <==\nno\n");
}

// In a Latin-1 locale the arguments are Latin-1: é is a character, and
// 0x85 (C1's NEL there) a control.
TEST_F(LocaleLatino, LaCabeceraEnElJuegoDelLocale) {
  const AlmacenArcos a = almacen({{U"a", U"b"}});
  Fichero f("existe\tJos\xE9\t\x85x\x1b\n");
  Hecho h = preguntar(a, {"--consultas=" + f.ruta()});
  EXPECT_NE(h.salida.find(": existe Jos\xE9 \\x85x\\x1b <==\n"), std::string::npos) << h.salida;
}

}  // namespace
}  // namespace senderos
