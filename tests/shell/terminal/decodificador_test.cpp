#include "shell/terminal/decodificador.hpp"

#include <gtest/gtest.h>

namespace senderos {
namespace {

// Sequences as a terminal description would give them.
std::vector<Decodificador::Secuencia> secuencias() {
  return {{"\x1bOA", Evento::ext(72)},   {"\x1bOB", Evento::ext(80)}, {"\x1b[1~", Evento::ext(71)},
          {"\x1b[4~", Evento::ext(79)},  {"\x1bOP", Evento::ext(59)}, {"\x1b[21~", Evento::ext(68)},
          {"\x1b[23~", Evento::ext(69)}, {"\x1b[Z", Evento::ext(15)}, {"\x1b[3~", Evento::ext(83)},
          {"\177", Evento::car(8)}};
}

std::vector<std::pair<int, char32_t>> decodificar(std::string_view bytes, bool utf8 = true,
                                                  double despues_ms = 100) {
  Decodificador d(secuencias(), utf8);
  d.meter(bytes, 0);
  std::vector<std::pair<int, char32_t>> r;
  for (double t : {0.0, despues_ms})
    while (auto e = d.sacar(t)) r.push_back({static_cast<int>(e->tipo), e->valor});
  return r;
}

constexpr int C = static_cast<int>(Evento::Tipo::caracter);
constexpr int X = static_cast<int>(Evento::Tipo::extendida);

TEST(Decodificador, TeclasYCaracteres) {
  using R = std::vector<std::pair<int, char32_t>>;
  const std::vector<std::pair<std::string, R>> casos = {
      {"ab", {{C, U'a'}, {C, U'b'}}},
      {"\r\n", {{C, 13}, {C, 13}}},
      {"\x08\x7f", {{C, 8}, {C, 8}}},
      {"\x1bOA\x1bOB", {{X, 72}, {X, 80}}},
      {"\x1b[21~\x1b[23~\x1b[Z", {{X, 68}, {X, 69}, {X, 15}}},
      {"x\x1b[1~y", {{C, U'x'}, {X, 71}, {C, U'y'}}},
      {"\x1b", {{C, 27}}},   // Esc alone, once the wait is over
      {"\x1bx", {{X, 45}}},  // Alt-x, sent as Esc and x at once
      {"\x1b"
       "Q\x1b"
       "1\x1b"
       "0\x1b"
       "m",
       {{X, 16}, {X, 120}, {X, 129}, {X, 50}}},
      {"\x1b-", {{C, 27}, {C, U'-'}}},
      {"\x1b[", {{C, 27}, {C, U'['}}},  // a sequence cut short
      {"\x1b[9~", {{C, 27}, {C, U'['}, {C, U'9'}, {C, U'~'}}},
      {"\x1bO", {{X, 24}}},  // Alt-O once nothing more comes
      {"\xc3\xb1\xc2\xbf\xe2\x86\x92", {{C, U'ñ'}, {C, U'¿'}, {C, U'→'}}},
      {"\xc3", {{C, 0xFFFD}}},  // a cut character
      {"\xff"
       "a",
       {{C, 0xFFFD}, {C, U'a'}}},
      {"\x03\x1a\x09", {{C, 3}, {C, 26}, {C, 9}}},
  };
  for (const auto& [bytes, esperado] : casos) EXPECT_EQ(decodificar(bytes), esperado) << bytes;
  EXPECT_EQ(decodificar("\xf1", false), (R{{C, 0xF1}}));  // one byte, one character
}

TEST(Decodificador, EscEsperaElRestoDeLaSecuencia) {
  Decodificador d(secuencias(), true, 25);
  d.meter("\x1b", 0);
  EXPECT_FALSE(d.sacar(10));  // may still become a key
  EXPECT_DOUBLE_EQ(d.plazo(), 25);
  d.meter("O", 12);
  EXPECT_FALSE(d.sacar(20));
  d.meter("A", 22);
  auto e = d.sacar(22);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->tipo, Evento::Tipo::extendida);
  EXPECT_EQ(e->valor, 72U);
  EXPECT_TRUE(d.vacio());
  EXPECT_LT(d.plazo(), 0);
  d.meter("\x1b", 100);
  EXPECT_FALSE(d.sacar(124));
  e = d.sacar(125);  // the wait is over: Esc alone
  ASSERT_TRUE(e);
  EXPECT_EQ(e->valor, 27U);
}

TEST(Decodificador, PegadoEnBloque) {
  Decodificador d(secuencias(), true);
  std::string texto;
  for (int i = 0; i < 1000; ++i) texto += "nodo\n";
  d.meter(texto, 0);
  std::vector<Evento> cola;
  d.sacar_todas(0, cola);
  ASSERT_EQ(cola.size(), 5000U);
  EXPECT_EQ(cola[4].valor, 13U);
  EXPECT_TRUE(d.vacio());
}

}  // namespace
}  // namespace senderos
