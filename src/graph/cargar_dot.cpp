#include "graph/cargar_dot.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "graph/cgraph_aparte.hpp"
#include "graph/limites_dot.hpp"
#include "graph/nombre_leido.hpp"
#include "texto/utf8.hpp"

namespace senderos {

namespace {

constexpr std::string_view kMarcaOrden = "\xEF\xBB\xBF";

// The text as cgraph's process is given it, from the load's blocks: the
// watcher between reads, and a NUL (cgraph would take a name as ending
// there) with its line and column: the text ends before it.
struct Canal {
  Lectura* lectura = nullptr;
  const OpcionesCarga* opciones = nullptr;
  std::uint64_t lineas = 0, tras_salto = 0;  // line breaks so far, bytes after the last one
  bool nulo = false;
  std::uint64_t linea_nulo = 0, columna_nulo = 0;
  // The text's start, where the header's line is found (unless comments
  // fill all of it).
  std::string comienzo;
};
constexpr std::size_t kComienzo = 1 << 16;

std::size_t leer_canal(Canal& k, char* destino, std::size_t tam) {
  if (k.nulo || tam == 0) return 0;
  if (k.opciones->vigia) k.opciones->vigia();
  // All there is room for, as a file would give it: a pipe that gives a
  // few bytes at a time would make as many messages.
  std::size_t n = 0;
  while (n < tam)
    if (const std::size_t r = k.lectura->leer(destino + n, tam - n))
      n += r;
    else
      break;
  if (k.comienzo.size() < kComienzo) k.comienzo.append(destino, std::min(n, kComienzo - k.comienzo.size()));
  const std::string_view t(destino, n);
  std::size_t mirar = n;
  if (const void* z = std::memchr(destino, '\0', n))
    mirar = static_cast<std::size_t>(static_cast<const char*>(z) - destino);
  const std::string_view antes = t.substr(0, mirar);
  const std::size_t ultimo = antes.rfind('\n');
  k.lineas += static_cast<std::uint64_t>(std::count(antes.begin(), antes.end(), '\n'));
  k.tras_salto = ultimo == std::string_view::npos ? k.tras_salto + mirar : mirar - ultimo - 1;
  if (mirar < n) {
    k.nulo = true;
    k.linea_nulo = k.lineas + 1;
    k.columna_nulo = k.tras_salto + 1;
  }
  return mirar;
}

// What kind of problem cgraph reports, in front of its own words.
std::string_view clase_de_mensaje(std::string_view texto, bool error) {
  if (texto.starts_with("syntax error")) return "error de sintaxis de DOT";
  // bison's stack, past its depth: subgraphs within subgraphs.
  if (texto.starts_with("memory exhausted")) return "DOT con demasiados niveles anidados";
  if (texto.starts_with("syntax ambiguity")) return "número mal delimitado en DOT";
  return error ? "error de DOT" : "aviso de DOT";
}

// The line a message of cgraph names ("... in line 12 ..."), 0 if none.
std::uint64_t linea_de(std::string_view texto) {
  std::uint64_t linea = 0;
  if (auto p = texto.find(" in line "); p != std::string::npos)
    for (p += 9; p < texto.size() && texto[p] >= '0' && texto[p] <= '9'; ++p)
      linea = linea * 10 + static_cast<std::uint64_t>(texto[p] - '0');
  return linea;
}

// cgraph's first error (else its first warning) as one line, after what
// kind of problem it is, its line number in front instead of inside.
std::string mensaje_cgraph(std::string_view fichero, const MensajesCgraph& m) {
  std::string texto = m.hay_error ? m.error : m.aviso;
  std::replace(texto.begin(), texto.end(), '\n', ' ');
  while (!texto.empty() && texto.back() == ' ') texto.pop_back();
  const std::uint64_t linea = linea_de(texto);
  if (auto p = texto.find(" in line "); p != std::string::npos) {
    std::size_t q = p + 9;
    while (q < texto.size() && texto[q] >= '0' && texto[q] <= '9') ++q;
    if (std::string_view(texto).substr(q).starts_with(" of input")) q += 9;
    texto.erase(p, q - p);
  }
  return en_linea(fichero, linea,
                  std::string(clase_de_mensaje(texto, m.hay_error)) + ": " + nombre_visible(texto, 200));
}

// Whether the graph's charset attribute says Latin-1, in any of the names
// Graphviz takes for it.
bool en_latin1(const std::optional<std::string>& juego) {
  if (!juego) return false;
  std::string j = *juego;
  for (char& c : j) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view nombre : {"latin1", "latin-1", "l1", "iso-8859-1", "iso_8859-1", "iso8859-1"})
    if (j == nombre) return true;
  return false;
}

bool letra_de_id(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x80 || b == '_' || (b >= '0' && b <= '9') || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z');
}

}  // namespace

std::string nombre_dot_rechazado(const FalloNombre& f, std::string_view bytes, Codificacion c, bool utf8) {
  std::string visto(bytes);
  if (c == Codificacion::latin1) {
    visto.clear();
    for (char b : bytes) anadir_utf8(visto, static_cast<unsigned char>(b));
  }
  return "el nombre \"" + nombre_visible(visto) + "\" " + que_le_pasa(f, c, utf8);
}

