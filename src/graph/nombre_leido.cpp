/*
 * Checks the text of graph files character by character, turns the bytes of a name into the UTF-8
 * NFC form that is stored, and words the messages for what is refused. PreparadorNombres::preparar
 * runs a name from the cheapest test to the dearest: plain ASCII returns at once, anything else is
 * decoded if needed, normalised and then judged character by character. A refusal travels as a
 * FalloNombre, which que_le_pasa turns into Spanish text. Decoding outside UTF-8 and Latin-1 goes
 * through mbrtowc, so those results depend on the LC_CTYPE in force at the call.
 */
#include "graph/nombre_leido.hpp"

#include <langinfo.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "texto/ancho.hpp"
#include "texto/normalizar.hpp"
#include "texto/utf8.hpp"

namespace senderos {

namespace {

// How many bytes the UTF-8 character at texto[i] takes, 0 if it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t largo_utf8(std::string_view texto, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(texto[k]); };
  const unsigned char c = b(i);
  std::size_t n;
  // Only the second byte has a range that depends on the first. E0 80 80 would be an overlong
  // form, so E0 asks for A0 or more; ED A0 80 would be the surrogate U+D800, so ED stops at 9F; F4
  // 90 would pass U+10FFFF, so F4 stops at 8F.
  unsigned char min = 0x80, max = 0xBF;  // the second byte's range
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) min = 0xA0;
    if (c == 0xED) max = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) min = 0x90;
    if (c == 0xF4) max = 0x8F;
  } else {
    return 0;
  }
  // The length test must come first: it keeps b(i + 1) and the loop below from reading past the
  // end of the text.
  if (texto.size() - i < n || b(i + 1) < min || b(i + 1) > max) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

// No byte with the high bit set and no zero byte among eight.
bool ocho_ascii(const char* p) {
  // The caller guarantees eight readable bytes; memcpy because p may have any alignment.
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  const std::uint64_t altos = 0x8080808080808080ULL;
  // Subtracting 1 from each byte sets the high bit of a byte that was 0, and & ~w drops the bytes
  // that had it already. A borrow can start only at a zero byte, so the result for the whole word
  // is exact.
  return ((w | ((w - 0x0101010101010101ULL) & ~w)) & altos) == 0;
}

// The locale's character at texto[i]: its length, 0 if there is none.
std::size_t largo_local(std::string_view texto, std::size_t i, char32_t& c) {
  // A fresh state for each character: nothing carries over from the one before, so any position
  // can be tried by itself.
  std::mbstate_t estado{};
  wchar_t w;
  const std::size_t n = std::mbrtowc(&w, texto.data() + i, texto.size() - i, &estado);
  // A character cut by the end of the text (-2) counts as none here, where estado_caracter tells
  // it apart. c is left as it was.
  if (n == 0 || n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) return 0;
  c = static_cast<char32_t>(w);  // glibc's wchar_t holds the code point
  return n;
}

// The character of `codificacion` at bytes[p]: its length, 0 if there is none.
std::size_t siguiente(std::string_view bytes, std::size_t p, bool utf8, bool latin1, char32_t& c) {
  // When the length returned is 0, c does not hold a decoded character, so callers look at the
  // length first.
  c = static_cast<unsigned char>(bytes[p]);
  if (c < 0x80 || latin1) return 1;
  if (!utf8) return largo_local(bytes, p, c);
  const std::size_t n = largo_utf8(bytes, p);
  if (n > 0) {
    std::size_t q = p;
    c = siguiente_utf8(bytes, q);
  }
  return n;
}

}  // namespace

// t must not be empty, since its first byte is read at once. largo is a character's length only
// when the answer is completo.
Caracter estado_caracter(std::string_view t, bool utf8, std::size_t& largo) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
  if (b(0) < 0x80) {
    largo = 1;
    return b(0) == 0 ? Caracter::malo : Caracter::completo;
  }
  if (!utf8) {
    std::mbstate_t estado{};
    wchar_t w;
    const std::size_t n = std::mbrtowc(&w, t.data(), t.size(), &estado);
    if (n == static_cast<std::size_t>(-2)) return Caracter::incompleto;
    if (n == 0 || n == static_cast<std::size_t>(-1)) return Caracter::malo;
    largo = n;
    return Caracter::completo;
  }
  // The bytes there are, checked as largo_utf8 checks a whole character.
  std::size_t n;
  unsigned char min = 0x80, max = 0xBF;
  if (b(0) >= 0xC2 && b(0) <= 0xDF) {
    n = 2;
  } else if (b(0) >= 0xE0 && b(0) <= 0xEF) {
    n = 3;
    if (b(0) == 0xE0) min = 0xA0;
    if (b(0) == 0xED) max = 0x9F;
  } else if (b(0) >= 0xF0 && b(0) <= 0xF4) {
    n = 4;
    if (b(0) == 0xF0) min = 0x90;
    if (b(0) == 0xF4) max = 0x8F;
  } else {
    return Caracter::malo;
  }
  // The end of the text is tested before each byte is read, and a wrong byte wins over a missing
  // one. E2 82 is incompleto, as k reaches 2 with a third byte due; E2 41 is malo at k = 1,
  // whatever might follow.
  for (std::size_t k = 1; k < n; ++k) {
    if (k == t.size()) return Caracter::incompleto;
    if (k == 1 ? b(1) < min || b(1) > max : (b(k) & 0xC0) != 0x80) return Caracter::malo;
  }
  largo = n;
  return Caracter::completo;
}

