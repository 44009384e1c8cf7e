// The bytes of a graph file and the names in it. An edge list must be in the
// locale's character set (UTF-8, or the one mbrtowc decodes), with no NUL
// byte; the names of a DOT file are UTF-8 or Latin-1, as the file says. In
// every format a name is stored in normalization form C, holds 1 to 127
// characters, and each of them takes exactly one cell (and, where the
// locale is not UTF-8, is one the locale can show), as a typed name does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace senderos {

inline constexpr std::size_t kMaxCaracteresNombre = 127;
// No name of more bytes than this can have 127 characters after NFC: a
// character is at most four bytes, and NFC makes at most four characters
// one (the longest canonical decomposition).
inline constexpr std::size_t kMaxBytesNombre = 4 * 4 * kMaxCaracteresNombre;

// The first byte of `texto` that is a NUL or does not start a character of
// the character set (UTF-8 when `utf8`, else the locale's), or npos.
std::size_t primer_byte_no_valido(std::string_view texto, bool utf8);

// What the bytes at the start of `texto` are: a whole character of `largo`
// bytes, the start of one that the text ends too soon to finish, or no
// character (a NUL included).
enum class Caracter { completo, incompleto, malo };
Caracter estado_caracter(std::string_view texto, bool utf8, std::size_t& largo);

// How the bytes of the names are written.
enum class Codificacion { locale, utf8, latin1 };

// Why a name was refused.
struct FalloNombre {
  // juego: a character the locale's character set has not.
  enum Tipo { ninguno, vacio, largo, caracter, juego, codificacion } tipo = ninguno;
  std::size_t caracteres = 0;      // largo: how many after NFC; 0 when past kMaxBytesNombre
  char32_t codigo = 0;             // caracter: the one refused
  std::size_t posicion = 0;        // caracter: its byte in the name as read, when found there
  bool posicion_conocida = false;  // NFC may have made a character the file does not hold
};

// Turns the bytes of a name into the UTF-8 the store keeps. The result views
// the bytes themselves when they are already the stored form (an ASCII
// name), else a buffer of this object, valid until its next call.
class PreparadorNombres {
 public:
  // `locale_utf8`: whether LC_CTYPE is UTF-8 (under Codificacion::locale,
  // whether the bytes are).
  PreparadorNombres(Codificacion codificacion, bool locale_utf8)
      : codificacion_(codificacion), locale_utf8_(locale_utf8) {}
  bool preparar(std::string_view bytes, std::string_view& nombre, FalloNombre& fallo);

 private:
  bool bytes_utf8() const {
    return codificacion_ == Codificacion::utf8 || (codificacion_ == Codificacion::locale && locale_utf8_);
  }
  Codificacion codificacion_;
  bool locale_utf8_;
  std::string decodificado_, nfc_;
};

// The pieces of an error line: "FICHERO:LINEA: que" (no line when 0), and
// what is wrong with a byte (`valor`), a NUL or one outside the character
// set (UTF-8 when `utf8`, else the locale's).
std::string en_linea(std::string_view fichero, std::uint64_t linea, std::string_view que);
std::string byte_no_valido(unsigned char valor, std::uint64_t columna, bool utf8);
// What is wrong with a name, as a message says it after the name: "está
// vacío", "tiene 130 caracteres, más de 127", ...
std::string que_le_pasa(const FalloNombre& fallo, Codificacion codificacion, bool locale_utf8);
// The locale's character set as a message names it ("ASCII" for C's).
std::string juego_del_locale();
// "U+00E9": how a message names a character.
std::string codigo_unicode(char32_t c);
// A name as a message quotes it: control characters and bytes that are not
// UTF-8 as \xNN and cut after `mostrados` bytes, so that an error line stays
// one readable line.
std::string nombre_visible(std::string_view bytes, std::size_t mostrados = 60);
// Text of the locale's character set (UTF-8 when `utf8`) as a terminal can
// show it without taking any of it for an order: control characters (C0,
// DEL and C1) and bytes that are not characters of the set as \xNN.
std::string texto_visible(std::string_view bytes, bool utf8);

}  // namespace senderos
