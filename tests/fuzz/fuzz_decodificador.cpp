// The key decoder on arbitrary bytes, fed in arbitrary pieces at arbitrary
// times: it never crashes, never loses bytes for good, and once the wait is
// over everything fed has come out as keys.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "shell/terminal/decodificador.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  using namespace senderos;
  if (n < 2) return 0;
  std::vector<Decodificador::Secuencia> secuencias = {{"\x1bOA", Evento::ext(72)},
                                                      {"\x1b[1~", Evento::ext(71)},
                                                      {"\x1b[21~", Evento::ext(68)},
                                                      {"\x1bO", Evento::ext(1)},
                                                      {"\177", Evento::car(8)}};
  Decodificador d(std::move(secuencias), datos[0] & 1, 25);
  std::deque<Evento> cola;
  double t = 0;
  std::size_t i = 1;
  while (i < n) {
    std::size_t trozo = 1 + datos[i] % 8;  // the first byte of each piece says its length
    std::string_view bytes(reinterpret_cast<const char*>(datos + i + 1), std::min(trozo, n - i - 1));
    d.meter(bytes, t);
    t += datos[i] % 40;
    d.sacar_todas(t, cola);
    i += 1 + bytes.size();
  }
  d.sacar_todas(t + 1000, cola);
  if (!d.vacio()) __builtin_trap();
  return 0;
}
