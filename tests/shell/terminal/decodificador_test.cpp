#include "shell/terminal/decodificador.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>

namespace senderos {

void PrintTo(const Evento& e, std::ostream* os) {
  switch (e.tipo) {
    case Evento::Tipo::caracter: *os << "car(" << static_cast<unsigned>(e.valor) << ")"; break;
    case Evento::Tipo::extendida: *os << "ext(" << static_cast<unsigned>(e.valor) << ")"; break;
    case Evento::Tipo::sin_sentido: *os << "sin_sentido"; break;
  }
}

namespace {

using Teclas = std::vector<Evento>;
Evento C(char32_t c) { return Evento::car(c); }
Evento X(int scan) { return Evento::ext(static_cast<char32_t>(scan)); }
const Evento N = Evento::sin_sentido();

// Sequences as a terminal description would give them.
std::vector<Decodificador::Secuencia> secuencias() {
  return {{"\x1bOA", X(72)},   {"\x1bOB", X(80)},   {"\x1b[1~", X(71)}, {"\x1b[4~", X(79)}, {"\x1bOP", X(59)},
          {"\x1b[21~", X(68)}, {"\x1b[23~", X(69)}, {"\x1b[Z", X(15)},  {"\x1b[3~", X(83)}, {"\177", C(8)}};
}

// Everything at once, then whatever is left once the wait is over.
Teclas decodificar(Decodificador d, std::string_view bytes, double despues_ms = 100) {
  d.meter(bytes, 0);
  Teclas r;
  for (double t : {0.0, despues_ms})
    while (auto e = d.sacar(t)) r.push_back(*e);
  EXPECT_TRUE(d.vacio());
  return r;
}
Teclas decodificar(std::string_view bytes, bool utf8 = true) {
  return decodificar(Decodificador(secuencias(), utf8), bytes);
}

// One byte at a time, a millisecond apart, as a slow line would bring them.
Teclas por_bytes(Decodificador d, std::string_view bytes) {
  Teclas r;
  double t = 0;
  for (char b : bytes) {
    d.meter(std::string_view(&b, 1), t);
    while (auto e = d.sacar(t)) r.push_back(*e);
    t += 1;
  }
  while (auto e = d.sacar(t + 1000)) r.push_back(*e);
  return r;
}

TEST(Decodificador, TeclasYCaracteres) {
  const std::vector<std::pair<std::string, Teclas>> casos = {
      {"ab", {C(U'a'), C(U'b')}},
      {"\r\n", {C(13), C(13)}},
      {"\x08\x7f", {C(8), C(8)}},
      {"\x1bOA\x1bOB", {X(72), X(80)}},
      {"\x1b[21~\x1b[23~\x1b[Z", {X(68), X(69), X(15)}},
      {"x\x1b[1~y", {C(U'x'), X(71), C(U'y')}},
      {"\x1b", {C(27)}},   // Esc alone, once the wait is over
      {"\x1bx", {X(45)}},  // Alt-x, sent as Esc and x at once
      {"\x1bQ\x1b"
       "1\x1b"
       "0\x1bm",
       {X(16), X(120), X(129), X(50)}},
      {"\x1b-", {N}},      // Alt with a key the PC gives no Alt code
      {"\x1b[", {N}},      // Alt-[, or a sequence cut short: one key either way
      {"\x1b[9~", {N}},    // a whole sequence that names no key
      {"\x1bO", {X(24)}},  // Alt-O once nothing more comes
      {"\xc3\xb1\xc2\xbf\xe2\x86\x92", {C(U'ñ'), C(U'¿'), C(U'→')}},
      {"\xc3", {C(0xFFFD)}},  // a cut character
      {"\xff"
       "a",
       {C(0xFFFD), C(U'a')}},
      {"\x03\x1a\x09", {C(3), C(26), C(9)}},
  };
  for (const auto& [bytes, esperado] : casos) EXPECT_EQ(decodificar(bytes), esperado) << bytes;
  EXPECT_EQ(decodificar("\xf1", false), (Teclas{C(0xF1)}));  // one byte, one character
}

// The forms terminals send whatever TERM says, with no terminal description
// at all: each one key, whole, however its bytes arrive.
TEST(Decodificador, FormasDeCadaTerminal) {
  const std::vector<std::pair<std::string, Evento>> casos = {
      // xterm and tmux: CSI and SS3, modifiers as 1 + (Shift 1, Alt 2, Ctrl 4).
      {"\x1b[A", X(72)},
      {"\x1b[B", X(80)},
      {"\x1b[C", X(77)},
      {"\x1b[D", X(75)},
      {"\x1b[H", X(71)},
      {"\x1b[F", X(79)},
      {"\x1bOH", X(71)},
      {"\x1bOF", X(79)},
      {"\x1b[1~", X(71)},
      {"\x1b[2~", X(82)},
      {"\x1b[3~", X(83)},
      {"\x1b[4~", X(79)},
      {"\x1b[5~", X(73)},
      {"\x1b[6~", X(81)},
      {"\x1bOP", X(59)},
      {"\x1bOQ", X(60)},
      {"\x1bOR", X(61)},
      {"\x1bOS", X(62)},
      {"\x1b[15~", X(63)},
      {"\x1b[17~", X(64)},
      {"\x1b[18~", X(65)},
      {"\x1b[19~", X(66)},
      {"\x1b[20~", X(67)},
      {"\x1b[21~", X(68)},
      {"\x1b[23~", X(69)},
      {"\x1b[24~", X(134)},
      {"\x1b[Z", X(15)},
      {"\x1b[1;2A", X(72)},  // Shift with a cursor key: the plain key
      {"\x1b[1;2D", X(75)},
      {"\x1b[1;2H", X(71)},
      {"\x1b[2;2~", X(82)},
      {"\x1b[3;2~", X(83)},
      {"\x1b[5;2~", X(73)},
      {"\x1b[6;2~", X(81)},
      {"\x1b[1;5A", X(141)},
      {"\x1b[1;5B", X(145)},
      {"\x1b[1;5C", X(116)},
      {"\x1b[1;5D", X(115)},
      {"\x1b[1;5H", X(119)},
      {"\x1b[1;5F", X(117)},
      {"\x1b[2;5~", X(146)},
      {"\x1b[3;5~", X(147)},
      {"\x1b[5;5~", X(132)},
      {"\x1b[6;5~", X(118)},
      {"\x1b[1;3A", X(152)},
      {"\x1b[1;3B", X(160)},
      {"\x1b[1;3C", X(157)},
      {"\x1b[1;3D", X(155)},
      {"\x1b[1;3H", X(151)},
      {"\x1b[1;3F", X(159)},
      {"\x1b[5;3~", X(153)},
      {"\x1b[6;3~", X(161)},
      {"\x1b[2;3~", X(162)},
      {"\x1b[3;3~", X(163)},
      {"\x1b[1;2P", X(84)},
      {"\x1b[1;5P", X(94)},
      {"\x1b[1;3P", X(104)},
      {"\x1b[15;5~", X(98)},
      {"\x1b[21;2~", X(93)},
      {"\x1b[23;2~", X(135)},
      {"\x1b[24;2~", X(136)},
      {"\x1b[23;5~", X(137)},
      {"\x1b[24;5~", X(138)},
      {"\x1b[24;3~", X(140)},
      {"\x1b[1;2Z", X(15)},
      {"\x1b[2A", X(72)},  // older xterms: the modifier alone
      {"\x1b[5D", X(115)},
      // The Linux console.
      {"\x1b[[A", X(59)},
      {"\x1b[[B", X(60)},
      {"\x1b[[C", X(61)},
      {"\x1b[[D", X(62)},
      {"\x1b[[E", X(63)},
      {"\x1b[G", X(76)},
      // rxvt.
      {"\x1b[7~", X(71)},
      {"\x1b[8~", X(79)},
      {"\x1b[a", X(72)},
      {"\x1b[b", X(80)},
      {"\x1b[c", X(77)},
      {"\x1b[d", X(75)},
      {"\x1bOa", X(141)},
      {"\x1bOb", X(145)},
      {"\x1bOc", X(116)},
      {"\x1bOd", X(115)},
      {"\x1b[2$", X(82)},
      {"\x1b[3$", X(83)},
      {"\x1b[7$", X(71)},
      {"\x1b[3^", X(147)},
      {"\x1b[5^", X(132)},
      {"\x1b[11^", X(94)},
      // vt100 SS3 and the keypad in application mode.
      {"\x1bOA", X(72)},
      {"\x1bOB", X(80)},
      {"\x1bOC", X(77)},
      {"\x1bOD", X(75)},
      {"\x1bOE", X(76)},
      {"\x1bOM", C(13)},
      {"\x1bOp", C(U'0')},
      {"\x1bOy", C(U'9')},
      {"\x1bOj", C(U'*')},
      {"\x1bOk", C(U'+')},
      {"\x1bOl", C(U',')},
      {"\x1bOm", C(U'-')},
      {"\x1bOn", C(U'.')},
      {"\x1bOo", C(U'/')},
      {"\x1bOX", C(U'=')},
      {"\x1bO2P", X(84)},
      {"\x1bO5A", X(141)},
      // Keys without a PC code: one key that means nothing.
      {"\x1b[1;6D", N},  // Ctrl-Shift-Left
      {"\x1b[1;7A", N},
      {"\x1b[1;4A", N},
      {"\x1b[1;9A", N},  // Meta
      {"\x1b[1;6~", N},
      {"\x1b[1;5Z", N},
      {"\x1b[25~", N},
      {"\x1b[29~", N},
      {"\x1b[200~", N},
      {"\x1b[27;5;13~", N},  // modifyOtherKeys
      {"\x1b[13;5u", N},
      {"\x1b[?1;2c", N},     // a terminal's report
      {"\x1b[<0;10;5M", N},  // a mouse report
      {"\x1b[I", N},         // focus
      {"\x1b[2 q", N},       // an intermediate byte
      {"\x1b[1:2A", N},      // sub-parameters
      {"\x1b[2@", N},        // rxvt Ctrl-Shift
      {"\x1b[99$", N},
      {"\x1bOz", N},
      {"\x1bOI", N},
      {"\x1b[[F", N},
      // Alt and one character.
      {"\x1b\r", N},
      {"\x1b\x7f", Evento::sin_sentido(Evento::kAltRetroceso)},  // a line edits with it
      {"\x1b\x08", Evento::sin_sentido(Evento::kAltRetroceso)},
      {"\x1b\t", N},
      {"\x1b ", N},
      {"\x1b,", N},
      {"\x1b.", N},
      {"\x1b/", N},
      {"\x1b\x1a", N},  // Ctrl-Alt-Z is not Ctrl-Z
      {"\x1b\xc3\xb1", N},
      {"\x1bs", X(31)},  // Alt-S, not s
      {"\x1bZ", X(44)},
  };
  for (const auto& [bytes, tecla] : casos) {
    Decodificador d({}, true);
    EXPECT_EQ(decodificar(d, bytes), Teclas{tecla}) << bytes.substr(1);
    EXPECT_EQ(decodificar(d, bytes + "x"), (Teclas{tecla, C(U'x')})) << bytes.substr(1);
    EXPECT_EQ(por_bytes(d, bytes + "x"), (Teclas{tecla, C(U'x')})) << bytes.substr(1);
  }
}

TEST(Decodificador, EscYSecuenciasRotas) {
  const std::vector<std::pair<std::string, Teclas>> casos = {
      {"\x1b\x1b", {C(27), C(27)}},
      {"\x1b\x1b\x1b", {C(27), C(27), C(27)}},
      {"\x1b\x1b[A", {C(27), X(72)}},
      {"\x1b[1;5", {N}},  // cut short when the wait ends: one key
      {"\x1b[[", {N}},
      {"\x1b\xc3", {N}},
      {"\x1bO5", {N}},
      {"\x1b[1\r", {N, C(13)}},  // a byte with no place in a sequence ends it
      {"\x1b[\r", {N, C(13)}},
      {"\x1bO\r", {X(24), C(13)}},
      {"\x1b[1;\x1b[B", {N, X(80)}},
      {"\x1b[12\x03", {N, C(3)}},
  };
  for (const auto& [bytes, esperado] : casos) {
    EXPECT_EQ(decodificar(Decodificador({}, true), bytes), esperado) << bytes.substr(1);
    EXPECT_EQ(por_bytes(Decodificador({}, true), bytes), esperado) << bytes.substr(1);
  }
}

// The terminal's description names its own sequences first: the Linux
// console's Shift-F1 is Esc [ 25 ~.
TEST(Decodificador, LaDescripcionDelTerminalMandaPrimero) {
  Decodificador d({{"\x1b[25~", X(84)}, {"\x1b[A", X(80)}, {"\x08", C(127)}}, true);
  EXPECT_EQ(decodificar(d, "\x1b[25~\x1b[A\x1b[B\x08"), (Teclas{X(84), X(80), X(80), C(127)}));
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
  // A sequence with parameters waits as long, then is one key.
  d.meter("\x1b[1;", 200);
  EXPECT_FALSE(d.sacar(210));
  d.meter("5", 215);
  EXPECT_FALSE(d.sacar(220));
  EXPECT_EQ(d.sacar(250), N);
  EXPECT_TRUE(d.vacio());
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

// Typed text in normalization form C: a letter and the combining marks that
// follow it in what has arrived are one character where Unicode has one.
TEST(Decodificador, ComponeLasMarcasQueSiguen) {
  const std::vector<std::pair<std::string, Teclas>> casos = {
      {"e\xcc\x81", {C(U'é')}},
      {"ae\xcc\x81x", {C(U'a'), C(U'é'), C(U'x')}},
      {"n\xcc\x83o", {C(U'ñ'), C(U'o')}},
      {"\xc3\xa9\xcc\x81", {C(U'é'), C(0x301)}},  // nothing to compose with: the mark stays
      {"x\xcc\x81", {C(U'x'), C(0x301)}},
      {"\xcc\x81", {C(0x301)}},
      {"\xe1\x84\x80\xe1\x85\xa1", {C(0xAC00)}},  // Hangul: a leading consonant and a vowel
      {"\x1bOAe\xcc\x81", {X(72), C(U'é')}},
  };
  for (const auto& [bytes, esperado] : casos) {
    EXPECT_EQ(decodificar(bytes), esperado) << bytes;
    std::deque<Evento> cola;
    Decodificador d(secuencias(), true);
    d.meter(bytes, 0);
    d.sacar_todas(0, cola);
    EXPECT_EQ(Teclas(cola.begin(), cola.end()), esperado) << bytes;
  }
  // A mark cut in two waits for its second byte; one that comes in a later
  // read than its letter is a character of its own.
  Decodificador d(secuencias(), true);
  d.meter("e\xcc", 0);
  EXPECT_FALSE(d.sacar(1));
  d.meter("\x81", 2);
  EXPECT_EQ(d.sacar(2), C(U'é'));
  d.meter("e", 3);
  EXPECT_EQ(d.sacar(3), C(U'e'));
  d.meter("\xcc\x81", 4);
  EXPECT_EQ(d.sacar(4), C(0x301));
}

// Another character set: a made-up one where 0x8E begins two-byte
// characters and 0x80 is none.
TEST(Decodificador, JuegoDeCaracteresDelLocale) {
  Decodificador::Juego juego = [](std::string_view b) -> Decodificador::Caracter {
    auto x = static_cast<unsigned char>(b[0]);
    if (x == 0x80) return {1, 0xFFFD};
    if (x != 0x8E) return {1, x == 0xA4 ? U'€' : x};
    if (b.size() < 2) return {0, 0};
    return {2, static_cast<char32_t>(0x3000 + static_cast<unsigned char>(b[1]))};
  };
  Decodificador d({}, juego);
  EXPECT_EQ(decodificar(d, "a\xa4\xf1\x8e\x41\x80\x1b[A\x8e"),
            (Teclas{C(U'a'), C(U'€'), C(U'ñ'), C(0x3041), C(0xFFFD), X(72), C(0xFFFD)}));
  EXPECT_EQ(por_bytes(d, "\x8e\x41\x1b\x8e\x41"), (Teclas{C(0x3041), N}));
}

}  // namespace
}  // namespace senderos
