/*
 * Tries the wordings in order against the terminal's rows and columns, and trims the last when
 * none fits.
 */
#include "shell/terminal/aviso.hpp"

#include <algorithm>

namespace senderos {

std::vector<std::string> aviso_pequena(std::string_view programa, int filas, int columnas) {
  const std::string p(programa);
  const std::vector<std::vector<std::string>> formas = {
      {"La ventana es demasiado pequena:", p + " necesita al menos 80 columnas y 24 filas."},
      {"Ventana demasiado pequena:", p + " necesita 80x24."},
      {p + ": ventana pequena, minimo 80x24"},
      {p + ": minimo 80x24"},
      {p + ": 80x24"},
  };
  const auto cabe = [&](const std::vector<std::string>& f) {
    return static_cast<int>(f.size()) <= filas && std::all_of(f.begin(), f.end(), [&](const std::string& l) {
             return static_cast<int>(l.size()) <= columnas;
           });
  };
  // For "senderos" with 1 row and 30 columns, the two-line forms are too tall, the third is 39
  // wide, and the fourth, 22 wide, is returned.
  for (const auto& f : formas)
    if (cabe(f)) return f;
  std::vector<std::string> r = formas.back();
  // Zero or negative filas gives no lines; the upper bound keeps resize from adding empty ones.
  r.resize(static_cast<std::size_t>(std::clamp(filas, 0, static_cast<int>(r.size()))));
  for (auto& l : r) l.resize(std::min(l.size(), static_cast<std::size_t>(std::max(columnas, 0))));
  return r;
}

}  // namespace senderos
