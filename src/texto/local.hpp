// The program's own texts are written in UTF-8, with Spanish spelling; this
// is where they meet the character set of the locale they are shown in.
// Every message, the help and the words of the answers in text go out
// through here.
#pragma once

#include <iconv.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace senderos {

// From UTF-8 to the character set of LC_CTYPE as it is when the object is
// made. A character that set has not becomes the same letter without its
// accent ("ñ" n, "é" e), "¿" ? and "¡" !, else "?"; a byte that is no UTF-8
// passes as it is (a file name given in the locale's own bytes). Under a
// UTF-8 locale nothing changes.
class AlLocale {
 public:
  AlLocale();
  ~AlLocale();
  AlLocale(const AlLocale&) = delete;
  AlLocale& operator=(const AlLocale&) = delete;

  void convertir(std::string_view utf8, std::string& destino);
  std::string operator()(std::string_view utf8) {
    std::string r;
    convertir(utf8, r);
    return r;
  }

 private:
  // A run of whole characters: how much of it iconv took.
  std::size_t pasar(std::string_view utf8, std::string& destino);
  bool uno(char32_t c, std::string& destino);
  iconv_t cd_;
  bool igual_;  // the locale is UTF-8
};

// `utf8` to `f`, in the locale's character set.
void escribir_local(std::FILE* f, std::string_view utf8);
// "programa: mensaje" and a line end on standard error: the one way the
// program's messages go out.
void decir(std::string_view programa, std::string_view mensaje);

}  // namespace senderos