// Runs of ASCII go eight bytes at a time, the rest one character at a time. The index returned is
// where the bad character starts, not the byte that spoils it: for 61 E2 41 it is 1.
std::size_t primer_byte_no_valido(std::string_view texto, bool utf8) {
  std::size_t i = 0;
  while (i < texto.size()) {
    if (texto.size() - i >= 8 && ocho_ascii(texto.data() + i)) {
      i += 8;
      continue;
    }
    const auto b = static_cast<unsigned char>(texto[i]);
    if (b == 0) return i;
    if (b < 0x80) {
      ++i;
      continue;
    }
    char32_t c;
    const std::size_t n = utf8 ? largo_utf8(texto, i) : largo_local(texto, i, c);
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}

// nombre is set only when the result is true; on false, fallo holds the first reason met.
bool PreparadorNombres::preparar(std::string_view bytes, std::string_view& nombre, FalloNombre& fallo) {
  fallo = {};
  if (bytes.empty()) {
    fallo.tipo = FalloNombre::vacio;
    return false;
  }
  // One unsigned comparison covers 0x20 to 0x7E: 0x7E gives 0x5E and passes, DEL gives 0x5F and
  // stops, and 0x1F wraps round to a huge number.
  std::size_t i = 0;
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) - 0x20U < 0x5FU) ++i;
  if (i == bytes.size()) {  // printable ASCII: already NFC, one cell each, in every locale
    if (bytes.size() > kMaxCaracteresNombre) {
      fallo.tipo = FalloNombre::largo;
      fallo.caracteres = bytes.size();
      return false;
    }
    nombre = bytes;
    return true;
  }
  // Only the first byte that is not printable ASCII is looked at here; a control character after a
  // non-ASCII one is left to the loop over nfc_.
  if (static_cast<unsigned char>(bytes[i]) < 0x80) {  // a control character or DEL
    fallo = {FalloNombre::caracter, 0, static_cast<char32_t>(bytes[i]), i, true};
    return false;
  }
  // Bounds the work of decoding and normalising. caracteres stays 0, since nothing was counted,
  // and que_le_pasa then gives no figure.
  if (bytes.size() > kMaxBytesNombre) {
    fallo.tipo = FalloNombre::largo;
    return false;
  }

  const bool latin1 = codificacion_ == Codificacion::latin1;
  std::string_view utf8 = bytes;
  if (latin1 || !bytes_utf8()) {
    decodificado_.clear();
    for (std::size_t k = 0; k < bytes.size();) {
      char32_t c;
      const std::size_t n = siguiente(bytes, k, false, latin1, c);
      if (n == 0) {
        fallo.tipo = FalloNombre::codificacion;
        fallo.posicion = k;
        fallo.posicion_conocida = true;
        return false;
      }
      anadir_utf8(decodificado_, c);
      k += n;
    }
    utf8 = decodificado_;
  }
  // Bytes already meant as UTF-8 were not checked above, so a failure here carries no position.
  if (!a_nfc(utf8, nfc_)) {
    fallo.tipo = FalloNombre::codificacion;
    return false;
  }
  // A name in bytes other than the locale's must also be one it can show.
  const bool ver_juego = !locale_utf8_ && codificacion_ != Codificacion::locale;
  std::size_t caracteres = 0;
  // The count advances on continue too, and is of characters after NFC: e followed by U+0301 is
  // read as three bytes and counts as one.
  for (std::size_t k = 0; k < nfc_.size(); ++caracteres) {
    const char32_t c = siguiente_utf8(nfc_, k);
    if (ocupa_una_celda(c)) {
      if (!ver_juego || c < 0x80) continue;
      char mb[MB_LEN_MAX];
      std::mbstate_t estado{};
      if (std::wcrtomb(mb, static_cast<wchar_t>(c), &estado) != static_cast<std::size_t>(-1)) continue;
      fallo.tipo = FalloNombre::juego;
    } else {
      fallo.tipo = FalloNombre::caracter;
    }
    // c comes from the normalised name, so its place is sought by decoding the original bytes
    // again. If e and U+0301 were joined into U+00E9, no character read equals c and
    // posicion_conocida stays false.
    fallo.codigo = c;
    // Where the file has it, if it does.
    for (std::size_t p = 0; p < bytes.size();) {
      char32_t d;
      const std::size_t n = siguiente(bytes, p, bytes_utf8(), latin1, d);
      if (n == 0) break;
      if (d == c) {
        fallo.posicion = p;
        fallo.posicion_conocida = true;
        break;
      }
      p += n;
    }
    return false;
  }
  // Comes after the loop, so a refused character is reported before an excess of length, and the
  // figure given is the full count.
  if (caracteres > kMaxCaracteresNombre) {
    fallo.tipo = FalloNombre::largo;
    fallo.caracteres = caracteres;
    return false;
  }
  nombre = nfc_;
  return true;
}

