// The DOT text of a picture: names quoted as cgraph reads them back, labels
// escaped and broken in lines, statements one after another.
#include "consultas/consulta_dot.hpp"

namespace senderos {

namespace {

// Whether DOT's quotes hold `nombre` as cgraph writes it, each quote as \":
// its reader takes backslashes two at a time, so an odd run of them before
// a quote or at the end would end the quotes early or never.
bool cabe_entre_comillas(std::string_view nombre) {
  std::size_t seguidas = 0;
  for (char c : nombre) {
    if (c == '"' && seguidas % 2 == 1) return false;
    seguidas = c == '\\' ? seguidas + 1 : 0;
  }
  return seguidas % 2 == 0;
}
// Whether an HTML-like ID, <...>, holds it: its angle brackets pair up.
bool cabe_entre_angulos(std::string_view nombre) {
  int abiertos = 0;
  for (char c : nombre) {
    abiertos += c == '<' ? 1 : c == '>' ? -1 : 0;
    if (abiertos < 0) return false;
  }
  return abiertos == 0;
}
// A quoted DOT string, each quote as \": whole when cabe_entre_comillas.
std::string entre_comillas(std::string_view texto) {
  std::string r = "\"";
  for (char c : texto) {
    if (c == '"') r += '\\';
    r += c;
  }
  return r + '"';
}

}  // namespace

// A label is read for escapes (\n, \N...): a backslash in a name stays one.
std::string escapar(std::string_view texto) {
  std::string r;
  for (char c : texto) {
    if (c == '\\') r += '\\';
    r += c;
  }
  return r;
}

// A long name's label in lines of at most kLinea characters, each broken
// after a hyphen, an underscore, a dot, a slash or a blank (where there is
// none, as it is): a long package name is not a rank's width on its own.
std::string en_lineas(std::string_view nombre) {
  constexpr std::size_t kLinea = 22;
  std::string r;
  std::size_t largo = 0, corte = std::string::npos, largo_al_corte = 0;
  for (std::size_t i = 0; i < nombre.size();) {
    std::size_t j = i + 1;
    while (j < nombre.size() && (static_cast<unsigned char>(nombre[j]) & 0xC0) == 0x80) ++j;
    if (largo == kLinea && corte != std::string::npos) {
      r.insert(corte, "\\n");
      largo -= largo_al_corte;
      corte = std::string::npos;
    }
    r += escapar(nombre.substr(i, j - i));
    ++largo;
    if (std::string_view("-_./ ").find(nombre[i]) != std::string_view::npos && j < nombre.size()) {
      corte = r.size();
      largo_al_corte = largo;
    }
    i = j;
  }
  return r;
}

std::string atributo(std::string_view nombre, std::string_view valor) {
  return std::string(nombre) + "=" + entre_comillas(valor);
}

std::optional<std::string> id_dot(std::string_view nombre) {
  if (cabe_entre_comillas(nombre)) return entre_comillas(nombre);
  // An HTML-like ID, which cgraph reads back as the same text.
  if (cabe_entre_angulos(nombre)) return "<" + std::string(nombre) + ">";
  return std::nullopt;
}

}  // namespace senderos
