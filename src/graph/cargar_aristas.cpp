#include "graph/cargar_aristas.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graph/nombre_leido.hpp"

namespace senderos {

namespace {

constexpr std::string_view kMarcaOrden = "\xEF\xBB\xBF";
constexpr std::uint64_t kLineasPorAviso = 1 << 16;
constexpr std::size_t kBytesPorAviso = 1 << 20;
constexpr std::size_t kArcosPorLote = 256;

// Printable ASCII and tabs only, the usual line: its names need no
// decoding, no NFC and no check of their characters.
bool imprimible(std::string_view l) {
  unsigned malos = 0;
  for (char c : l) {
    const auto b = static_cast<unsigned char>(c);
    malos |= static_cast<unsigned>(b - 0x20U > 0x5EU) & static_cast<unsigned>(b != '\t');
  }
  return malos == 0;
}

bool corto(std::string_view nombre) { return !nombre.empty() && nombre.size() <= kMaxCaracteresNombre; }

std::string fallo_de_nombre(const FalloNombre& f, bool segundo, std::size_t columna, bool utf8) {
  std::string r = std::string(segundo ? "el segundo nombre " : "el primer nombre ") + que_le_pasa(f, utf8);
  if (f.tipo == FalloNombre::caracter)
    r += ", en la columna " + std::to_string(columna + (f.posicion_conocida ? f.posicion : 0));
  return r;
}

}  // namespace

bool cargar_aristas(std::string_view texto, std::string_view fichero, AlmacenArcos& destino,
                    std::string& error, const OpcionesCarga& opciones) {
  const std::size_t total = texto.size();
  if (texto.starts_with(kMarcaOrden)) texto.remove_prefix(kMarcaOrden.size());
  const char* p = texto.data();
  const char* const fin = p + texto.size();

  AlmacenArcos nuevo;
  // An arc per line at most, and no more bytes of names than the text has:
  // one count spares the store's regrowth. Room for a name per line is a
  // guess, right for most graphs; the store grows past it if need be.
  const auto lineas = static_cast<std::size_t>(std::count(p, fin, '\n') + (p < fin && fin[-1] != '\n'));
  nuevo.reservar(lineas, lineas, texto.size());
  PreparadorNombres primero(opciones.utf8), segundo(opciones.utf8);
  // Names go to the store a batch at a time. Most are views into the text;
  // a name that NFC or decoding rewrote is kept meanwhile in `aparte`,
  // whose room is reserved once so that the views into it stay valid.
  std::vector<std::string_view> lote;
  lote.reserve(2 * kArcosPorLote);
  std::string aparte;
  aparte.reserve(2 * kArcosPorLote * 4 * kMaxCaracteresNombre);
  auto guardar = [&](std::string_view leido, std::string_view nombre) {
    if (nombre.data() != leido.data()) {
      aparte += nombre;
      nombre = std::string_view(aparte).substr(aparte.size() - nombre.size());
    }
    lote.push_back(nombre);
  };
  auto vaciar_lote = [&] {
    nuevo.guardar_arcos_utf8(lote);
    lote.clear();
    aparte.clear();
  };
  std::uint64_t linea = 0, para_aviso = kLineasPorAviso;
  const char* proximo_aviso = p + kBytesPorAviso;
  auto fallar = [&](const std::string& que) {
    error = en_linea(fichero, linea, que);
    return false;
  };

  while (p < fin) {
    ++linea;
    if (--para_aviso == 0 || p >= proximo_aviso) {
      para_aviso = kLineasPorAviso;
      proximo_aviso = p + kBytesPorAviso;
      if (opciones.vigia) opciones.vigia();
      if (opciones.progreso) opciones.progreso(total - static_cast<std::size_t>(fin - p), total);
    }
    const char* salto = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(fin - p)));
    const char* fin_linea = salto ? salto : fin;
    std::string_view l(p, static_cast<std::size_t>(fin_linea - p));
    p = salto ? salto + 1 : fin;
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);

    const bool simple = imprimible(l);
    if (!simple) {
      const std::size_t i = primer_byte_no_valido(l, opciones.utf8);
      if (i != std::string_view::npos) return fallar(byte_no_valido(l, i, i + 1, opciones.utf8));
    }
    std::size_t inicio = 0;
    while (inicio < l.size() && (l[inicio] == ' ' || l[inicio] == '\t')) ++inicio;
    const std::size_t t = l.find('\t');
    if (inicio == l.size() && t == std::string_view::npos) continue;  // empty, or only blanks
    if (inicio < l.size() && (l[inicio] == '#' || l[inicio] == '%')) continue;

    std::size_t a, b;       // where the two names start
    std::string_view x, y;  // and their bytes
    if (t != std::string_view::npos) {
      a = 0;
      x = l.substr(0, t);
      b = t + 1;
      y = l.substr(b, l.find('\t', b) - b);
    } else {
      a = inicio;
      const std::size_t fin_x = std::min(l.find(' ', a), l.size());
      x = l.substr(a, fin_x - a);
      b = l.find_first_not_of(' ', fin_x);
      if (b == std::string_view::npos) return fallar("la linea tiene un solo nombre");
      y = l.substr(b, l.find(' ', b) - b);
    }
    if (simple && corto(x) && corto(y)) {
      lote.push_back(x);
      lote.push_back(y);
    } else {
      std::string_view nx, ny;
      FalloNombre f;
      if (!primero.preparar(x, nx, f)) return fallar(fallo_de_nombre(f, false, a + 1, opciones.utf8));
      if (!segundo.preparar(y, ny, f)) return fallar(fallo_de_nombre(f, true, b + 1, opciones.utf8));
      guardar(x, nx);
      guardar(y, ny);
    }
    if (lote.size() == 2 * kArcosPorLote) vaciar_lote();
  }
  vaciar_lote();
  nuevo.indexar();
  destino = std::move(nuevo);
  return true;
}

}  // namespace senderos
