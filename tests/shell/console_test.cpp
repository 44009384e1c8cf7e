/*
 * Checks the windowed console by feeding it scripted keys and comparing the cells, cursor, return
 * values, bells and redraw counts that result. The window tests share a fixture that starts with
 * one full-screen window, so whatever they open is stacked on it. The keyboard tests build a
 * script first, hand it to a terminal and then read through a console on that terminal, since the
 * reads use up the keys in order. The list tests have no written-out result: they run two consoles
 * side by side, one with the fast list writer and one writing name by name, and require both to
 * end alike.
 */
#include "shell/console.hpp"

#include <gtest/gtest.h>

#include "apoyo.hpp"
#include "graph/dialogos/escribir_lista.hpp"
#include "shell/editor_linea.hpp"
#include "texto/entero.hpp"

namespace senderos {
namespace {

using prueba::lineas;

// Screen positions and window positions differ here. fila() and pantalla().en() count from the
// corner of the screen, while the cursor and the writing calls count from the first cell inside
// the frame. In a framed window at row 0, column 0, inner cell (0, 1) is therefore screen cell (1,
// 2).
struct ConsolaPrueba : ::testing::Test {
  // Must stay above con, which is constructed from it: members are built in declaration order and
  // destroyed in reverse. Its script has no keys, so the fixture serves tests that only write.
  TerminalGuion terminal{{}};
  Consola con{terminal};
  void SetUp() override { con.crear_ventana(1, 7, 7, U"", 0, 0, 25, 80); }
  std::string fila(int f, int c, int n) { return prueba::celdas(con.pantalla(), f, c, n); }
};

TEST_F(ConsolaPrueba, MarcoYEsquinas) {
  // The last four arguments are top row, left column, height and width, frame included: rows 2 to
  // 5 and columns 3 to 8, which puts the bottom border on row 5.
  con.crear_ventana(2, 7, 7, U"", 2, 3, 4, 6);
  EXPECT_EQ(fila(2, 3, 6), "┌────┐");
  EXPECT_EQ(fila(3, 3, 6), "│    │");
  EXPECT_EQ(fila(5, 3, 6), "└────┘");
  EXPECT_EQ(con.ventana_actual(), 2);
  EXPECT_EQ(con.fila_cursor(), 0);
  EXPECT_EQ(con.columna_cursor(), 0);
}

TEST_F(ConsolaPrueba, QuitarRestauraLoCubiertoYElCreador) {
  con.poner_cursor(3, 3);
  con.escribir(U"debajo de todo");
  // A copy by value, so later drawing cannot change it and the final comparison is against the
  // real earlier state.
  Pantalla antes = con.pantalla();
  con.crear_ventana(5, 49, 72, U"", 2, 2, 5, 20);
  con.escribir(U"encima");
  // Overlaps window 5 only in part, and both cover some of the text on screen row 4. Removing them
  // one by one has to bring back first what window 6 hid, then what window 5 hid.
  con.crear_ventana(6, 7, 7, U"", 3, 10, 5, 20);
  EXPECT_NE(con.pantalla(), antes);
  con.quitar_ventana();
  EXPECT_EQ(con.ventana_actual(), 5);
  con.quitar_ventana();
  EXPECT_EQ(con.ventana_actual(), 1);
  EXPECT_EQ(con.pantalla(), antes);
}

TEST_F(ConsolaPrueba, ActivarTraeAlFrenteElContenido) {
  con.crear_ventana(2, 7, 7, U"", 2, 2, 5, 20);
  con.escribir(U"dos");
  // The same rectangle as window 2, so only the window in front can be seen, and the text at
  // screen cell (3, 3) tells which one it is.
  con.crear_ventana(3, 7, 7, U"", 2, 2, 5, 20);
  con.escribir(U"tres");
  EXPECT_EQ(fila(3, 3, 4), "tres");
  con.activar_ventana(2);
  EXPECT_EQ(fila(3, 3, 3), "dos");
  EXPECT_EQ(con.ventana_actual(), 2);
}

TEST_F(ConsolaPrueba, EscribirPasaALaLineaSiguienteYTabula) {
  con.crear_ventana(2, 7, 7, U"", 0, 0, 4, 7);  // interior 2 x 5
  con.escribir(U"abcdefg");
  auto l = lineas(con.pantalla(), 0, 0, 4, 7);
  EXPECT_EQ(l[0], "abcde");
  EXPECT_EQ(l[1], "fg");
  con.limpiar_ventana();
  // Tab stops are every 8 columns, and this interior has only 5, so the tab runs past the edge.
  con.escribir(U"ab\tc");
  EXPECT_EQ(con.fila_cursor(), 1);  // column 8 is past the edge: c went on below
  con.limpiar_ventana();
  con.crear_ventana(3, 7, 7, U"", 5, 0, 3, 20);
  // One inner row of 18 columns: the first tab goes from column 2 to 8 and the second from 9 to
  // 16, so d still fits on the row.
  con.escribir(U"ab\tc\td");
  EXPECT_EQ(lineas(con.pantalla(), 5, 0, 3, 20)[0], "ab      c       d");
}

TEST_F(ConsolaPrueba, LaLineaLlenaNoDejaUnaLineaVacia) {
  con.crear_ventana(2, 7, 7, U"", 0, 0, 5, 7);  // interior 3 x 5
  con.escribir(U"abcde");
  // Five characters fill the row exactly. The wrap and the explicit new line must count as one
  // step down, otherwise x would land on the third row.
  con.nueva_linea();
  con.escribir(U"x");
  auto l = lineas(con.pantalla(), 0, 0, 5, 7);
  EXPECT_EQ(l[0], "abcde");
  EXPECT_EQ(l[1], "x");
}

TEST_F(ConsolaPrueba, NuevaLineaEnLaUltimaDesplaza) {
  con.crear_ventana(2, 7, 7, U"", 0, 0, 4, 10);  // interior 2 rows
  con.escribir(U"uno");
  con.nueva_linea();
  con.escribir(U"dos");
  con.nueva_linea();
  // With two inner rows, the second new line has already pushed "uno" out. Only the interior
  // scrolls, which the corner check below confirms.
  con.escribir(U"tres");
  auto l = lineas(con.pantalla(), 0, 0, 4, 10);
  EXPECT_EQ(l, (std::vector<std::string>{"dos", "tres"}));
  EXPECT_EQ(fila(0, 0, 1), "┌");
}

TEST_F(ConsolaPrueba, CampoRellenaYCortaSinMoverElCursor) {
  con.crear_ventana(2, 49, 72, U"", 0, 0, 4, 12);
  con.poner_cursor(1, 2);
  // Row, column, width, text: the field takes inner columns 1 to 5, and the three cells after "ab"
  // are blanked. The next call cuts "abcdef" to its width of 3.
  con.escribir_campo(0, 1, 5, U"ab");
  con.escribir_campo(1, 0, 3, U"abcdef");
  auto l = lineas(con.pantalla(), 0, 0, 4, 12);
  EXPECT_EQ(l[0], " ab");
  EXPECT_EQ(l[1], "abc");
  EXPECT_EQ(con.pantalla().en(1, 6).atributo, 49);
  EXPECT_EQ(con.fila_cursor(), 1);
  EXPECT_EQ(con.columna_cursor(), 2);
  // Recolours inner columns 1 to 3, that is screen columns 2 to 4. The cells on either side keep
  // 49, and the characters stay as they were.
  con.color_campo(0, 1, 3, 112);
  EXPECT_EQ(con.pantalla().en(1, 1).atributo, 49);
  EXPECT_EQ(con.pantalla().en(1, 2).atributo, 112);
  EXPECT_EQ(con.pantalla().en(1, 4).atributo, 112);
  EXPECT_EQ(con.pantalla().en(1, 5).atributo, 49);
  EXPECT_EQ(con.pantalla().en(1, 3).caracter, U'b');
  EXPECT_EQ(con.pantalla().en(0, 0).atributo, 72);
}

TEST_F(ConsolaPrueba, LimpiarBlanqueaConElAtributoDeLaVentana) {
  con.crear_ventana(2, 49, 72, U"", 0, 0, 4, 12);
  con.escribir(U"hola");
  // Gives the cells a colour other than the window's, so the check on cell (1, 1) shows that
  // clearing resets the attribute as well as the character.
  con.color_campo(0, 0, 4, 112);
  con.limpiar_ventana();
  EXPECT_EQ(con.pantalla().en(1, 1), (Celda{U' ', 49}));
  EXPECT_EQ(con.columna_cursor(), 0);
}

#ifndef SENDEROS_ABORTAR_SI_MAL_USO
// Each refused request breaks one rule: a number outside 1 to 127, a window whose rows 20 to 29
// pass the bottom of a 25-row screen, a 2 x 2 frame with no room inside, and a window that does
// not exist. None may change the screen or the stack.
TEST_F(ConsolaPrueba, PeticionesFueraDeLimitesSeIgnoran) {
  Pantalla antes = con.pantalla();
  con.crear_ventana(0, 7, 7, U"", 0, 0, 5, 5);
  con.crear_ventana(128, 7, 7, U"", 0, 0, 5, 5);
  con.crear_ventana(2, 7, 7, U"", 20, 0, 10, 5);
  con.crear_ventana(2, 7, 7, U"", 0, 0, 2, 2);
  con.activar_ventana(9);
  EXPECT_EQ(con.pantalla(), antes);
  EXPECT_EQ(con.numero_ventanas(), 1);
  // The number 2 is used again each time, and each accepted call adds a window to the stack until
  // the limit, after which calls are dropped. The 40 removals then go on past the empty stack, and
  // writing with no window left must do no harm.
  for (int i = 0; i < 40; ++i) con.crear_ventana(2, 7, 7, U"", 0, 0, 3, 3);
  EXPECT_EQ(con.numero_ventanas(), kMaxVentanas);
  for (int i = 0; i < 40; ++i) con.quitar_ventana();
  EXPECT_EQ(con.numero_ventanas(), 0);
  con.escribir(U"nada");
}
#else
// EXPECT_DEATH runs its statement in a child process and matches the text against the child's
// error output, so con is unchanged between the three checks.
TEST_F(ConsolaPrueba, PeticionesFueraDeLimitesAbortan) {
  EXPECT_DEATH(con.crear_ventana(128, 7, 7, U"", 0, 0, 5, 5), "1..127");
  EXPECT_DEATH(con.crear_ventana(2, 7, 7, U"", 20, 0, 10, 5), "fuera de la pantalla");
  EXPECT_DEATH(con.activar_ventana(9), "no existe");
}
#endif

// ---------------------------------------------------------------- keyboard

struct Lectura {
  Guion teclas;
  std::optional<std::u32string> linea;
};

// Reads one line in a fresh console, so no case inherits keys or screen from another. The result
// is empty when the line was cancelled, which is not the same as an accepted line of no
// characters. The cursor is reported only through pointers that are not null.
std::optional<std::u32string> leer(const Guion& g, int* fila = nullptr, int* col = nullptr) {
  TerminalGuion t(g.teclas);
  Consola c(t);
  c.crear_ventana(2, 7, 7, U"", 0, 0, 8, 30);
  c.escribir(U"?");
  auto r = c.leer_linea();
  if (fila) *fila = c.fila_cursor();
  if (col) *col = c.columna_cursor();
  return r;
}

TEST(LeerLinea, EdicionYFinales) {
  // Character 26 depends on the line: alone it cancels, after "ab" it accepts "ab". Esc cancels
  // even with text typed. For "aXbc", two Left keys (75) take the cursor from 3 to 1, where X goes
  // in.
  const std::vector<Lectura> casos = {
      {Guion{}.linea(U"hola"), U"hola"},
      {Guion{}.enter(), U""},
      {Guion{}.texto(U"  a b ").car(10), U"  a b "},
      {Guion{}.texto(U"abc").esc(), std::nullopt},
      {Guion{}.car(26), std::nullopt},
      {Guion{}.texto(U"ab").car(26), U"ab"},
      {Guion{}.texto(U"abc").car(8).enter(), U"ab"},
      {Guion{}.texto(U"abc").car(127).enter(), U"ab"},
      {Guion{}.texto(U"abc").ext(75).ext(75).car(U'X').enter(), U"aXbc"},
      {Guion{}.texto(U"abc").ext(71).ext(83).enter(), U"bc"},
      {Guion{}.texto(U"abc").ext(71).ext(77).ext(79).car(U'd').enter(), U"abcd"},
      {Guion{}.car(8).ext(75).ext(83).texto(U"x").enter(), U"x"},
      {Guion{}.texto(U"a").car(0x1c).car(9).ext(72).texto(U"b").enter(), U"ab"},
      {Guion{}.texto(U"Ávila ñ ¿α→").enter(), U"Ávila ñ ¿α→"},
      {Guion{}.texto(U"a\u0301漢b").enter(), U"ab"},
      {Guion{}.texto(U"a").sin_sentido().texto(U"b").enter(), U"ab"},
  };
  for (const auto& caso : casos) EXPECT_EQ(leer(caso.teclas), caso.linea);
}

// A character that cannot go into a cell is refused with the bell, so that
// what the line shows is what it holds; keys that edit or mean nothing ring
// nothing.
TEST(LeerLinea, CampanaAlRechazar) {
  struct Caso {
    Guion teclas;
    std::u32string linea;
    // Counts start at 1 and include the refused key: in "x日y" the second key is refused, giving
    // {2}. Keeping the count rather than a total shows which key rang.
    std::vector<std::size_t> campanas;  // keys read when each rang
  };
  const std::vector<Caso> casos = {
      {Guion{}.texto(U"x日y").enter(), U"xy", {2}},
      {Guion{}.texto(U"a\u0301\tb").enter(), U"ab", {2, 3}},
      {Guion{}.texto(U"a").car(0x1c).car(0xFFFD).car(0xFFFF).enter(), U"a", {2, 3, 4}},
      {Guion{}.texto(U"ab").ext(75).ext(73).sin_sentido().car(8).texto(U"é").enter(), U"éb", {}},
  };
  for (const auto& caso : casos) {
    TerminalGuion t(caso.teclas.teclas);
    Consola c(t);
    c.crear_ventana(2, 7, 7, U"", 0, 0, 8, 30);
    EXPECT_EQ(c.leer_linea(), caso.linea);
    EXPECT_EQ(t.campanas(), caso.campanas) << a_utf8(caso.linea);
  }
}

TEST(LeerLinea, CientoVeintisieteComoMucho) {
  Guion g;
  // Three keys more than fit. The extra ones are dropped, Enter still ends the line, and index
  // 126, the last kept, holds 'w' since 126 % 26 is 22.
  for (int i = 0; i < 130; ++i) g.car(U'a' + i % 26);
  auto r = leer(g.enter());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->size(), EditorLinea::kMaximo);
  EXPECT_EQ((*r)[126], U'a' + 126 % 26);
}

TEST(LeerLinea, EcoYCursorAlAcabar) {
  // Left puts the cursor before c and Backspace takes out b, so Enter comes with the cursor inside
  // the line. The cell where c used to be must be blanked, and the cursor must still go to the
  // start of the next row.
  TerminalGuion t(Guion{}.texto(U"abc").ext(75).car(8).enter().teclas);
  Consola c(t);
  c.crear_ventana(2, 7, 7, U"", 0, 0, 8, 30);
  c.escribir(U"?");
  auto r = c.leer_linea();
  EXPECT_EQ(r, U"ac");
  EXPECT_EQ(prueba::lineas(c.pantalla(), 0, 0, 8, 30)[0], "?ac");
  EXPECT_EQ(c.fila_cursor(), 1);
  EXPECT_EQ(c.columna_cursor(), 0);
}

TEST(LeerLinea, UnaLineaLargaSigueDebajoYAcabaEnLaSiguiente) {
  TerminalGuion t(Guion{}.linea(std::u32string(30, U'x')).teclas);
  Consola c(t);
  c.crear_ventana(2, 7, 7, U"", 0, 0, 5, 12);  // interior 3 x 10
  c.escribir(U"?");
  c.leer_linea();
  auto l = prueba::lineas(c.pantalla(), 0, 0, 5, 12);
  // 31 characters over 10 columns take 4 rows, and the line after them a
  // fifth: the 3-row window scrolled twice.
  EXPECT_EQ(l[0], "xxxxxxxxxx");
  EXPECT_EQ(l[1], "x");
  EXPECT_EQ(l[2], "");
  EXPECT_EQ(c.fila_cursor(), 2);
  EXPECT_EQ(c.columna_cursor(), 0);
}

TEST(LeerEntero, Formatos) {
  // The range is that of a signed 16-bit integer. Blanks around the number are skipped but not
  // inside it, a plus sign is refused, and a run of digits far too long must give no value instead
  // of wrapping round.
  const std::vector<std::pair<std::u32string, std::optional<int>>> casos = {
      {U"12", 12},
      {U"  12  ", 12},
      {U"-5", -5},
      {U"0", 0},
      {U"-0", 0},
      {U"32767", 32767},
      {U"-32768", -32768},
      {U"32768", std::nullopt},
      {U"-32769", std::nullopt},
      {U"", std::nullopt},
      {U"   ", std::nullopt},
      {U"1a", std::nullopt},
      {U"+3", std::nullopt},
      {U"- 3", std::nullopt},
      {U"1 2", std::nullopt},
      {U"99999999999999999999", std::nullopt},
      {U"007", 7},
      {U"--1", std::nullopt},
  };
  for (const auto& [texto, valor] : casos) EXPECT_EQ(analizar_entero(texto), valor) << a_utf8(texto);
  TerminalGuion t(Guion{}.linea(U" 42 ").texto(U"x").esc().teclas);
  Consola c(t);
  c.crear_ventana(2, 7, 7, U"", 0, 0, 8, 30);
  EXPECT_EQ(c.leer_entero(), 42);
  EXPECT_EQ(c.leer_entero(), std::nullopt);
}

TEST(LeerCaracter, ExtendidasDanCeroYLuegoElCodigo) {
  // An extended key takes two reads, so six keys feed nine reads. The order of the checks below is
  // the order of the queue.
  TerminalGuion t(Guion{}.ext(72).ext(68).car(U'a').car(26).ext(26).car(U'ñ').teclas);
  Consola c(t);
  c.crear_ventana(1, 7, 7, U"", 0, 0, 25, 80);
  EXPECT_EQ(c.leer_caracter(), U'\0');
  EXPECT_EQ(c.leer_caracter(), char32_t{72});
  EXPECT_EQ(c.leer_caracter(), U'\0');
  EXPECT_EQ(c.leer_caracter(), char32_t{68});
  EXPECT_EQ(c.leer_caracter(), U'a');
  EXPECT_EQ(c.leer_caracter(), std::nullopt);  // Ctrl-Z
  EXPECT_EQ(c.leer_caracter(), U'\0');
  EXPECT_EQ(c.leer_caracter(), std::nullopt);  // 26 as a scan code
  EXPECT_EQ(c.leer_caracter(), U'ñ');
  EXPECT_EQ(Consola::codigo_caracter(U'ñ'), 0xA4);
  EXPECT_EQ(Consola::codigo_caracter(U'¿'), 0xA8);
  EXPECT_EQ(Consola::codigo_caracter(U's'), 115);
  // Á has no code of its own here and gets 255.
  EXPECT_EQ(Consola::codigo_caracter(U'Á'), 255);
  EXPECT_THROW(c.leer_caracter(), TerminalPerdido);  // no keys left: the terminal is gone
}

TEST(Consola, SinRedibujarMientrasHayTeclasEsperando) {
  Guion g;
  for (int i = 0; i < 50; ++i) g.linea(U"nombre");
  TerminalGuion t(g.teclas);
  // Makes the terminal act as if more keys were waiting, as in a paste. Fifty lines are then read
  // without one redraw, and the screen is presented once when the script runs out, before the
  // exception leaves.
  t.pegar(true);
  Consola c(t);
  c.crear_ventana(1, 7, 7, U"", 0, 0, 25, 80);
  for (int i = 0; i < 50; ++i) c.leer_linea();
  EXPECT_EQ(t.presentaciones(), 0U);
  EXPECT_THROW(c.leer_linea(), TerminalPerdido);
  EXPECT_EQ(t.presentaciones(), 1U);
}

TEST(Utf8, IdaYVuelta) {
  std::u32string t = U"a¿ñ→😀\u2500";
  EXPECT_EQ(de_utf8(a_utf8(t)), t);
  // The literal is split because a hex escape takes every hex digit after it: written in one
  // piece, "\xffa" would be read as a single escape. The lone 0xC3 at the end is a sequence cut
  // short and gives one replacement character.
  EXPECT_EQ(de_utf8("\xff"
                    "a\xc3"),
            U"\uFFFDa\uFFFD");
  // Overlong, a surrogate, past U+10FFFF: each byte no character.
  EXPECT_EQ(de_utf8("\xc0\x9b\xed\xa0\x80\xf4\x90\x80\x80"), std::u32string(9, U'\uFFFD'));
}

// A long list passes over the names that only scroll through the window:
// the screen and the cursor end as when every name is drawn, and so does
// what is written after it.
TEST(Consola, UnaListaLargaAcabaComoSiSeDibujaraEntera) {
  prueba::Pares pares;
  for (int i = 0; i < 60; ++i)
    pares.push_back(
        {std::u32string(static_cast<std::size_t>(i % 9 + 1), static_cast<char32_t>(U'a' + i % 26)),
         i % 7 == 0 ? U"\u00e9t\u00e9" : U""});
  const AlmacenArcos arcos = prueba::almacen(pares);
  struct Ventana {
    int alto, ancho;
    std::uint8_t marco;
  };
  // Small windows make names break across rows: inside the 3 x 7 frame there is one row of 5
  // columns, so a name of 9 letters needs two rows and scrolls by itself.
  for (Ventana v : {Ventana{8, 75, 7}, Ventana{3, 7, 7}, Ventana{4, 4, 0}, Ventana{5, 1, 0}}) {
    // Text already in the window shifts the column where the list begins, and with it every later
    // wrap.
    for (std::u32string_view antes : {U"", U"lista de nodos :", U"abc"}) {
      for (std::size_t n : {0, 1, 2, 5, 17, 40, 100, 333, 1000}) {
        std::vector<int> ids;
        for (std::size_t i = 0; i < n; ++i)
          ids.push_back(static_cast<int>((i * 7) % static_cast<std::size_t>(arcos.num_nodos())));
        // Console a gets the list writer under test, b the plain loop that serves as the
        // reference. Both start from the same windows and text.
        TerminalGuion ta{{}}, tb{{}};
        Consola a{ta}, b{tb};
        for (Consola* c : {&a, &b}) {
          c->crear_ventana(1, 7, 7, U"", 0, 0, 25, 80);
          c->crear_ventana(2, 7, v.marco, U"", 3, 2, v.alto, v.ancho);
          c->escribir(antes);
        }
        escribir_lista(a, arcos, ids);
        for (int id : ids) {
          b.escribir_utf8(arcos.texto(id));
          b.escribir(U' ');
        }
        SCOPED_TRACE(testing::Message() << v.alto << "x" << v.ancho << " '" << a_utf8(antes) << "' " << n);
        EXPECT_EQ(a.fila_cursor(), b.fila_cursor());
        EXPECT_EQ(a.columna_cursor(), b.columna_cursor());
        EXPECT_EQ(a.pantalla(), b.pantalla());
        // Equal cells and cursor could still hide a difference in what happens next, such as at a
        // row just filled. Writing on, with a new line between, would bring it out.
        for (Consola* c : {&a, &b}) {
          c->escribir(U"x");
          c->nueva_linea();
          c->escribir(U"fin");
        }
        EXPECT_EQ(a.pantalla(), b.pantalla());
      }
    }
  }
}

// The node list of the whole graph, as option 7 writes it: when every name
// is printable ASCII the names passed over are found from the store's byte
// counts alone, otherwise by reading them; either way it ends as when every
// name is drawn. A name of another kind after ASCII ones, even the last,
// takes the reading path.
TEST(Consola, LasListasAcabanComoSiSeDibujaranEnteras) {
  for (std::u32string_view ultimo : {U"", U"\u00e9t\u00e9", U"\x7f"}) {
    for (std::size_t n : {0, 1, 2, 17, 100, 1000}) {
      prueba::Pares pares;
      // The index at the end keeps the names distinct: 10 gives "kk10", two letters since 10 % 9 +
      // 1 is 2.
      for (std::size_t i = 0; i < n; ++i)
        pares.push_back(
            {std::u32string(i % 9 + 1, static_cast<char32_t>(U'a' + i % 26)) + de_utf8(std::to_string(i)),
             U"a1"});
      if (!ultimo.empty()) pares.push_back({std::u32string(ultimo), U"a1"});
      const AlmacenArcos arcos = prueba::almacen(pares);
      const NodosDelGrafo nodos(arcos);
      // Makes sure each case takes the path it is meant for. Without this check both kinds of
      // graph could go through the reading path and the comparisons would still pass. A graph with
      // no nodes counts as printable.
      ASSERT_EQ(nodos.imprimibles(), ultimo.empty());
      struct Ventana {
        int alto, ancho;
        std::uint8_t marco;
      };
      for (Ventana v : {Ventana{8, 75, 7}, Ventana{3, 7, 7}, Ventana{5, 1, 0}}) {
        TerminalGuion ta{{}}, tb{{}};
        Consola a{ta}, b{tb};
        for (Consola* c : {&a, &b}) {
          c->crear_ventana(1, 7, 7, U"", 0, 0, 25, 80);
          c->crear_ventana(2, 7, v.marco, U"", 3, 2, v.alto, v.ancho);
          c->escribir(U"lista de nodos :");
        }
        escribir_lista(a, nodos);
        for (int i = 0; i < nodos.size(); ++i) {
          b.escribir_utf8(nodos.texto(i));
          b.escribir(U' ');
        }
        SCOPED_TRACE(testing::Message() << v.alto << "x" << v.ancho << " " << n << " " << a_utf8(ultimo));
        EXPECT_EQ(a.fila_cursor(), b.fila_cursor());
        EXPECT_EQ(a.columna_cursor(), b.columna_cursor());
        EXPECT_EQ(a.pantalla(), b.pantalla());
        // A walk: the nodes out of order and again, the last one at its end.
        std::vector<int> paseo;
        // For 18 nodes this gives 54 entries: 0, 7, 14, 3, 10 and so on. With no nodes the loop
        // does not run, so there is no remainder by zero.
        for (int i = 0; i < 3 * nodos.size(); ++i) paseo.push_back(i * 7 % nodos.size());
        if (!paseo.empty()) paseo.push_back(nodos.size() - 1);
        // Continues in the same windows, so this list starts wherever the first one left the
        // cursor, often in a window that has already scrolled.
        escribir_lista(a, arcos, paseo);
        for (int x : paseo) {
          b.escribir_utf8(arcos.texto(x));
          b.escribir(U' ');
        }
        EXPECT_EQ(a.fila_cursor(), b.fila_cursor());
        EXPECT_EQ(a.columna_cursor(), b.columna_cursor());
        EXPECT_EQ(a.pantalla(), b.pantalla());
      }
    }
  }
}

}  // namespace
}  // namespace senderos
