#include "graph/cargar_aristas.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "graph/linea_larga.hpp"
#include "graph/nombre_leido.hpp"

namespace senderos {

namespace {

constexpr std::uint64_t kLineasPorAviso = 1 << 16;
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

std::string fallo_de_nombre(const FalloNombre& f, bool segundo, std::uint64_t columna, bool utf8) {
  std::string r = std::string(segundo ? "el segundo nombre " : "el primer nombre ") +
                  que_le_pasa(f, Codificacion::locale, utf8);
  if (f.tipo == FalloNombre::caracter)
    r += ", en la columna " + std::to_string(columna + (f.posicion_conocida ? f.posicion : 0));
  return r;
}

}  // namespace

bool cargar_aristas(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino, std::string& error,
                    const OpcionesCarga& opciones) {
  // The bytes not yet parsed are buf[desde, hasta): whole lines, and the
  // start of one that waits for the next block unless it is too long to
  // wait for, when it goes to `larga` piece by piece.
  const std::size_t capacidad = std::max<std::size_t>(opciones.bloque, 1);
  const std::unique_ptr<char[]> buf(new char[capacidad]);
  std::size_t desde = 0, hasta = 0;
  bool acabado = false, en_larga = false;
  LineaLarga larga(opciones.utf8);

  // Room is reserved as if the rest of the file were like what has been
  // read. The arcs' and names' arrays get it once, after the first block:
  // where the guess is high that is only address space (room past their
  // contents is never touched), and where it is right no large array is
  // copied as it grows. The name table is written whole when it is made,
  // so it grows block by block to one slot per arc still to come, but
  // never past eight times the names seen: a file whose first block is
  // dense and whose rest is comments pays for no more than its names.
  AlmacenArcos nuevo;
  bool reservado = false;
  auto reservar = [&] {
    const std::uint64_t total = lectura.total(), leidos = lectura.hecho() - (hasta - desde);
    if (total == 0 || leidos == 0 || leidos >= total || nuevo.num_arcos() == 0) return;
    const double veces = static_cast<double>(total) / static_cast<double>(leidos) * 1.05;
    auto estimar = [&](std::size_t x) {
      return static_cast<std::size_t>(static_cast<double>(x) * veces) + 16;
    };
    const std::size_t arcos = estimar(nuevo.num_arcos());
    try {
      if (!reservado)
        nuevo.reservar(arcos, estimar(static_cast<std::size_t>(nuevo.num_nodos())),
                       estimar(nuevo.bytes_de_nombres()), false);
      reservado = true;
      nuevo.reservar(0, std::min(arcos, 8 * static_cast<std::size_t>(nuevo.num_nodos())), 0, true);
    } catch (const std::bad_alloc&) {  // only a guess: the arrays grow as they must
    }
  };
  nuevo.limitar(opciones.limites);
  PreparadorNombres primero(Codificacion::locale, opciones.utf8),
      segundo(Codificacion::locale, opciones.utf8);
  // Names go to the store a batch at a time. Most are views into the
  // block; a name that NFC or decoding rewrote, or one of a long line, is
  // kept meanwhile in `aparte`, whose room is reserved once so that the
  // views into it stay valid. The batch is emptied before the block moves.
  std::vector<std::string_view> lote;
  lote.reserve(2 * kArcosPorLote);
  std::string aparte;
  aparte.reserve(2 * kArcosPorLote * 4 * kMaxCaracteresNombre);
  auto guardar = [&](std::string_view leido, std::string_view nombre, bool copiar) {
    if (copiar || nombre.data() != leido.data()) {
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
  auto fallar = [&](const std::string& que) {
    error = en_linea(fichero, linea, que);
    return false;
  };
  auto contar_linea = [&] {
    ++linea;
    if (--para_aviso == 0) {
      para_aviso = kLineasPorAviso;
      if (opciones.vigia) opciones.vigia();
    }
  };
  // The arc of two names as the line has them, from column a and b.
  auto arco = [&](std::string_view x, std::uint64_t a, std::string_view y, std::uint64_t b, bool simple,
                  bool copiar) {
    if (simple && corto(x) && corto(y) && !copiar) {
      lote.push_back(x);
      lote.push_back(y);
    } else {
      std::string_view nx, ny;
      FalloNombre f;
      if (!primero.preparar(x, nx, f)) return fallar(fallo_de_nombre(f, false, a + 1, opciones.utf8));
      if (!segundo.preparar(y, ny, f)) return fallar(fallo_de_nombre(f, true, b + 1, opciones.utf8));
      guardar(x, nx, copiar);
      guardar(y, ny, copiar);
    }
    if (lote.size() == 2 * kArcosPorLote) vaciar_lote();
    return true;
  };
  auto acabar_larga = [&] {
    en_larga = false;
    const LineaLarga::Final f = larga.acabar();
    FalloNombre largo;
    largo.tipo = FalloNombre::largo;
    switch (f.tipo) {
      case LineaLarga::Final::saltar: return true;
      case LineaLarga::Final::byte_no_valido:
        return fallar(byte_no_valido(f.valor, f.columna, opciones.utf8));
      case LineaLarga::Final::un_nombre: return fallar("la linea tiene un solo nombre");
      case LineaLarga::Final::nombre_largo:
        return fallar(fallo_de_nombre(largo, f.segundo, 0, opciones.utf8));
      case LineaLarga::Final::nombres: break;
    }
    if (f.x_largo) return fallar(fallo_de_nombre(largo, false, 0, opciones.utf8));
    if (f.y_largo) {
      std::string_view nx;
      FalloNombre g;
      if (!primero.preparar(f.x, nx, g)) return fallar(fallo_de_nombre(g, false, f.a + 1, opciones.utf8));
      return fallar(fallo_de_nombre(largo, true, 0, opciones.utf8));
    }
    return arco(f.x, f.a, f.y, f.b, false, true);
  };
  // One whole line, its break left out (or the end of one begun in `larga`).
  auto linea_entera = [&](std::string_view l) {
    if (en_larga) {
      larga.anadir(l);
      return acabar_larga();
    }
    contar_linea();
    if (l.size() > kMaxBytesNombre) {
      larga.empezar();
      larga.anadir(l);
      return acabar_larga();
    }
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);

    const bool simple = imprimible(l);
    if (!simple) {
      const std::size_t i = primer_byte_no_valido(l, opciones.utf8);
      if (i != std::string_view::npos)
        return fallar(byte_no_valido(static_cast<unsigned char>(l[i]), i + 1, opciones.utf8));
    }
    std::size_t inicio = 0;
    while (inicio < l.size() && (l[inicio] == ' ' || l[inicio] == '\t')) ++inicio;
    const std::size_t t = l.find('\t');
    if (inicio == l.size() && t == std::string_view::npos) return true;  // empty, or only blanks
    if (inicio < l.size() && (l[inicio] == '#' || l[inicio] == '%')) return true;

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
    return arco(x, a, y, b, simple, false);
  };

  for (;;) {
    if (!acabado) {
      if (desde > 0) {
        vaciar_lote();
        reservar();
        std::memmove(buf.get(), buf.get() + desde, hasta - desde);
        hasta -= desde;
        desde = 0;
      }
      if (opciones.vigia) opciones.vigia();
      const std::size_t n = lectura.leer(buf.get() + hasta, capacidad - hasta);
      acabado = n == 0;
      hasta += n;
    }
    for (;;) {
      const std::size_t quedan = hasta - desde;
      const char* p = buf.get() + desde;
      const char* salto = static_cast<const char*>(std::memchr(p, '\n', quedan));
      if (!salto) break;
      const std::string_view l(p, static_cast<std::size_t>(salto - p));
      desde += l.size() + 1;
      if (!linea_entera(l)) return false;
    }
    const std::string_view resto(buf.get() + desde, hasta - desde);
    if (acabado) {  // a last line without a break counts
      if ((!resto.empty() || en_larga) && !linea_entera(resto)) return false;
      break;
    }
    if (en_larga || resto.size() == capacidad || resto.size() > kMaxBytesNombre) {
      if (!en_larga) {
        contar_linea();
        larga.empezar();
        en_larga = true;
      }
      if (!larga.anadir(resto)) return acabar_larga();
      desde = hasta;
    }
  }
  vaciar_lote();
  nuevo.indexar();
  destino = std::move(nuevo);
  return true;
}

}  // namespace senderos
