#include "graph/lectura.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "graph/carga.hpp"
#include "pico.hpp"
#include "sanitizador.hpp"

namespace senderos {
namespace {

// A file of its own for each test, gone at the end.
class Fichero : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("senderos-lectura-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    ruta_ = (dir_ / "g.txt").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void escribir(const std::string& texto) { std::ofstream(ruta_, std::ios::binary) << texto; }
  std::filesystem::path dir_;
  std::string ruta_;
};

// A file that changes while it is read (the watcher runs between blocks)
// is refused, whichever way it changed; one that does not, loads.
TEST_F(Fichero, UnFicheroQueCambiaNoDaUnGrafo) {
  std::string texto, dot = "digraph {\n";
  for (int i = 0; i < 200; ++i) {
    texto += "n" + std::to_string(i) + " n" + std::to_string(i + 1) + "\n";
    dot += "n" + std::to_string(i) + " -> n" + std::to_string(i + 1) + "\n";
  }
  dot += "}\n";
  const std::vector<std::pair<std::string, std::function<void(int)>>> cambios = {
      {"encoge", [](int fd) { ASSERT_EQ(ftruncate(fd, 100), 0); }},
      {"vaciado", [](int fd) { ASSERT_EQ(ftruncate(fd, 0), 0); }},
      {"crece", [](int fd) { ASSERT_EQ(write(fd, "x y\n", 4), 4); }},
      {"reescrito",
       [](int fd) {
         ASSERT_EQ(pwrite(fd, "zz", 2, 0), 2);
         const timespec antes[2] = {{0, UTIME_OMIT}, {1000000000, 0}};  // another time, whatever the clock
         ASSERT_EQ(futimens(fd, antes), 0);
       }},
      {"igual", [](int) {}},
  };
  for (Formato formato : {Formato::aristas, Formato::dot}) {
    const std::string& contenido = formato == Formato::dot ? dot : texto;
    for (const auto& caso : cambios) {
      const std::string& nombre = caso.first;
      const std::function<void(int)>& cambio = caso.second;  // captured below: not a binding
      escribir(contenido);
      const int otro = open(ruta_.c_str(), O_WRONLY | O_APPEND);
      ASSERT_GE(otro, 0);
      int vueltas = 0;
      OpcionesCarga o;
      o.bloque = 256;
      o.vigia = [&] {
        if (++vueltas == 1) cambio(otro);
      };
      AlmacenArcos a;
      std::string error;
      const bool bien = cargar_fichero(ruta_, formato, a, error, o);
      close(otro);
      if (nombre == "igual") {
        EXPECT_TRUE(bien) << error;
        EXPECT_EQ(a.num_arcos(), 200U);
      } else {
        EXPECT_FALSE(bien) << nombre;
        EXPECT_EQ(error, ruta_ + ": el fichero cambió mientras se leía") << nombre;
        EXPECT_EQ(a.num_arcos(), 0U);
      }
    }
  }
}

// Standard input is read from where it stands, as a shell that read a line
// of it leaves it; the size to compare with is what was still to come.
TEST_F(Fichero, DesdeDondeEsteElDescriptor) {
  escribir("x y\na b\n");
  const int fd = open(ruta_.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(lseek(fd, 4, SEEK_SET), 4);
  AlmacenArcos a;
  std::string error;
  ASSERT_TRUE(cargar_descriptor(fd, "(entrada estándar)", std::nullopt, a, error)) << error;
  close(fd);
  ASSERT_EQ(a.num_arcos(), 1U);
  EXPECT_EQ(a.texto(0), "a");
}

// Bytes made as they are asked for, with no end of their own but `total`:
// what the loader took of them is counted.
class Generador final : public Fuente {
 public:
  Generador(const std::string& patron, std::uint64_t total, std::string final = "", std::string inicio = "")
      : inicio_(std::move(inicio)), final_(std::move(final)), total_(total / patron.size() * patron.size()) {
    while (molde_.size() < (1 << 16)) molde_ += patron;
    paso_ = molde_.size() / patron.size() * patron.size() - patron.size();
  }
  std::size_t leer(char* destino, std::size_t n) override {
    if (dado_inicio_ < inicio_.size()) {  // first what comes before the pattern
      const std::size_t k = std::min(n, inicio_.size() - dado_inicio_);
      std::memcpy(destino, inicio_.data() + dado_inicio_, k);
      dado_inicio_ += k;
      return k;
    }
    if (dado_ >= total_) {  // then the end
      const std::size_t k = std::min<std::size_t>(n, final_.size() - (dado_ - total_));
      std::memcpy(destino, final_.data() + (dado_ - total_), k);
      dado_ += k;
      return k;
    }
    const std::size_t desde = static_cast<std::size_t>(dado_ % paso_);
    const std::size_t k = std::min<std::uint64_t>({n, molde_.size() - desde, total_ - dado_});
    std::memcpy(destino, molde_.data() + desde, k);
    dado_ += k;
    return k;
  }
  std::uint64_t dado() const { return dado_; }
  // As a file says its size.
  std::uint64_t total() const override { return inicio_.size() + total_ + final_.size(); }

 private:
  std::string inicio_, molde_, final_;  // the pattern, repeated
  std::size_t dado_inicio_ = 0;
  std::size_t paso_;  // where the mould repeats itself
  std::uint64_t total_, dado_ = 0;
};

// A name is refused as soon as it cannot be one, a bad byte as soon as it
// comes: the rest of a line of a gigabyte is not read.
TEST(Lectura, UnaLineaEnormeSeRechazaEnSeguida) {
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"a", "g:1: el primer nombre tiene más de 127 caracteres"},
      {"\xC3\xB1", "g:1: el primer nombre tiene más de 127 caracteres"},
      {std::string(1, '\0') + "a", "g:1: byte nulo en la columna 1"},
  };
  for (const auto& [patron, mensaje] : casos) {
    Generador g(patron, std::uint64_t{1} << 30);
    AlmacenArcos a;
    std::string error;
    EXPECT_FALSE(cargar(g, Formato::aristas, "g", a, error));
    EXPECT_EQ(error, mensaje);
    EXPECT_LE(g.dado(), 2U << 20);
  }
}

using prueba::kConAsan;

using prueba::pico_de;

// Memory follows the arcs: lines without any, and a line too long to hold,
// cost what the read blocks cost, whatever their size.
struct CasoSinArcos {
  std::string patron;
  std::uint64_t total;
  std::string final;
  std::size_t arcos;
  std::string inicio = "";
};

std::vector<CasoSinArcos> casos_sin_arcos() {
  std::string denso;  // a first block of arcs between two names
  while (denso.size() < (1 << 20)) denso += "a b\n";
  return {
      {"\n", 16 << 20, "", 0},
      {"# comentario\n", 16 << 20, "a b", 1},
      {" ", 16 << 20, "a b\n", 1},    // one line of blanks before its names
      {"a b 7 ", 16 << 20, "\n", 1},  // one line with an endless third field
      // The room reserved from a first block of arcs is no memory while
      // the rest of the file brings none.
      {"# " + std::string(1000, 'x') + "\n", 32 << 20, "", denso.size() / 4, denso},
  };
}

// The peak of a load of `total` bytes of the case's pattern on `hilos`
// threads, in KiB.
long pico_sin_arcos(const CasoSinArcos& c, unsigned hilos, std::uint64_t total) {
  return pico_de([&] {
    Generador g(c.patron, total, c.final, c.inicio);
    AlmacenArcos a;
    OpcionesCarga o;
    o.hilos = hilos;
    std::string error;
    if (!cargar(g, Formato::aristas, "g", a, error, o) || a.num_arcos() != c.arcos) {
      std::fprintf(stderr, "%s (%zu arcos)\n", error.c_str(), a.num_arcos());
      _exit(2);
    }
  });
}

TEST(Lectura, LoQueNoSonArcosNoOcupaMemoria) {
  for (unsigned hilos : {1U, 3U}) {
    for (const auto& c : casos_sin_arcos()) {
      const long kb = pico_sin_arcos(c, hilos, c.total);
      ASSERT_GE(kb, 0) << "la carga fallo: " << c.patron;
      // The read block, and what the arcs themselves take; under
      // AddressSanitizer also the shadow of the room reserved for arcs that
      // never came, which the sanitizer's allocator writes. On several
      // threads the text is held in two windows of two blocks each (one
      // parsed while the next is read), and under the sanitizer their
      // shadow and the threads' own records come on top.
      const long sombra = kConAsan && c.arcos ? static_cast<long>(c.total / 4 / 1024) : 0;
      const long ventanas = hilos > 1 ? (3 << 10) + (kConAsan ? 2 << 10 : 0) : 0;
      EXPECT_LT(kb, (8 << 10) + ventanas + static_cast<long>(c.arcos) * 64 / 1024 + sombra)
          << c.patron << ", " << hilos << " hilos";
    }
  }
}

// On several threads, twice the text that is no arc costs nothing more.
TEST(Lectura, LoQueNoSonArcosNoCreceEnParalelo) {
  for (const auto& c : casos_sin_arcos()) {
    if (c.arcos > 1) continue;
    const long kb = pico_sin_arcos(c, 3, c.total / 2);
    ASSERT_GE(kb, 0) << "la carga fallo: " << c.patron;
    EXPECT_LT(pico_sin_arcos(c, 3, c.total) - kb, 512) << c.patron;
  }
}

// Past the store's limits, the load says which: a graph with more names,
// nodes or arcs than it can number. At the limit, it loads.
TEST(Lectura, LosLimitesDelGrafo) {
  struct Caso {
    Limites limites;
    std::string error;
  };
  const std::vector<Caso> casos = {
      {{3, 100, 100}, "g: el grafo tiene más de 3 arcos"},
      {{100, 3, 100}, "g: el grafo tiene más de 3 nodos"},
      {{100, 100, 7}, "g: el grafo tiene más de 7 bytes en sus nombres"},
      {{4, 4, 8}, ""},
  };
  for (Formato formato : {Formato::aristas, Formato::dot}) {
    const std::string texto = formato == Formato::dot ? "digraph { aa -> bb -> cc; cc -> dd; aa -> aa }"
                                                      : "aa bb\nbb cc\ncc dd\naa aa\n";
    for (const auto& c : casos) {
      AlmacenArcos a;
      a.guardar_arco_utf8("x", "y");
      a.indexar();
      OpcionesCarga o;
      o.limites = c.limites;
      std::string error;
      const bool bien = cargar(texto, formato, "g", a, error, o);
      EXPECT_EQ(bien, c.error.empty()) << error;
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(a.num_arcos(), bien ? 4U : 1U);
    }
  }
  // The format's own: 32-bit offsets and index.
  EXPECT_EQ(Limites{}.arcos, 0xFFFFFFFFU);
  EXPECT_EQ(Limites{}.bytes_nombres, 0xFFFFFFFFU);
}

}  // namespace
}  // namespace senderos
