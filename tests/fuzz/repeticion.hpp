// Large inputs from small ones, for the loaders' fuzz targets: with r (1 to
// 7) the middle of `texto` (between its first two 0xFF bytes, or all of it)
// is repeated 4^(r+1) times (16 to 65536; 1 MB at most), as a node of tens
// of thousands of arcs or a line past any name.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace senderos::prueba {

inline std::string repetir_medio(std::string texto, unsigned r) {
  if (r == 0) return texto;
  const std::size_t a = texto.find('\xFF'), b = a == std::string::npos ? a : texto.find('\xFF', a + 1);
  const std::string antes = b == std::string::npos ? "" : texto.substr(0, a);
  const std::string medio = b == std::string::npos ? texto : texto.substr(a + 1, b - a - 1);
  const std::string despues = b == std::string::npos ? "" : texto.substr(b + 1);
  std::size_t veces = std::size_t{1} << (2 * r + 2);
  if (!medio.empty()) veces = std::min(veces, (std::size_t{1} << 20) / medio.size());
  texto = antes;
  for (std::size_t i = 0; i < veces; ++i) texto += medio;
  return texto + despues;
}

}  // namespace senderos::prueba
