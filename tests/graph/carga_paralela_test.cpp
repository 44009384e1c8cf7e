// The edge-list loader on several threads against the one on one thread:
// random files with errors anywhere, names with blanks, tabs, CRLF, a byte
// order mark, comments, lines longer than a window, and windows and reads
// that end inside lines and inside UTF-8 characters. Both must give the
// same store (arcs, node order, index, lookups) or the same error.
#include <gtest/gtest.h>

#include <random>

#include "graph/cargar_aristas.hpp"
#include "graph/lectura.hpp"

namespace senderos {
namespace {

struct Resultado {
  bool bien = false;
  std::string error;
  std::vector<std::pair<std::string, std::string>> arcos;
  std::vector<std::string> nodos;
  std::vector<std::vector<int>> sucesores, predecesores;
  bool operator==(const Resultado&) const = default;
};

Resultado cargar_con(const std::string& texto, unsigned hilos, std::size_t bloque, std::size_t trozo,
                     const Limites& limites) {
  FuenteTexto fuente(texto, trozo);
  OpcionesCarga o;
  o.bloque = bloque;
  o.limites = limites;
  Lectura lectura(fuente, o.bloque, o.progreso);
  AlmacenArcos a;
  Resultado r;
  try {
    r.bien = hilos == 1 ? cargar_aristas_en_un_hilo(lectura, "g", a, r.error, o)
                        : cargar_aristas_en_paralelo(lectura, "g", a, r.error, o, hilos);
  } catch (const GrafoDemasiadoGrande& e) {  // as cargar says it
    r.error = "mas de " + std::to_string(e.limite()) + " " + e.que();
    return r;
  }
  for (const auto& x : a.arcos()) r.arcos.emplace_back(a.texto(x.desde), a.texto(x.hasta));
  for (int i = 0; i < a.num_nodos(); ++i) {
    r.nodos.emplace_back(a.texto(i));
    EXPECT_EQ(a.id_utf8(a.texto(i)), i);  // the name table was built
    const auto s = a.sucesores_de(i), p = a.predecesores_de(i);
    r.sucesores.emplace_back(s.begin(), s.end());
    r.predecesores.emplace_back(p.begin(), p.end());
  }
  return r;
}

std::string texto_al_azar(std::mt19937_64& azar, bool con_errores) {
  static const std::vector<std::string> trozos = {
      "n1", "n2", "n3", "x", "y", "\xC3\xA9", "e\xCC\x81", "\xE2\x86\x92", "7", "ab", "zz", "#", "%"};
  static const std::vector<std::string> malas = {"\xFF",     std::string(1, '\0'), "\x01",
                                                 "\xE2\x82", "\xF0\x9F\x98\x80",   "\nsolo"};
  auto nombre = [&](bool blancos) {
    std::string n;
    for (auto k = 1 + azar() % 3; k > 0; --k)
      n += trozos[azar() % trozos.size()] + (blancos && azar() % 4 == 0 ? " " : "");
    return n;
  };
  std::string t = azar() % 8 == 0 ? "\xEF\xBB\xBF" : "";
  for (auto lineas = azar() % 150; lineas > 0; --lineas) {
    const auto k = azar() % 100;
    const bool tab = azar() % 2;
    if (k < 70) {
      t += (tab ? "" : std::string(azar() % 2, ' ')) + nombre(tab) + (tab ? "\t" : "  ") + nombre(tab);
      if (azar() % 4 == 0) t += (tab ? "\t" : " ") + std::string("7.5");
    } else if (k < 80) {
      t += std::string(azar() % 3, ' ') + "# comentario " + nombre(true);
    } else if (k < 90) {
      t += std::string(azar() % 3, ' ');
    } else if (k < 95) {  // past a window, in a field that is ignored
      t += nombre(false) + "\t" + nombre(false) + "\t" + std::string(100 + azar() % 2100, " xa"[azar() % 3]);
    } else {
      t += "x" + std::string(azar() % 3000, ' ') + "y";
    }
    if (con_errores && azar() % 60 == 0)
      t.insert(t.size() - std::min<std::size_t>(t.size(), azar() % 4), malas[azar() % malas.size()]);
    t += azar() % 5 ? "\n" : "\r\n";
  }
  return t;
}

TEST(CargaParalela, IgualQueEnUnHilo) {
  std::mt19937_64 azar(20241);
  int fallos = 0, cargas = 0;
  for (int caso = 0; caso < 100; ++caso) {
    const std::string texto = texto_al_azar(azar, caso % 3 == 0);
    const std::size_t bloque = std::vector<std::size_t>{13, 64, 300, 4096}[azar() % 4];
    const std::size_t trozo = std::vector<std::size_t>{1, 3, 1 << 20}[azar() % 3];
    Limites limites;
    switch (azar() % 8) {  // one lowered limit at a time
      case 0: limites.nodos = azar() % 40; break;
      case 1: limites.bytes_nombres = azar() % 120; break;
      case 2: limites.arcos = azar() % 60; break;
      default: break;
    }
    const Resultado uno = cargar_con(texto, 1, bloque, trozo, limites);
    (uno.bien ? cargas : fallos) += 1;
    for (unsigned hilos : {2U, 3U, 5U})
      ASSERT_EQ(cargar_con(texto, hilos, bloque, trozo, limites), uno)
          << "caso " << caso << ", " << hilos << " hilos, bloque " << bloque << ": " << uno.error;
  }
  // Both outcomes were tried, many times each.
  EXPECT_GT(cargas, 25);
  EXPECT_GT(fallos, 25);
}

// Windows of whole megabytes, as a real load has them: many thousands of
// names, most of them seen in earlier windows.
TEST(CargaParalela, VentanasGrandes) {
  std::mt19937_64 azar(7);
  std::string texto;
  while (texto.size() < (3U << 20))
    texto += "n" + std::to_string(azar() % 50000) + (azar() % 2 ? "\t" : " ") + "m" +
             std::to_string(azar() % 50000) + (azar() % 5 ? "\n" : "\r\n");
  const Resultado uno = cargar_con(texto, 1, 1 << 20, 1 << 20, {});
  ASSERT_TRUE(uno.bien) << uno.error;
  EXPECT_EQ(cargar_con(texto, 4, 1 << 20, 1 << 20, {}), uno);
  texto += "solo\n";
  texto += texto.substr(0, 1000);
  const Resultado malo = cargar_con(texto, 1, 1 << 20, 1 << 20, {});
  ASSERT_FALSE(malo.bien);
  EXPECT_EQ(cargar_con(texto, 4, 1 << 20, 1 << 20, {}), malo);
}

// The first problem in file order is the one reported: arcs past a limit
// before a bad line, or the bad line before the arc that would pass the
// limit, on one thread as on several, wherever the reads and windows end.
TEST(CargaParalela, ElPrimerProblemaDelFichero) {
  struct Caso {
    std::string texto;
    Limites limites;
    std::string error;
  };
  std::string muchos;  // 300 arcs, then a bad line
  for (int i = 0; i < 300; ++i) muchos += "n" + std::to_string(i) + " m" + std::to_string(i) + "\n";
  muchos += "solo\n";
  const std::vector<Caso> casos = {
      {"a b\nc d\ne f\nmala\n", {2, 100, 100}, "mas de 2 arcos"},
      {"a b\nc d\ne f\nmala\n", {3, 100, 100}, "g:4: la línea tiene un solo nombre"},
      {"a b\nc d\nmala\ne f\n", {2, 100, 100}, "g:3: la línea tiene un solo nombre"},
      {"a b\nc d\ne f\nmala\n", {100, 5, 100}, "mas de 5 nodos"},
      {"a b\nc d\ne f\nmala\n", {100, 6, 100}, "g:4: la línea tiene un solo nombre"},
      {"a b\nc d\ne f\nmala\n", {100, 100, 5}, "mas de 5 bytes en sus nombres"},
      {muchos, {299, 1000, 10000}, "mas de 299 arcos"},
      {muchos, {300, 1000, 10000}, "g:301: la línea tiene un solo nombre"},
      {muchos, {1000, 599, 10000}, "mas de 599 nodos"},
  };
  for (const auto& c : casos)
    for (unsigned hilos : {1U, 3U})
      for (std::size_t bloque : {4U, 64U, 4096U}) {
        const Resultado r = cargar_con(c.texto, hilos, bloque, 1 << 20, c.limites);
        EXPECT_FALSE(r.bien);
        EXPECT_EQ(r.error, c.error) << hilos << " hilos, bloque " << bloque << ": " << c.texto.substr(0, 20);
      }
}

}  // namespace
}  // namespace senderos
