#include "shell/editor_linea.hpp"

#include <gtest/gtest.h>

#include "shell/texto/utf8.hpp"

namespace senderos {
namespace {

using R = EditorLinea::Resultado;

// A key list: characters as themselves, extended keys between brackets:
// <L> left, <R> right, <H> home, <E> end, <D> del; <B> backspace.
std::vector<Evento> teclas(std::u32string_view t) {
  std::vector<Evento> r;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == U'<' && i + 2 < t.size() && t[i + 2] == U'>') {
      switch (t[i + 1]) {
        case U'L': r.push_back(Evento::ext(75)); break;
        case U'R': r.push_back(Evento::ext(77)); break;
        case U'H': r.push_back(Evento::ext(71)); break;
        case U'E': r.push_back(Evento::ext(79)); break;
        case U'D': r.push_back(Evento::ext(83)); break;
        case U'B': r.push_back(Evento::car(8)); break;
        default: ADD_FAILURE() << "tecla desconocida";
      }
      i += 2;
    } else {
      r.push_back(Evento::car(t[i]));
    }
  }
  return r;
}

struct Caso {
  std::u32string teclas;
  R resultado;  // after the last key
  std::string texto;
  std::size_t cursor;
};

TEST(EditorLinea, Teclas) {
  const std::vector<Caso> casos = {
      {U"abc\r", R::aceptada, "abc", 3},    {U"abc\n", R::aceptada, "abc", 3},
      {U"\r", R::aceptada, "", 0},          {U"ab\x1b", R::cancelada, "ab", 2},
      {U"\x1a", R::cancelada, "", 0},       {U"ab\x1a", R::aceptada, "ab", 2},
      {U"abc<L><L>x", R::sigue, "axbc", 2}, {U"abc<H>x", R::sigue, "xabc", 1},
      {U"abc<H><E>x", R::sigue, "abcx", 4}, {U"abc<L><B>", R::sigue, "ac", 1},
      {U"abc<H><D>", R::sigue, "bc", 0},    {U"abc<D>", R::sigue, "abc", 3},
      {U"<B><L><H>", R::sigue, "", 0},      {U"ab<R><R>", R::sigue, "ab", 2},
      {U"a\x7f", R::sigue, "", 0},       // DEL as Backspace
      {U"a\tb\x01", R::sigue, "ab", 2},  // control characters are not inserted
      {U"a\u0301b", R::sigue, "ab", 2},  // nor combining marks
      {U"a日b", R::sigue, "ab", 2},      // nor double-width characters
      {U"Ávila ¿", R::sigue, "Ávila ¿", 7},
  };
  for (const auto& caso : casos) {
    EditorLinea e(
        [](char32_t c) { return c >= 0x20 && c != 0x7F && c != 0x301 && c != U'日' && c != U'\t'; });
    R r = R::sigue;
    for (const Evento& t : teclas(caso.teclas)) r = e.tecla(t);
    EXPECT_EQ(r, caso.resultado) << a_utf8(caso.teclas);
    EXPECT_EQ(a_utf8(e.texto()), caso.texto) << a_utf8(caso.teclas);
    EXPECT_EQ(e.cursor(), caso.cursor) << a_utf8(caso.teclas);
  }
}

TEST(EditorLinea, HastaCientoVeintisieteCaracteres) {
  EditorLinea e([](char32_t) { return true; });
  for (int i = 0; i < 200; ++i) e.tecla(Evento::car(U'x'));
  EXPECT_EQ(e.texto().size(), EditorLinea::kMaximo);
  EXPECT_EQ(e.tecla(Evento::car(U'y')), R::sigue);
  EXPECT_FALSE(e.cambio());
  e.tecla(Evento::car(8));
  e.tecla(Evento::car(U'y'));
  EXPECT_EQ(e.texto().back(), U'y');
}

TEST(EditorLinea, LoQueHayQueRedibujar) {
  EditorLinea e([](char32_t) { return true; });
  for (char32_t c : std::u32string_view(U"abcd")) e.tecla(Evento::car(c));
  e.tecla(Evento::ext(71));
  EXPECT_FALSE(e.cambio());  // moving changes no cell
  e.tecla(Evento::car(U'x'));
  EXPECT_EQ(e.cambio(), (EditorLinea::Cambio{0, 5}));
  e.tecla(Evento::ext(83));
  EXPECT_EQ(e.cambio(), (EditorLinea::Cambio{1, 5}));  // "xbcd": the old last cell is blanked
  e.tecla(Evento::ext(79));
  e.tecla(Evento::car(8));
  EXPECT_EQ(e.cambio(), (EditorLinea::Cambio{3, 4}));
}

}  // namespace
}  // namespace senderos
