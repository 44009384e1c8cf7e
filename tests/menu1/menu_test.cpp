/*
 * Drives the menu with scripted keys on an 80 by 25 screen and checks the option it returns and
 * what it draws. Nearly every test goes through correr, which photographs the screen before the
 * menu, at the last key and after it closes. The expected positions rest on the eight real option
 * texts, so a change to that table moves the box and the results.
 */
#include "menu1/menu.hpp"

#include <gtest/gtest.h>

#include "apoyo.hpp"

namespace senderos {
namespace {

std::vector<std::u32string> textos() {
  std::vector<std::u32string> r;
  for (const auto& e : tabla_menu(false)) r.push_back(e.texto);
  return r;
}

struct Resultado {
  std::optional<int> valor;
  Pantalla antes, durante, despues;  // durante: just before the last key
};

// Writes a text on the screen before the first snapshot, so that a restored screen can be told
// from a blank one. If the terminal kept no view, durante stays as constructed.
Resultado correr(const Guion& g, int fila = 8, int columna = 20,
                 const std::vector<std::u32string>& opciones = textos()) {
  TerminalGuion t(g.teclas);
  Consola c(t);
  c.crear_ventana(1, 7, 7, U"", 0, 0, 25, 80);
  c.poner_cursor(4, 4);
  c.escribir(U"Elige una opcion del menu");
  Resultado r;
  r.antes = c.pantalla();
  r.valor = menu(c, fila, columna, opciones);
  if (!t.vistas().empty()) r.durante = t.vistas().back();
  r.despues = c.pantalla();
  return r;
}

// Eight options and two border rows give 10 rows, 8 to 17. The longest text has 48 characters, and
// the box is 52 columns wide, 20 to 71.
TEST(Menu, TamanoSitioYBarra) {
  auto r = correr(Guion{}.enter());
  EXPECT_EQ(r.valor, 1);
  const Pantalla& p = r.durante;
  EXPECT_EQ(p.en(8, 20).caracter, U'┌');
  EXPECT_EQ(p.en(8, 71).caracter, U'┐');
  EXPECT_EQ(p.en(17, 20).caracter, U'└');
  EXPECT_EQ(p.en(17, 71).caracter, U'┘');
  EXPECT_EQ(p.en(8, 20).atributo, kAtributoMarcoMenu);
  auto l = prueba::lineas(p, 8, 20, 10, 52);
  EXPECT_EQ(l[0], "Leer grafo");
  EXPECT_EQ(l[1], "Comprobar si existe algun camino entre dos nodos");
  EXPECT_EQ(l[6], "¿Existe ciclo euleriano?");
  EXPECT_EQ(l[7], "Salir");
  for (int c = 21; c < 71; ++c) {
    EXPECT_EQ(p.en(9, c).atributo, kAtributoBarra);
    EXPECT_EQ(p.en(10, c).atributo, kAtributoMenu);
  }
  EXPECT_EQ(p.en(9, 71).atributo, kAtributoMarcoMenu);
}

TEST(Menu, Resultados) {
  // Key 80 goes down and 72 up: down, down, up runs 1, 2, 3, 2. Nine times down stops at 8. Esc
  // gives 0 wherever the bar is, and character 26 gives no value. In the long case only the 80
  // near the end moves the bar, so key 68 accepts option 2.
  const std::vector<std::pair<Guion, std::optional<int>>> casos = {
      {Guion{}.enter(), 1},
      {Guion{}.ext(68), 1},
      {Guion{}.esc(), 0},
      {Guion{}.ext(80).ext(80).esc(), 0},
      {Guion{}.ext(80).ext(80).ext(72).enter(), 2},
      {Guion{}.ext(72).ext(72).enter(), 1},
      {Guion{}.ext(80).ext(80).ext(80).ext(80).ext(80).ext(80).ext(80).ext(80).ext(80).enter(), 8},
      {Guion{}
           .texto(U"a1 \t")
           .ext(15)
           .ext(75)
           .ext(77)
           .ext(71)
           .ext(79)
           .ext(82)
           .ext(83)
           .car(8)
           .car(3)
           .ext(73)
           .ext(81)
           .ext(45)
           .ext(59)
           .ext(80)
           .ext(68),
       2},
      {Guion{}.ext(80).car(26), std::nullopt},
      {Guion{}.sin_sentido().ext(80).sin_sentido().enter(), 2},  // a key without a meaning is ignored
  };
  for (const auto& [g, valor] : casos) EXPECT_EQ(correr(g).valor, valor);
}

TEST(Menu, FilasQueDejaLaBarra) {
  // Option n is on row 8 + n. The bar went through 1, 2 and 3 and back to 2, so rows 9 and 11 show
  // as visited.
  auto r = correr(Guion{}.ext(80).ext(80).ext(72).enter());
  const Pantalla& p = r.durante;
  EXPECT_EQ(p.en(9, 30).atributo, kAtributoVisitado);
  EXPECT_EQ(p.en(10, 30).atributo, kAtributoBarra);
  EXPECT_EQ(p.en(11, 30).atributo, kAtributoVisitado);
  for (int f = 12; f <= 16; ++f) EXPECT_EQ(p.en(f, 30).atributo, kAtributoMenu);
}

TEST(Menu, ArribaEnLaPrimeraYAbajoEnLaUltimaNoCambianNada) {
  Guion g;
  g.ext(72);
  auto arriba = correr(Guion{g}.enter());
  // The ignored x gives this run as many keys as the other, so both last views come just before
  // Enter.
  auto quieto = correr(Guion{}.car(U'x').enter());
  EXPECT_EQ(arriba.durante, quieto.durante);
  Guion abajo;
  for (int i = 0; i < 7; ++i) abajo.ext(80);
  // Guion{abajo} works on a copy, leaving the seven downs unchanged for the next run.
  auto al_final = correr(Guion{abajo}.enter());
  auto mas_alla = correr(Guion{abajo}.ext(80).enter());
  EXPECT_EQ(al_final.durante, mas_alla.durante);
  EXPECT_EQ(mas_alla.valor, 8);
}

TEST(Menu, AjustarPosicion) {
  EXPECT_EQ(ajustar_posicion(8, 20, 10, 52), (Esquina{8, 20}));
  // On 25 rows a box of 10 can start no lower than 25 - 10 = 15; on 80 columns one of 52 no
  // further right than 80 - 52 = 28.
  EXPECT_EQ(ajustar_posicion(20, 20, 10, 52), (Esquina{15, 20}));
  EXPECT_EQ(ajustar_posicion(8, 40, 10, 52), (Esquina{8, 28}));
  EXPECT_EQ(ajustar_posicion(15, 28, 10, 52), (Esquina{15, 28}));
  auto r = correr(Guion{}.enter(), 20, 40);
  EXPECT_EQ(r.durante.en(15, 28).caracter, U'┌');
}

TEST(Menu, AlCerrarLaPantallaVuelveAComoEstaba) {
  auto r = correr(Guion{}.ext(80).ext(80).enter());
  EXPECT_EQ(r.despues, r.antes);
}

TEST(Menu, ListaVaciaDa255SinTocarNada) {
  // The script has no keys, so 255 comes without one; it is distinct from the 0 of Esc and from
  // options 1 to 8.
  auto r = correr(Guion{}, 8, 20, {});
  EXPECT_EQ(r.valor, 255);
  EXPECT_EQ(r.despues, r.antes);
}

TEST(Menu, LongitudMaxima) {
  EXPECT_EQ(longitud_maxima(textos()), 48);
  EXPECT_EQ(longitud_maxima({U"", U""}), 0);
  EXPECT_EQ(contar_opciones(textos()), 8);
}

}  // namespace
}  // namespace senderos
