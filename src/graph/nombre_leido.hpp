// The bytes of a graph file and the names in it, under one rule for every
// format: the text must be in the locale's character set (UTF-8, or the one
// mbrtowc decodes), with no NUL byte; a name is stored in normalization form
// C, holds 1 to 127 characters, and each of them takes exactly one cell, as
// a typed name does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace senderos {

inline constexpr std::size_t kMaxCaracteresNombre = 127;

// The first byte of `texto` that is a NUL or does not start a character of
// the character set (UTF-8 when `utf8`, else the locale's), or npos.
std::size_t primer_byte_no_valido(std::string_view texto, bool utf8);

// Why a name was refused.
struct FalloNombre {
  enum Tipo { ninguno, vacio, largo, caracter, codificacion } tipo = ninguno;
  std::size_t caracteres = 0;      // largo: how many after NFC
  char32_t codigo = 0;             // caracter: the one refused
  std::size_t posicion = 0;        // caracter: its byte in the name as read, when found there
  bool posicion_conocida = false;  // NFC may have made a character the file does not hold
};

// Turns the bytes of a name into the UTF-8 the store keeps. The result views
// the bytes themselves when they are already the stored form (an ASCII
// name), else a buffer of this object, valid until its next call.
class PreparadorNombres {
 public:
  explicit PreparadorNombres(bool utf8) : utf8_(utf8) {}
  bool preparar(std::string_view bytes, std::string_view& nombre, FalloNombre& fallo);

 private:
  bool utf8_;
  std::string decodificado_, nfc_;
};

// The pieces of an error line: "FICHERO:LINEA: que" (no line when 0), and
// what is wrong with the byte at texto[i], a NUL or one outside the
// character set.
std::string en_linea(std::string_view fichero, std::uint64_t linea, std::string_view que);
std::string byte_no_valido(std::string_view texto, std::size_t i, std::size_t columna, bool utf8);
// What is wrong with a name, as a message says it after the name: "esta
// vacio", "tiene 130 caracteres, mas de 127", ...
std::string que_le_pasa(const FalloNombre& fallo, bool utf8);
// "U+00E9": how a message names a character.
std::string codigo_unicode(char32_t c);
// A name as a message quotes it: control characters as \xNN and long names
// cut, so that an error line stays one readable line.
std::string nombre_visible(std::string_view bytes);

}  // namespace senderos
