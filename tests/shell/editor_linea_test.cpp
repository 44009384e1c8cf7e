#include "shell/editor_linea.hpp"

#include <gtest/gtest.h>

#include "texto/utf8.hpp"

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
      {U"a\tb\x1c", R::sigue, "ab", 2},  // control characters are not inserted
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

// A line with its cursor at '|'.
struct Estado {
  std::u32string texto;
  std::size_t cursor;
};
Estado estado(std::u32string_view con_cursor) {
  const auto i = con_cursor.find(U'|');
  std::u32string t(con_cursor);
  t.erase(i, 1);
  return {t, i};
}
Evento ctrl(char c) { return Evento::car(static_cast<char32_t>(c - 'a' + 1)); }

// The editing keys of readline's emacs mode: line and cursor before, the
// keys, line and cursor after.
TEST(EditorLinea, TeclasDeEdicion) {
  const Evento alt_b = Evento::ext(48), alt_f = Evento::ext(33), alt_d = Evento::ext(32),
               ctrl_izq = Evento::ext(115), ctrl_der = Evento::ext(116),
               alt_retroceso = Evento::sin_sentido(Evento::kAltRetroceso);
  struct Caso {
    std::u32string antes;
    std::vector<Evento> teclas;
    std::u32string despues;
  };
  const std::vector<Caso> casos = {
      {U"abc d|e", {ctrl('a')}, U"|abc de"},
      {U"a|bc", {ctrl('e')}, U"abc|"},
      {U"ab|c", {ctrl('b')}, U"a|bc"},
      {U"|abc", {ctrl('b')}, U"|abc"},
      {U"ab|c", {ctrl('f')}, U"abc|"},
      {U"abc|", {ctrl('f')}, U"abc|"},
      {U"casa ro|ja", {alt_b}, U"casa |roja"},
      {U"casa |roja", {alt_b}, U"|casa roja"},
      {U"casa, |roja", {alt_b}, U"|casa, roja"},
      {U"ca|sa roja", {alt_f}, U"casa| roja"},
      {U"casa| roja", {alt_f}, U"casa roja|"},
      {U"casa ro|ja", {ctrl_izq}, U"casa |roja"},
      {U"ca|sa roja", {ctrl_der}, U"casa| roja"},
      {U"año ñú|", {alt_b}, U"año |ñú"},  // letters beyond ASCII are in words
      {U"a|bc", {ctrl('d')}, U"a|c"},
      {U"ab|", {ctrl('d')}, U"ab|"},
      {U"|", {ctrl('d')}, U"|"},  // not the end of input
      {U"ab|c", {ctrl('h')}, U"a|c"},
      {U"ab|cd", {ctrl('k')}, U"ab|"},
      {U"ab|cd", {ctrl('u')}, U"|cd"},
      {U"uno dos  |x", {ctrl('w')}, U"uno |x"},
      {U"uno-dos|", {ctrl('w')}, U"|"},          // Ctrl-W goes back to a blank
      {U"uno-dos|", {alt_retroceso}, U"uno-|"},  // Alt-Backspace to a word's start
      {U"uno |dos tres", {alt_d}, U"uno | tres"},
      {U"ab|cd", {ctrl('k'), ctrl('a'), ctrl('y')}, U"cd|ab"},
      {U"uno dos|", {ctrl('w'), ctrl('a'), ctrl('y'), ctrl('y')}, U"dosdos|uno "},
      {U"ab|", {ctrl('y')}, U"ab|"},  // nothing killed yet
      {U"ab|cd", {ctrl('t')}, U"acb|d"},
      {U"abc|", {ctrl('t')}, U"acb|"},
      {U"|ab", {ctrl('t')}, U"|ab"},
      {U"ab|", {Evento::car(3)}, U"ab|"},                    // Ctrl-C is refused
      {U"ab|", {Evento::car(9)}, U"ab|"},                    // Tab without names to complete
      {U"ab|", {Evento::ext(72), Evento::ext(80)}, U"ab|"},  // no history
  };
  for (const auto& caso : casos) {
    EditorLinea e([](char32_t c) { return c >= 0x20; });
    const Estado antes = estado(caso.antes), despues = estado(caso.despues);
    e.texto(antes.texto);
    e.tecla(Evento::ext(71));
    for (std::size_t i = 0; i < antes.cursor; ++i) e.tecla(Evento::ext(77));
    for (const Evento& t : caso.teclas) EXPECT_EQ(e.tecla(t), R::sigue);
    EXPECT_EQ(a_utf8(e.texto()), a_utf8(despues.texto)) << a_utf8(caso.antes);
    EXPECT_EQ(e.cursor(), despues.cursor) << a_utf8(caso.antes);
  }
}

// What the keys that change the line report as changed, so that the
// console redraws the cells that differ and blanks the old end.
TEST(EditorLinea, CambiosDeLasTeclasDeEdicion) {
  EditorLinea e([](char32_t) { return true; });
  e.texto(U"uno dos");
  e.tecla(ctrl('w'));
  EXPECT_EQ(e.cambio(), (EditorLinea::Cambio{4, 7}));
  e.tecla(ctrl('a'));
  EXPECT_FALSE(e.cambio());
  e.tecla(ctrl('y'));
  EXPECT_EQ(e.cambio(), (EditorLinea::Cambio{0, 7}));  // "dosuno "
  e.tecla(ctrl('t'));
  EXPECT_EQ(e.cambio(), (EditorLinea::Cambio{2, 7}));  // "dousno "
}

