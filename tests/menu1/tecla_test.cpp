/*
 * Turns scripted keys, plain characters and extended codes alike, into typed keys and compares
 * each with the expected value. Every case of the table gets a terminal and console of its own;
 * the last test instead reads several keys from one terminal, to see that each call takes exactly
 * one.
 */
#include "menu1/tecla.hpp"

#include <gtest/gtest.h>

#include "shell/terminal/terminal_guion.hpp"

namespace senderos {
namespace {

using T = Tecla::Tipo;

TEST(Tecla, Clasificacion) {
  struct Caso {
    Guion teclas;
    Tecla esperada;
  };
  // Control characters without a role of their own, such as 1 and 10, count as ordinary
  // characters. Function keys carry their number, the code less 58: 59 gives 1 and 69 gives 11.
  // Other extended codes fall into otherspec.
  const std::vector<Caso> casos = {
      {Guion{}.car(13), {T::cr}},
      {Guion{}.car(27), {T::esc}},
      {Guion{}.car(3), {T::brk}},
      {Guion{}.car(9), {T::tab}},
      {Guion{}.car(8), {T::bdel}},
      {Guion{}.car(U'a'), {T::tegn, 0, U'a'}},
      {Guion{}.car(U' '), {T::tegn, 0, U' '}},
      {Guion{}.car(1), {T::tegn, 0, 1}},
      {Guion{}.car(10), {T::tegn, 0, 10}},
      {Guion{}.car(U'ñ'), {T::tegn, 0, U'ñ'}},
      {Guion{}.ext(15), {T::btab}},
      {Guion{}.ext(83), {T::del}},
      {Guion{}.ext(82), {T::ins}},
      {Guion{}.ext(72), {T::up}},
      {Guion{}.ext(80), {T::down}},
      {Guion{}.ext(75), {T::left}},
      {Guion{}.ext(77), {T::right}},
      {Guion{}.ext(71), {T::home}},
      {Guion{}.ext(79), {T::end}},
      {Guion{}.ext(59), {T::ftast, 1}},
      {Guion{}.ext(68), {T::ftast, 10}},
      {Guion{}.ext(69), {T::ftast, 11}},
      {Guion{}.ext(73), {T::otherspec}},
      {Guion{}.ext(81), {T::otherspec}},
      {Guion{}.ext(45), {T::otherspec}},
      {Guion{}.ext(0), {T::otherspec}},
      {Guion{}.sin_sentido(), {T::otherspec}},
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
