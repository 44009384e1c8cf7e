#include "graph/cargar_dot.hpp"

#include <graphviz/cgraph.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "graph/nombre_leido.hpp"
#include "texto/utf8.hpp"

// cgraph's scanner, as flex makes it, put back as it was before any read
// (the headers of Debian's 2.42 have no prototype for it): after a syntax
// error it may keep what it had read ahead, or be inside a quoted string,
// and the next load would start from there.
extern "C" int aaglex_destroy(void);

namespace senderos {

namespace {

constexpr std::string_view kMarcaOrden = "\xEF\xBB\xBF";

// What cgraph reported during a load: its first error and its first
// warning.
struct Mensajes {
  std::string error, aviso;
  bool hay_error = false, hay_aviso = false;
};

// cgraph's messages, error level and counts, set for one load and put back
// after it. Warnings count too: a warning such as a badly delimited number
// means the graph is not what the file seems to say.
//
// cgraph's error function is not used: cgraph formats a message for it into
// a buffer of its own and, when the message does not fit, grows the buffer
// and formats it again from the same, spent va_list (a long token near a
// syntax error is enough, and whatever the stack holds is then taken for a
// string). Without one, cgraph writes each message once, with vfprintf, to
// stderr, "Error: " or "Warning: " in front (a continuation without), which
// is pointed meanwhile at a stream in memory. Nothing else writes to stderr
// during a load: the progress line goes to the descriptor.
class ErroresCgraph {
 public:
  ErroresCgraph() {
    flujo_ = open_memstream(&texto_, &largo_);
    if (!flujo_) throw std::bad_alloc();
    anterior_ = agseterrf(nullptr);
    nivel_ = agseterr(AGWARN);
    agreseterrors();
    stderr_ = stderr;
    stderr = flujo_;
  }
  ~ErroresCgraph() {
    stderr = stderr_;
    std::fclose(flujo_);
    std::free(texto_);
    agseterrf(anterior_);
    agseterr(nivel_);
    agreseterrors();
  }
  ErroresCgraph(const ErroresCgraph&) = delete;
  ErroresCgraph& operator=(const ErroresCgraph&) = delete;

  Mensajes mensajes() {
    std::fflush(flujo_);
    Mensajes m;
    std::string* actual = nullptr;
    std::string_view resto(texto_ ? texto_ : "", largo_);
    while (!resto.empty()) {
      const std::size_t fin = std::min(resto.find('\n'), resto.size());
      std::string_view linea = resto.substr(0, fin);
      resto.remove_prefix(std::min(fin + 1, resto.size()));
      auto empezar = [&](std::string_view prefijo, bool& hay, std::string& donde) {
        if (!linea.starts_with(prefijo)) return false;
        linea.remove_prefix(prefijo.size());
        actual = hay ? nullptr : &donde;
        hay = true;
        return true;
      };
      if (!empezar("Error: ", m.hay_error, m.error) && !empezar("Warning: ", m.hay_aviso, m.aviso) && actual)
        *actual += ' ';
      if (actual) *actual += linea;
    }
    return m;
  }