// Names as the store gives them: in first-appearance order.
class Lista : public Candidatos {
 public:
  explicit Lista(std::vector<std::string> n) : nombres_(std::move(n)) {}
  int siguiente(std::string_view p, int desde) override {
    for (int i = std::max(desde, 0); i < static_cast<int>(nombres_.size()); ++i)
      if (nombres_[static_cast<std::size_t>(i)].starts_with(p)) return i;
    return -1;
  }
  std::string comun(std::string_view p) override {
    std::optional<std::string> r;
    for (const auto& n : nombres_) {
      if (!n.starts_with(p)) continue;
      if (!r) r = n;
      std::size_t k = 0;
      while (k < r->size() && k < n.size() && (*r)[k] == n[k]) ++k;
      r->resize(k);
    }
    return r.value_or(std::string(p));
  }
  std::string nombre(int i) override { return nombres_[static_cast<std::size_t>(i)]; }

 private:
  std::vector<std::string> nombres_;
};

TEST(EditorLinea, TabCompletaComoElMenuDeBash) {
  const Evento tab = Evento::car(9);
  struct Caso {
    std::u32string antes;
    int tabs;
    std::u32string despues;
    bool campana;  // at the last Tab
  };
  const std::vector<Caso> casos = {
      {U"ma|", 1, U"madrid|", false},  // one name: whole
      {U"b|", 1, U"bar|", false},      // several: what they share
      {U"b|", 2, U"barco|", false},    // then each in first-appearance order
      {U"b|", 3, U"barca|", false},   {U"b|", 4, U"bar|", false},
      {U"b|", 5, U"b|", true},  // past the last one, what was typed, with the bell
      {U"b|", 6, U"barco|", false},   {U"z|", 1, U"z|", true},       // no name
      {U"|", 1, U"|", false},                                        // every name: nothing in common
      {U"|", 2, U"madrid|", false},   {U"b|x", 1, U"bar|x", false},  // only the text before the cursor counts
      {U"ávi|", 1, U"ávila|", false}, {U"lar|", 1, U"lar|", true},   // the name would not fit in the line
  };
  for (const auto& caso : casos) {
    Lista nombres({"madrid", "barco", "barca", "bar", "ávila", "lar" + std::string(130, 'g')});
    EditorLinea e([](char32_t c) { return c >= 0x20; }, Ayudas{nullptr, &nombres});
    const Estado antes = estado(caso.antes), despues = estado(caso.despues);
    e.texto(antes.texto);
    e.tecla(Evento::ext(71));
    for (std::size_t i = 0; i < antes.cursor; ++i) e.tecla(Evento::ext(77));
    for (int i = 0; i < caso.tabs; ++i) e.tecla(tab);
    EXPECT_EQ(a_utf8(e.texto()), a_utf8(despues.texto)) << a_utf8(caso.antes) << " " << caso.tabs;
    EXPECT_EQ(e.cursor(), despues.cursor) << a_utf8(caso.antes) << " " << caso.tabs;
    EXPECT_EQ(e.rechazada(), caso.campana) << a_utf8(caso.antes) << " " << caso.tabs;
  }
  // Another key ends going through the names: the next Tab starts afresh.
  Lista nombres({"barco", "barca"});
  EditorLinea e([](char32_t) { return true; }, Ayudas{nullptr, &nombres});
  e.texto(U"b");
  e.tecla(tab);
  e.tecla(tab);
  EXPECT_EQ(e.texto(), U"barco");
  e.tecla(Evento::car(8));
  e.tecla(tab);
  EXPECT_EQ(e.texto(), U"barc");  // "barc" is what both share
}

TEST(EditorLinea, HistoriaConArribaYAbajo) {
  Historia h;
  for (const char32_t* l : {U"uno", U"dos", U"dos", U"", U"tres"}) {
    EditorLinea e([](char32_t) { return true; }, Ayudas{&h, nullptr});
    e.texto(l);
    EXPECT_EQ(e.tecla(Evento::car(13)), R::aceptada);
  }
  ASSERT_EQ(h.size(), 3U);  // no empty line, no repeat next to itself
  EditorLinea e([](char32_t) { return true; }, Ayudas{&h, nullptr});
  e.texto(U"cua");
  const Evento arriba = Evento::ext(72), abajo = Evento::ext(80);
  const std::vector<std::pair<Evento, std::u32string>> pasos = {
      {arriba, U"tres"}, {arriba, U"dos"}, {arriba, U"uno"}, {arriba, U"uno"},
      {abajo, U"dos"},   {abajo, U"tres"}, {abajo, U"cua"},  {abajo, U"cua"},
  };
  for (const auto& [tecla, linea] : pasos) {
    e.tecla(tecla);
    EXPECT_EQ(a_utf8(e.texto()), a_utf8(linea));
    EXPECT_EQ(e.cursor(), linea.size());
  }
  Historia larga;
  for (int i = 0; i < 1500; ++i) larga.anadir(de_utf8(std::to_string(i)));
  EXPECT_EQ(larga.size(), Historia::kMaximo);
  EXPECT_EQ(larga.reciente(0), U"1499");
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