PrimeraPalabra primera_palabra(std::string_view t) {
  PrimeraPalabra r;
  const std::size_t comienzo = t.starts_with(kMarcaOrden) ? kMarcaOrden.size() : 0;
  std::size_t i = comienzo;
  auto saltar_hasta = [&](std::string_view fin) {
    const std::size_t j = std::min(t.find(fin, i), t.size());
    r.linea += static_cast<std::uint64_t>(std::count(t.begin() + static_cast<std::ptrdiff_t>(i),
                                                     t.begin() + static_cast<std::ptrdiff_t>(j), '\n'));
    i = j;
  };
  while (i < t.size()) {
    const char c = t[i];
    if (c == '\n') {
      ++r.linea;
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
    } else if (t.substr(i, 2) == "//" || (c == '#' && (i == comienzo || t[i - 1] == '\n'))) {
      saltar_hasta("\n");
    } else if (t.substr(i, 2) == "/*") {
      i += 2;
      saltar_hasta("*/");
      i = std::min(i + 2, t.size());
    } else {
      break;
    }
  }
  std::size_t j = i;
  while (j < t.size() && letra_de_id(t[j])) ++j;
  r.palabra = t.substr(i, j - i);
  return r;
}

bool cargar_dot(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino, std::string& error,
                const OpcionesCarga& opciones) {
  if (lectura.puede_volver()) {
    switch (cargar_dot_plano(lectura, fichero, destino, error, opciones)) {
      case FinCarga::cargado: return true;
      case FinCarga::error: return false;
      case FinCarga::ajeno: break;
    }
    if (!lectura.volver()) {
      error = en_linea(fichero, 0, "no se puede volver a leer desde el principio");
      return false;
    }
  }
  return cargar_dot_cgraph(lectura, fichero, destino, error, opciones);
}

bool cargar_dot_cgraph(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino, std::string& error,
                       const OpcionesCarga& opciones) {
  Canal canal;
  canal.lectura = &lectura;
  canal.opciones = &opciones;
  CgraphAparte cgraph(lectura.total());
  const AnalisisDot& a =
      cgraph.analizar([&](char* destino, std::size_t n) { return leer_canal(canal, destino, n); });
  switch (a.fin) {
    case AnalisisDot::Fin::leido: break;
    case AnalisisDot::Fin::sin_memoria: throw std::bad_alloc();
    case AnalisisDot::Fin::demasiada_memoria:
      error = en_linea(fichero, 0, demasiada_memoria_dot(a.bytes));
      return false;
    case AnalisisDot::Fin::demasiado_tiempo:
      error = en_linea(fichero, 0, demasiado_tiempo_dot(a.bytes));
      return false;
    case AnalisisDot::Fin::fallo: error = en_linea(fichero, 0, a.fallo); return false;
  }
  const MensajesCgraph& mensajes = a.mensajes;
  // cgraph stops at its error, having been given the text as far as the
  // reads happened to go: the rest of the error's line is read here, so
  // that a NUL up to there wins whatever the reads were, and one after it
  // never does.
  std::uint64_t linea_error = 0;
  if (mensajes.hay_error) {
    linea_error = linea_de(mensajes.error);
    char resto[1 << 12];
    while (!canal.nulo && canal.lineas < linea_error && leer_canal(canal, resto, sizeof resto) > 0) {
    }
  }
  if (canal.nulo && (!mensajes.hay_error || linea_error == 0 || canal.linea_nulo <= linea_error)) {
    error = en_linea(fichero, canal.linea_nulo, byte_no_valido(0, canal.columna_nulo, true));
    return false;
  }
  if (mensajes.hay_error || mensajes.hay_aviso) {
    error = mensaje_cgraph(fichero, mensajes);
    return false;
  }
  if (!a.hay_grafo) {
    error = en_linea(fichero, 0, "no hay ningún grafo");
    return false;
  }
  if (a.varios) {
    error = en_linea(fichero, 0, "hay más de un grafo");
    return false;
  }
  if (!a.dirigido) {
    const PrimeraPalabra cabecera = primera_palabra(canal.comienzo);
    error = en_linea(fichero, cabecera.palabra.empty() ? 0 : cabecera.linea, "el grafo no es dirigido");
    return false;
  }

  AlmacenArcos nuevo;
  nuevo.limitar(opciones.limites);
  nuevo.derramar_en(opciones.derrame);
  nuevo.reservar(a.aristas, a.nodos, 0);
  const Codificacion codificacion = en_latin1(a.juego) ? Codificacion::latin1 : Codificacion::utf8;
  PreparadorNombres preparador(codificacion, opciones.utf8);
  // Each node's name as the store keeps it, one after another.
  std::string nombres;
  std::vector<std::size_t> finales;
  finales.reserve(a.nodos + 1);
  finales.push_back(0);
  auto nombre = [&](std::uint32_t i) {
    return std::string_view(nombres).substr(finales[i], finales[i + 1] - finales[i]);
  };
  std::size_t hechas = 0;
  const auto recorrido = cgraph.recorrer(
      [&](std::string_view x) {
        std::string_view n;
        FalloNombre f;
        if (!preparador.preparar(x, n, f)) {
          error = en_linea(fichero, 0, nombre_dot_rechazado(f, x, codificacion, opciones.utf8));
          return false;
        }
        nombres += n;
        finales.push_back(nombres.size());
        return true;
      },
      [&](std::uint32_t x, std::uint32_t y) {
        if (++hechas % (1 << 16) == 0 && opciones.vigia) opciones.vigia();
        nuevo.guardar_arco_utf8(nombre(x), nombre(y));
      });
  if (recorrido == CgraphAparte::Recorrido::parado) return false;
  if (recorrido == CgraphAparte::Recorrido::roto) {
    error = en_linea(fichero, 0, cgraph.final_del_hijo());
    return false;
  }
  nuevo.indexar();
  destino = std::move(nuevo);
  return true;
}

}  // namespace senderos