 private:
  std::FILE* flujo_ = nullptr;
  std::FILE* stderr_ = nullptr;
  char* texto_ = nullptr;
  std::size_t largo_ = 0;
  agusererrf anterior_ = nullptr;
  agerrlevel_t nivel_ = AGWARN;
};

// cgraph reads through this, from the load's blocks: the callbacks between
// reads, a NUL (cgraph would take a name as ending there) with its line and
// column, and what a callback threw, kept until cgraph has returned.
struct Canal {
  Lectura* lectura = nullptr;
  const OpcionesCarga* opciones = nullptr;
  std::exception_ptr excepcion;
  std::uint64_t lineas = 0, tras_salto = 0;  // line breaks so far, bytes after the last one
  bool nulo = false;
  std::uint64_t linea_nulo = 0, columna_nulo = 0;
  // The text's start, where the header's line is found (unless comments
  // fill all of it).
  std::string comienzo;
};
constexpr std::size_t kComienzo = 1 << 16;

int leer_canal(void* c, char* destino, int tam) noexcept {
  auto& k = *static_cast<Canal*>(c);
  if (k.excepcion || k.nulo || tam <= 0) return 0;
  std::size_t n;
  try {
    if (k.opciones->vigia) k.opciones->vigia();
    // All that cgraph asks for, as a file would give it: its scanner
    // moves a token that is not finished at each read, and a pipe that
    // gives a few bytes at a time would make that quadratic.
    n = 0;
    while (n < static_cast<std::size_t>(tam))
      if (const std::size_t r = k.lectura->leer(destino + n, static_cast<std::size_t>(tam) - n))
        n += r;
      else
        break;
    if (k.comienzo.size() < kComienzo) k.comienzo.append(destino, std::min(n, kComienzo - k.comienzo.size()));
  } catch (...) {
    k.excepcion = std::current_exception();
    return 0;  // the end of the input, as far as cgraph knows
  }
  const std::string_view t(destino, n);
  std::size_t mirar = n;
  if (const void* z = std::memchr(destino, '\0', n))
    mirar = static_cast<std::size_t>(static_cast<const char*>(z) - destino);
  const std::string_view antes = t.substr(0, mirar);
  const std::size_t ultimo = antes.rfind('\n');
  k.lineas += static_cast<std::uint64_t>(std::count(antes.begin(), antes.end(), '\n'));
  k.tras_salto = ultimo == std::string_view::npos ? k.tras_salto + mirar : mirar - ultimo - 1;
  if (mirar == n) return static_cast<int>(n);
  k.nulo = true;
  k.linea_nulo = k.lineas + 1;
  k.columna_nulo = k.tras_salto + 1;
  return 0;
}
int sin_escritura(void*, const char*) { return 0; }
int sin_vaciado(void*) { return 0; }

using Grafo = std::unique_ptr<Agraph_t, decltype(&agclose)>;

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
std::string mensaje_cgraph(std::string_view fichero, const Mensajes& m) {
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

std::string fallo_de_nombre(const FalloNombre& f, std::string_view bytes, Codificacion c, bool utf8) {
  std::string visto(bytes);
  if (c == Codificacion::latin1) {
    visto.clear();
    for (char b : bytes) anadir_utf8(visto, static_cast<unsigned char>(b));
  }
  return "el nombre \"" + nombre_visible(visto) + "\" " + que_le_pasa(f, c, utf8);
}

// Whether the graph's charset attribute says Latin-1, in any of the names
// Graphviz takes for it.
bool en_latin1(Agraph_t* g) {
  const char* juego = agget(g, const_cast<char*>("charset"));
  if (!juego) return false;
  std::string j(juego);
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
  Canal canal;
  canal.lectura = &lectura;
  canal.opciones = &opciones;
  Agiodisc_t io{leer_canal, sin_escritura, sin_vaciado};
  Agdisc_t disciplina{&AgMemDisc, &AgIdDisc, &io};
  Mensajes mensajes;
  Grafo g(nullptr, agclose);
  bool varios = false;
  {
    ErroresCgraph errores;
    aaglex_destroy();
    agreadline(1);  // cgraph counts lines across reads otherwise
    g.reset(agread(&canal, &disciplina));
    // Reading on to the end both finds a second graph and leaves cgraph's
    // scanner empty for the next load (it keeps what it read ahead).
    if (g)
      while (Agraph_t* otro = agread(&canal, &disciplina)) {
        agclose(otro);
        varios = true;
      }
    mensajes = errores.mensajes();
  }
  // cgraph stops at its error, having read ahead of it as far as the
  // reads happened to give: the rest of the error's line is read here, so
  // that a NUL up to there wins whatever the reads were.
  if (mensajes.hay_error && !canal.nulo && !canal.excepcion) {
    const std::uint64_t linea = linea_de(mensajes.error);
    char resto[1 << 12];
    while (canal.lineas < linea && leer_canal(&canal, resto, sizeof resto) > 0) {
    }
  }
  if (canal.excepcion) std::rethrow_exception(canal.excepcion);
  if (canal.nulo) {
    error = en_linea(fichero, canal.linea_nulo, byte_no_valido(0, canal.columna_nulo, true));
    return false;
  }
  if (mensajes.hay_error || mensajes.hay_aviso) {
    error = mensaje_cgraph(fichero, mensajes);
    return false;
  }
  if (!g) {
    error = en_linea(fichero, 0, "no hay ningún grafo");
    return false;
  }
  if (varios) {
    error = en_linea(fichero, 0, "hay más de un grafo");
    return false;
  }
  if (!agisdirected(g.get())) {
    const PrimeraPalabra cabecera = primera_palabra(canal.comienzo);
    error = en_linea(fichero, cabecera.palabra.empty() ? 0 : cabecera.linea, "el grafo no es dirigido");
    return false;
  }

  // Counted as they are collected: cgraph's own counts (agnedges,
  // agdegree) recurse once per level of a node's edge dictionary, past the
  // stack's end on a node of some 600,000 arcs.
  std::vector<Agedge_t*> aristas;
  for (Agnode_t* n = agfstnode(g.get()); n; n = agnxtnode(g.get(), n))
    for (Agedge_t* e = agfstout(g.get(), n); e; e = agnxtout(g.get(), e)) aristas.push_back(e);
  std::sort(aristas.begin(), aristas.end(), [](Agedge_t* a, Agedge_t* b) { return AGSEQ(a) < AGSEQ(b); });

  AlmacenArcos nuevo;
  nuevo.limitar(opciones.limites);
  nuevo.derramar_en(opciones.derrame);
  nuevo.reservar(aristas.size(), static_cast<std::size_t>(agnnodes(g.get())), 0);
  const Codificacion codificacion = en_latin1(g.get()) ? Codificacion::latin1 : Codificacion::utf8;
  PreparadorNombres cola(codificacion, opciones.utf8), cabeza(codificacion, opciones.utf8);
  std::size_t hechas = 0;
  for (Agedge_t* e : aristas) {
    if (++hechas % (1 << 16) == 0 && opciones.vigia) opciones.vigia();
    const std::string_view x = agnameof(agtail(e)), y = agnameof(aghead(e));
    std::string_view nx, ny;
    FalloNombre f;
    if (!cola.preparar(x, nx, f)) {
      error = en_linea(fichero, 0, fallo_de_nombre(f, x, codificacion, opciones.utf8));
      return false;
    }
    if (!cabeza.preparar(y, ny, f)) {
      error = en_linea(fichero, 0, fallo_de_nombre(f, y, codificacion, opciones.utf8));
      return false;
    }
    nuevo.guardar_arco_utf8(nx, ny);
  }
  nuevo.indexar();
  destino = std::move(nuevo);
  return true;
}

}  // namespace senderos
