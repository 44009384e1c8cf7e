#include "texto/local.hpp"

#include <langinfo.h>
#include <utf8proc.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "texto/utf8.hpp"

namespace senderos {

namespace {

const iconv_t kSinConversor = reinterpret_cast<iconv_t>(-1);

// What is left when a letter loses its accent is looked up anew; these
// signs have no letter under them.
struct Sustituto {
  char32_t c;
  std::string_view por;
};
constexpr Sustituto kSustitutos[] = {
    {U'¿', "?"}, {U'¡', "!"}, {U'«', "\""},  {U'»', "\""}, {U'“', "\""}, {U'”', "\""},
    {U'‘', "'"}, {U'’', "'"}, {U'…', "..."}, {U'·', "."},  {U'º', "o"},  {U'ª', "a"},
};

}  // namespace

AlLocale::AlLocale() : cd_(kSinConversor), igual_(std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
  // Without //TRANSLIT: glibc's, under the C locale, turns every accented
  // letter into "?", so the characters the set has not are told apart here.
  if (!igual_) cd_ = iconv_open(nl_langinfo(CODESET), "UTF-8");
}

AlLocale::~AlLocale() {
  if (cd_ != kSinConversor) iconv_close(cd_);
}

std::size_t AlLocale::pasar(std::string_view utf8, std::string& destino) {
  // iconv's interface is not const-correct; it does not write the input.
  char* entrada = const_cast<char*>(utf8.data());
  std::size_t queda = utf8.size();
  while (queda > 0) {
    char bloque[256];
    char* salida = bloque;
    std::size_t libre = sizeof bloque;
    const std::size_t r = iconv(cd_, &entrada, &queda, &salida, &libre);
    destino.append(bloque, static_cast<std::size_t>(salida - bloque));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) break;
  }
  return utf8.size() - queda;
}

bool AlLocale::uno(char32_t c, std::string& destino) {
  std::string t;
  anadir_utf8(t, c);
  if (pasar(t, destino) == t.size()) return true;
  utf8proc_uint8_t* sin = nullptr;
  const auto n = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(t.data()), static_cast<utf8proc_ssize_t>(t.size()), &sin,
      static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STRIPMARK | UTF8PROC_LUMP));
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> libre(sin, &std::free);
  if (n > 0) {
    const std::string_view base(reinterpret_cast<const char*>(sin), static_cast<std::size_t>(n));
    std::string r;
    if (base != t && pasar(base, r) == base.size()) {
      destino += r;
      return true;
    }
  }
  for (const Sustituto& s : kSustitutos)
    if (s.c == c) return pasar(s.por, destino) == s.por.size();
  return false;
}

void AlLocale::convertir(std::string_view utf8, std::string& destino) {
  if (igual_ || cd_ == kSinConversor) {
    destino += utf8;
    return;
  }
  for (std::size_t i = 0; i < utf8.size();) {
    i += pasar(utf8.substr(i), destino);
    if (i == utf8.size()) break;
    std::size_t j = i;
    const char32_t c = siguiente_utf8(utf8, j);
    if (c == U'\uFFFD' && j == i + 1) {
      destino += utf8[i];  // no UTF-8: the locale's own bytes
    } else if (!uno(c, destino)) {
      pasar("?", destino);
    }
    i = j;
  }
  // A character set with shift states ends in its initial one.
  char bloque[16];
  char* salida = bloque;
  std::size_t libre = sizeof bloque;
  iconv(cd_, nullptr, nullptr, &salida, &libre);
  destino.append(bloque, static_cast<std::size_t>(salida - bloque));
}

void escribir_local(std::FILE* f, std::string_view utf8) {
  std::string t;
  try {
    AlLocale()(utf8).swap(t);
  } catch (...) {
    // Out of memory: the bytes as they are rather than no message.
    std::fwrite(utf8.data(), 1, utf8.size(), f);
    return;
  }
  std::fwrite(t.data(), 1, t.size(), f);
}

void decir(std::string_view programa, std::string_view mensaje) {
  try {
    std::string t(programa);
    t += ": ";
    t += mensaje;
    t += '\n';
    escribir_local(stderr, t);
  } catch (...) {
    std::fwrite(programa.data(), 1, programa.size(), stderr);
    std::fputs(": ", stderr);
    std::fwrite(mensaje.data(), 1, mensaje.size(), stderr);
    std::fputc('\n', stderr);
  }
}

}  // namespace senderos