std::string en_linea(std::string_view fichero, std::uint64_t linea, std::string_view que) {
  std::string r(fichero);
  if (linea > 0) r += ":" + std::to_string(linea);
  r += ": ";
  r += que;
  return r;
}

namespace {

constexpr std::string_view kConsejoUtf8 = "; un locale UTF-8, como C.UTF-8, lee cualquier texto";

}  // namespace

// The text nl_langinfo returns may be overwritten by a later call or by setlocale, hence a string
// of its own.
std::string juego_del_locale() {
  const std::string_view juego = nl_langinfo(CODESET);
  return juego == "ANSI_X3.4-1968" ? "ASCII" : std::string(juego);
}

std::string byte_no_valido(unsigned char valor, std::uint64_t columna, bool utf8) {
  const std::string donde = " en la columna " + std::to_string(columna);
  if (valor == 0) return "byte nulo" + donde;
  char x[8];
  std::snprintf(x, sizeof x, "0x%02x", valor);
  std::string r =
      "byte no válido en " + (utf8 ? std::string("UTF-8") : juego_del_locale()) + " (" + x + ")" + donde;
  if (!utf8) r += kConsejoUtf8;
  return r;
}

// The default branch words codificacion, where the advice about charset fits only names declared
// as UTF-8.
std::string que_le_pasa(const FalloNombre& f, Codificacion codificacion, bool locale_utf8) {
  switch (f.tipo) {
    case FalloNombre::vacio: return "está vacío";
    case FalloNombre::largo:
      if (f.caracteres == 0) return "tiene más de " + std::to_string(kMaxCaracteresNombre) + " caracteres";
      return "tiene " + std::to_string(f.caracteres) + " caracteres, más de " +
             std::to_string(kMaxCaracteresNombre);
    case FalloNombre::caracter:
      return "tiene un carácter que no se puede escribir, " + codigo_unicode(f.codigo);
    case FalloNombre::juego:
      return "tiene un carácter que el locale (" + juego_del_locale() + ") no puede mostrar, " +
             codigo_unicode(f.codigo) + std::string(kConsejoUtf8);
    default:
      if (codificacion == Codificacion::utf8)
        return "no es UTF-8 válido (un fichero DOT en Latin-1 lo dice con charset=latin1)";
      return locale_utf8 ? "no es UTF-8 válido" : "no es texto válido del locale";
  }
}

std::string codigo_unicode(char32_t c) {
  char b[16];
  std::snprintf(b, sizeof b, "U+%04X", static_cast<unsigned>(c));
  return b;
}

// The limit is tested only where a character starts, so none is split: with 60, a three-byte
// character at byte 59 is shown whole. It counts bytes read, not the four characters an escape
// writes.
std::string nombre_visible(std::string_view bytes, std::size_t mostrados) {
  std::string r;
  std::size_t i = 0;
  while (i < bytes.size() && i < mostrados) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t n = 1;
    // largo_utf8 runs only for bytes from 0x80 on; for printable ASCII n keeps its 1.
    if (b >= 0x20 && b != 0x7F && (b < 0x80 || (n = largo_utf8(bytes, i)) > 0)) {
      r.append(bytes.substr(i, n));
      i += n;
      continue;
    }
    char x[8];
    std::snprintf(x, sizeof x, "\\x%02x", b);
    r += x;
    ++i;
  }
  if (i < bytes.size()) r += "...";
  return r;
}

std::string texto_visible(std::string_view bytes, bool utf8) {
  std::string r;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t c;
    const std::size_t n = siguiente(bytes, i, utf8, false, c);
    // The test is on the code point, so C1 controls are caught in their encoded form. U+0085 in
    // UTF-8 is C2 85: C2 is escaped and i moves one byte, then 85 starts no character and is
    // escaped as well.
    if (n > 0 && c >= 0x20 && (c < 0x7F || c > 0x9F)) {
      r.append(bytes.substr(i, n));
      i += n;
      continue;
    }
    char x[8];
    std::snprintf(x, sizeof x, "\\x%02x", static_cast<unsigned char>(bytes[i]));
    r += x;
    ++i;
  }
  return r;
}

}  // namespace senderos
