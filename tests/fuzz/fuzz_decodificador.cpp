// The key decoder on arbitrary bytes, fed in arbitrary pieces at arbitrary
// times: it never crashes, never loses bytes for good, and once the wait is
// over everything fed has come out as keys. Fed all at once, no whole
// sequence comes out as Esc and characters: an Esc key comes only from an
// Esc followed by another one or by nothing; and Ctrl-Z only from its byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "shell/terminal/decodificador.hpp"

namespace {

using namespace senderos;

std::vector<Decodificador::Secuencia> secuencias() {
  return {{"\x1bOA", Evento::ext(72)},
          {"\x1b[1~", Evento::ext(71)},
          {"\x1b[21~", Evento::ext(68)},
          {"\x1bO", Evento::ext(1)},
          {"\177", Evento::car(8)}};
}

// Bit 0 of the first byte: UTF-8 or one byte per character; bit 1: a
// character set with two-byte characters after 0x8E instead.
Decodificador crear(std::uint8_t modo) {
  if (modo & 2)
    return Decodificador(
        secuencias(), Decodificador::Juego([](std::string_view b) -> Decodificador::Caracter {
          if (static_cast<unsigned char>(b[0]) != 0x8E) return {1, static_cast<unsigned char>(b[0])};
          return b.size() < 2 ? Decodificador::Caracter{0, 0} : Decodificador::Caracter{2, 0x3000};
        }),
        25);
  return Decodificador(secuencias(), modo & 1, 25);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  if (n < 2) return 0;
  Decodificador d = crear(datos[0]);
  std::deque<Evento> cola;
  double t = 0;
  std::string todo;
  std::size_t i = 1;
  while (i < n) {
    std::size_t trozo = 1 + datos[i] % 8;  // the first byte of each piece says its length
    std::string_view bytes(reinterpret_cast<const char*>(datos + i + 1), std::min(trozo, n - i - 1));
    d.meter(bytes, t);
    todo.append(bytes);
    t += datos[i] % 40;
    d.sacar_todas(t, cola);
    i += 1 + bytes.size();
  }
  d.sacar_todas(t + 1000, cola);
  if (!d.vacio()) __builtin_trap();

  Decodificador junto = crear(datos[0]);
  cola.clear();
  junto.meter(todo, 0);
  junto.sacar_todas(0, cola);
  junto.sacar_todas(1000, cola);
  if (!junto.vacio()) __builtin_trap();
  std::size_t esc_solos = 0;
  for (std::size_t k = 0; k < todo.size(); ++k)
    if (todo[k] == '\x1b' && (k + 1 == todo.size() || todo[k + 1] == '\x1b')) ++esc_solos;
  auto esc = static_cast<std::size_t>(std::count(cola.begin(), cola.end(), Evento::car(27)));
  if (esc > esc_solos) __builtin_trap();
  auto ctrl_z = static_cast<std::size_t>(std::count(cola.begin(), cola.end(), Evento::car(26)));
  if (ctrl_z > static_cast<std::size_t>(std::count(todo.begin(), todo.end(), '\x1a'))) __builtin_trap();
  return 0;
}
