/*
 * Checks the conversion of UTF-8 text into the bytes of the current LC_CTYPE character set, alone
 * and in the messages decir writes to standard error. The result depends on process-wide state, so
 * the locale has to be set before the converter is built. The tests that call setlocale themselves
 * work in C.UTF-8 or C, and what they change they put back to C.
 */
#include "texto/local.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "locale_latino.hpp"

namespace senderos {
namespace {

struct Caso {
  std::string utf8, local;
};

// One converter, built after the caller has set the locale, serves the whole table, so a case also
// shows that earlier conversions left nothing behind.
void comprobar(const std::vector<Caso>& casos) {
  AlLocale al_locale;
  for (const auto& [utf8, local] : casos) EXPECT_EQ(al_locale(utf8), local) << utf8;
}

const std::string kFrase = "¿Una línea pequeña? ¡Sí! opción, carácter, Ávila, ÑANDÚ, pingüino";

TEST(AlLocale, EnUtf8NadaCambia) {
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
  comprobar({{kFrase, kFrase}, {"\xE9t\xE9", "\xE9t\xE9"}, {"€ — ő", "€ — ő"}, {"", ""}});
  std::setlocale(LC_CTYPE, "C");
}

TEST(AlLocale, EnCSinAcentos) {
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "C"));
  // A character with no substitute gives one "?" however many bytes it has: 日本 is six bytes and
  // gives two.
  comprobar({
      {kFrase, "?Una linea pequena? !Si! opcion, caracter, Avila, NANDU, pinguino"},
      {"a\tb\nc", "a\tb\nc"},
      // Bytes that are no UTF-8 are a name in the locale's own bytes.
      {"fich\xE9ro: linea", "fich\xE9ro: linea"},
      {"\xC3", "\xC3"},
      {"«x» — “y”", "\"x\" - \"y\""},
      {"€ 日本", "? ??"},
  });
}

class AlLocaleLatino : public prueba::LocaleLatino {};

TEST_F(AlLocaleLatino, LoQueElJuegoTiene) {
  // The literals are split because a hex escape takes in every hex digit after it: \xF1a would be
  // one escape.
  comprobar({
      {kFrase,
       "\xBFUna l\xEDnea peque\xF1"
       "a? \xA1S\xED! opci\xF3n, car\xE1"
       "cter, \xC1vila, \xD1"
       "AND\xDA, ping\xFCino"},
      // Outside Latin-1: the letter without its mark, else "?".
      {"ő ŵ € 日", "o w ? ?"},
      {"\xE9", "\xE9"},
  });
}

// What decir writes, read back from standard error.
std::string dicho(const char* locale, std::string_view mensaje) {
  EXPECT_TRUE(std::setlocale(LC_CTYPE, locale));
  std::fflush(stderr);
  std::FILE* f = std::tmpfile();
  const int antes = dup(fileno(stderr));
  dup2(fileno(f), fileno(stderr));
  decir("senderos", mensaje);
  // Text still buffered must reach the temporary file before descriptor 2 is restored.
  std::fflush(stderr);
  dup2(antes, fileno(stderr));
  close(antes);
  std::rewind(f);
  std::string r;
  for (int c; (c = std::fgetc(f)) != EOF;) r += static_cast<char>(c);
  std::fclose(f);
  std::setlocale(LC_CTYPE, "C");
  return r;
}

TEST(AlLocale, DecirEscribeEnElJuegoDelLocale) {
  EXPECT_EQ(dicho("C.UTF-8", "opción desconocida: -x"), "senderos: opción desconocida: -x\n");
  EXPECT_EQ(dicho("C", "opción desconocida: -x"), "senderos: opcion desconocida: -x\n");
}

}  // namespace
}  // namespace senderos
