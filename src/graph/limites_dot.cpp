/*
 * Turns a DOT text's size into linear memory and time bounds that stop at the maximum instead of
 * wrapping, and builds the refusal messages from those same bounds.
 */
#include "graph/limites_dot.hpp"

#include <limits>

namespace senderos {

namespace {

constexpr std::uint64_t kMaximo = std::numeric_limits<std::uint64_t>::max();

std::uint64_t saturado(std::uint64_t fijo, std::uint64_t por, std::uint64_t cuantos) {
  // Dividing the room left keeps the test itself from overflowing; `por` must not be zero.
  if (cuantos > (kMaximo - fijo) / por) return kMaximo;
  return fijo + por * cuantos;
}

// "4704 bytes", "12 KB", "160 MB": a size as a message gives it.
std::string tamano(std::uint64_t bytes) {
  // Units change at ten, so truncation drops less than a tenth: 10239 stays in bytes, 10240 gives
  // 10 KB.
  if (bytes < 10 * 1024) return std::to_string(bytes) + " bytes";
  if (bytes < 10 * 1024 * 1024) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes >> 20) + " MB";
}

}  // namespace

std::uint64_t memoria_razonable_dot(std::uint64_t bytes) {
  return saturado(kMemoriaDotFija, kMemoriaDotPorByte, bytes);
}

std::uint64_t tiempo_razonable_dot(std::uint64_t bytes) {
  // Whole megabytes only: 3.5 MB counts as 3, so 5 + 2 * 3 = 11 s.
  return saturado(kTiempoDotFijo, kTiempoDotPorMegabyte, bytes >> 20);
}

std::string demasiada_memoria_dot(std::uint64_t bytes) {
  // Rounded down: 4704 bytes add 602112 to the fixed part, still shown as 128 MB.
  return "el fichero DOT necesita más memoria de la razonable para su tamaño (más de " +
         std::to_string(memoria_razonable_dot(bytes) >> 20) + " MB para " + tamano(bytes) + ")";
}

std::string demasiado_tiempo_dot(std::uint64_t bytes) {
  return "el fichero DOT necesita más tiempo del razonable para su tamaño (más de " +
         std::to_string(tiempo_razonable_dot(bytes)) + " s para " + tamano(bytes) + ")";
}

}  // namespace senderos
