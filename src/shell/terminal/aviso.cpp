/*
 * Tries the wordings from longest to shortest. The first that fits both height and width, measured
 * in characters rather than bytes, is returned. When none fits, the shortest is cut to the size
 * there is, down to no lines at all.
 */
#include "shell/terminal/aviso.hpp"

#include <algorithm>

namespace senderos {

namespace {

// Every character of the message takes one cell: its length is the number
// of UTF-8 sequences.
std::size_t celdas(std::string_view l) {
  return static_cast<std::size_t>(
      std::count_if(l.begin(), l.end(), [](char b) { return (b & 0xC0) != 0x80; }));
}

// The first `n` characters of `l`.
std::string primeras(const std::string& l, std::size_t n) {
  std::size_t i = 0, k = 0;
  for (; i < l.size(); ++i) {
    // Stops only where character n + 1 starts, so continuation bytes stay with their character: 2
    // characters of "año" are the three bytes of "añ".
    if ((l[i] & 0xC0) != 0x80 && k == n) break;
    if ((l[i] & 0xC0) != 0x80) ++k;
  }
  return l.substr(0, i);
}

}  // namespace

std::vector<std::string> aviso_pequena(std::string_view programa, int filas, int columnas) {
  const std::string p(programa);
  const std::vector<std::vector<std::string>> formas = {
      {"La ventana es demasiado pequeña:", p + " necesita al menos 80 columnas y 24 filas."},
      {"Ventana demasiado pequeña:", p + " necesita 80x24."},
      {p + ": ventana pequeña, mínimo 80x24"},
      {p + ": mínimo 80x24"},
      {p + ": 80x24"},
  };
  // A negative width counts as 0, since the cast would otherwise make it huge.
  const auto ancho = static_cast<std::size_t>(std::max(columnas, 0));
  const auto cabe = [&](const std::vector<std::string>& f) {
    return static_cast<int>(f.size()) <= filas &&
           std::all_of(f.begin(), f.end(), [&](const std::string& l) { return celdas(l) <= ancho; });
  };
  for (const auto& f : formas)
    if (cabe(f)) return f;
  std::vector<std::string> r = formas.back();
  r.resize(static_cast<std::size_t>(std::clamp(filas, 0, static_cast<int>(r.size()))));
  for (auto& l : r) l = primeras(l, ancho);
  return r;
}

}  // namespace senderos
