/*
 * Checks the notice for a window that is too small, as aviso_pequena builds it from a program
 * name, rows and columns. One test compares exact lines at chosen sizes; the other sweeps the
 * sizes below 24 rows by 80 columns for what must hold at each.
 */
#include "shell/terminal/aviso.hpp"

#include <gtest/gtest.h>

#include "texto/utf8.hpp"

namespace senderos {
namespace {

using Lineas = std::vector<std::string>;

TEST(AvisoPequena, LaFormaMasLargaQueCabe) {
  struct Caso {
    const char* programa;
    int filas, columnas;
    Lineas lineas;
  };
  // Sizes sit on the limits: the long second line takes 50 columns for senderos but 51 for
  // senderos2, so at 50 only the latter gets the shorter form.
  const std::vector<Caso> casos = {
      {"senderos",
       20,
       60,
       {"La ventana es demasiado pequeña:", "senderos necesita al menos 80 columnas y 24 filas."}},
      {"senderos2",
       23,
       79,
       {"La ventana es demasiado pequeña:", "senderos2 necesita al menos 80 columnas y 24 filas."}},
      {"senderos",
       10,
       50,
       {"La ventana es demasiado pequeña:", "senderos necesita al menos 80 columnas y 24 filas."}},
      {"senderos2", 10, 50, {"Ventana demasiado pequeña:", "senderos2 necesita 80x24."}},
      {"senderos2", 5, 30, {"Ventana demasiado pequeña:", "senderos2 necesita 80x24."}},
      {"senderos", 1, 60, {"senderos: ventana pequeña, mínimo 80x24"}},
      {"senderos2", 3, 23, {"senderos2: mínimo 80x24"}},
      {"senderos2", 3, 22, {"senderos2: 80x24"}},
      {"senderos2", 3, 16, {"senderos2: 80x24"}},
      {"senderos2", 3, 9, {"senderos2"}},
      {"senderos2", 3, 4, {"send"}},
      {"senderos", 0, 40, {}},
  };
  for (const auto& c : casos) {
    auto l = aviso_pequena(c.programa, c.filas, c.columnas);
    EXPECT_EQ(l, c.lineas) << c.programa << " " << c.filas << "x" << c.columnas;
  }
}

TEST(AvisoPequena, SiempreCabeYNombraAlPrograma) {
  for (const char* p : {"senderos", "senderos2"})
    for (int filas = 1; filas < 24; ++filas)
      for (int columnas = 1; columnas < 80; ++columnas) {
        auto l = aviso_pequena(p, filas, columnas);
        ASSERT_FALSE(l.empty());
        EXPECT_LE(static_cast<int>(l.size()), filas);
        std::string todo;
        for (const auto& x : l) {
          // Width is counted in decoded characters, since "í" and "ñ" take two bytes each in
          // UTF-8.
          EXPECT_LE(static_cast<int>(de_utf8(x).size()), columnas);
          todo += x + "\n";
        }
        // "senderos2" has nine letters; in fewer columns it is cut, as "send" is at four.
        if (columnas >= 9) {
          EXPECT_NE(todo.find(p), std::string::npos) << filas << "x" << columnas;
        }
      }
}

}  // namespace
}  // namespace senderos
