#include "menu1/tecla.hpp"

#include <gtest/gtest.h>

#include "shell/terminal/terminal_guion.hpp"

namespace senderos {
namespace {

using T = Tecla::Tipo;

// What the named keys do is tested where they act, in the menu (Enter, F10,
// Esc, the arrows; every other key ignored). Here only what a table of keys
// would not show: the ends of the function keys' range, control characters
// that are characters, keys that have no name.
TEST(Tecla, LosBordesDeLaClasificacion) {
  struct Caso {
    Guion teclas;
    Tecla esperada;
  };
  const std::vector<Caso> casos = {
      {Guion{}.ext(59), {T::ftast, 1}},        {Guion{}.ext(68), {T::ftast, 10}},
      {Guion{}.ext(69), {T::ftast, 11}},       {Guion{}.ext(58), {T::otherspec}},
      {Guion{}.ext(70), {T::otherspec}},       {Guion{}.ext(0), {T::otherspec}},
      {Guion{}.car(1), {T::tegn, 0, 1}},       {Guion{}.car(10), {T::tegn, 0, 10}},
      {Guion{}.car(U'ñ'), {T::tegn, 0, U'ñ'}}, {Guion{}.sin_sentido(), {T::otherspec}},
  };
  for (const auto& caso : casos) {
    TerminalGuion t(caso.teclas.teclas);
    Consola c(t);
    EXPECT_EQ(leer_tecla(c), caso.esperada);
  }
}

TEST(Tecla, LeeLaTeclaEnteraYFallaConCtrlZ) {
  // Code 26 gives no key both as a character and as an extended code, yet is consumed each time,
  // so reading goes on with the next one. Six calls take six keys.
  TerminalGuion t(Guion{}.ext(72).car(U'x').car(26).ext(26).sin_sentido().car(U'y').teclas);
  Consola c(t);
  EXPECT_EQ(leer_tecla(c), Tecla{T::up});
  EXPECT_EQ(leer_tecla(c), (Tecla{T::tegn, 0, U'x'}));
  EXPECT_EQ(leer_tecla(c), std::nullopt);
  EXPECT_EQ(leer_tecla(c), std::nullopt);
  EXPECT_EQ(leer_tecla(c), Tecla{T::otherspec});
  EXPECT_EQ(leer_tecla(c), (Tecla{T::tegn, 0, U'y'}));  // nothing was left behind
  EXPECT_EQ(t.leidas(), 6U);
}

}  // namespace
}  // namespace senderos
