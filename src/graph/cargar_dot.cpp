#include "graph/cargar_dot.hpp"

#include <graphviz/cgraph.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "graph/nombre_leido.hpp"

namespace senderos {

namespace {

constexpr std::string_view kMarcaOrden = "\xEF\xBB\xBF";

// What cgraph reported during a load: its first error and its first
// warning. Its error function gets each message in pieces ("Error", ": ",
// the text; a continuation without the first two) and has no argument of
// ours to carry them, hence the pointer.
struct Mensajes {
  std::string error, aviso;
  bool hay_error = false, hay_aviso = false;
  std::string* actual = nullptr;  // where the pieces of this message go, if anywhere
  bool tras_nivel = false;
};
Mensajes* g_mensajes = nullptr;

int recoger(char* pieza) noexcept {
  if (!g_mensajes) return 0;
  Mensajes& m = *g_mensajes;
  const std::string_view p = pieza;
  auto empezar = [&](bool& hay, std::string& donde) {
    m.actual = hay ? nullptr : &donde;
    hay = m.tras_nivel = true;
  };
  try {
    if (p == "Error") {
      empezar(m.hay_error, m.error);
    } else if (p == "Warning") {
      empezar(m.hay_aviso, m.aviso);
    } else if (m.tras_nivel && p == ": ") {
      m.tras_nivel = false;
    } else if (m.actual) {
      m.tras_nivel = false;
      m.actual->append(p);
    }
  } catch (...) {  // nothing may cross cgraph's C frames
  }
  return 0;
}

// cgraph's error function, error level and counts, set for one load and
// put back after it. Warnings come to us too: a warning such as a badly
// delimited number means the graph is not what the file seems to say.
class ErroresCgraph {
 public:
  explicit ErroresCgraph(Mensajes& mensajes) : anterior_(agseterrf(recoger)), nivel_(agseterr(AGWARN)) {
    g_mensajes = &mensajes;
    agreseterrors();
  }
  ~ErroresCgraph() {
    g_mensajes = nullptr;
    agseterrf(anterior_);
    agseterr(nivel_);
    agreseterrors();
  }
  ErroresCgraph(const ErroresCgraph&) = delete;
  ErroresCgraph& operator=(const ErroresCgraph&) = delete;

 private:
  agusererrf anterior_;
  agerrlevel_t nivel_;
};

// cgraph reads through this: the bytes, the callbacks between blocks, and
// what a callback threw, kept until cgraph has returned.
struct Canal {
  std::string_view resto;
  std::uint64_t total = 0, proximo_aviso = 0;
  const OpcionesCarga* opciones = nullptr;
  std::exception_ptr excepcion;
};

int leer_canal(void* c, char* destino, int tam) noexcept {
  auto& k = *static_cast<Canal*>(c);
  if (k.excepcion || tam <= 0) return 0;
  const std::uint64_t hecho = k.total - k.resto.size();
  try {
    if (k.opciones->vigia) k.opciones->vigia();
    if (k.opciones->progreso && hecho >= k.proximo_aviso) {
      k.proximo_aviso = hecho + (1 << 20);
      k.opciones->progreso(hecho, k.total);
    }
  } catch (...) {
    k.excepcion = std::current_exception();
    return 0;  // the end of the input, as far as cgraph knows
  }
  const std::size_t n = std::min(static_cast<std::size_t>(tam), k.resto.size());
  std::memcpy(destino, k.resto.data(), n);
  k.resto.remove_prefix(n);
  return static_cast<int>(n);
}
int sin_escritura(void*, const char*) { return 0; }
int sin_vaciado(void*) { return 0; }

using Grafo = std::unique_ptr<Agraph_t, decltype(&agclose)>;

// cgraph's first error (else its first warning) as one line, with its line
// number in front when the message has one.
std::string mensaje_cgraph(std::string_view fichero, const Mensajes& m) {
  std::string texto = m.hay_error ? m.error : m.aviso;
  std::replace(texto.begin(), texto.end(), '\n', ' ');
  while (!texto.empty() && texto.back() == ' ') texto.pop_back();
  std::uint64_t linea = 0;
  if (auto p = texto.find("in line "); p != std::string::npos)
    for (p += 8; p < texto.size() && texto[p] >= '0' && texto[p] <= '9'; ++p)
      linea = linea * 10 + static_cast<std::uint64_t>(texto[p] - '0');
  return en_linea(fichero, linea, texto);
}

std::string fallo_de_nombre(const FalloNombre& f, std::string_view bytes, bool utf8) {
  return "el nombre \"" + nombre_visible(bytes) + "\" " + que_le_pasa(f, utf8);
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

bool cargar_dot(std::string_view texto, std::string_view fichero, AlmacenArcos& destino, std::string& error,
                const OpcionesCarga& opciones) {
  if (texto.starts_with(kMarcaOrden)) texto.remove_prefix(kMarcaOrden.size());
  // cgraph would stop at a NUL and take any bytes in names: both are
  // checked here first, with their line and column.
  if (const std::size_t i = primer_byte_no_valido(texto, opciones.utf8); i != std::string_view::npos) {
    const std::size_t inicio = texto.rfind('\n', i) + 1;  // npos + 1 == 0
    const auto linea =
        static_cast<std::uint64_t>(std::count(texto.begin(), texto.begin() + inicio, '\n')) + 1;
    error = en_linea(fichero, linea, byte_no_valido(texto, i, i - inicio + 1, opciones.utf8));
    return false;
  }
  const std::uint64_t linea_cabecera = primera_palabra(texto).linea;

  Canal canal;
  canal.resto = texto;
  canal.total = texto.size();
  canal.opciones = &opciones;
  Agiodisc_t io{leer_canal, sin_escritura, sin_vaciado};
  Agdisc_t disciplina{&AgMemDisc, &AgIdDisc, &io};
  Mensajes mensajes;
  Grafo g(nullptr, agclose);
  bool varios = false;
  {
    ErroresCgraph errores(mensajes);
    agreadline(1);  // cgraph counts lines across reads otherwise
    g.reset(agread(&canal, &disciplina));
    // Reading on to the end both finds a second graph and leaves cgraph's
    // scanner empty for the next load (it keeps what it read ahead).
    if (g)
      while (Agraph_t* otro = agread(&canal, &disciplina)) {
        agclose(otro);
        varios = true;
      }
  }
  if (canal.excepcion) std::rethrow_exception(canal.excepcion);
  if (mensajes.hay_error || mensajes.hay_aviso) {
    error = mensaje_cgraph(fichero, mensajes);
    return false;
  }
  if (!g) {
    error = en_linea(fichero, 0, "no hay ningun grafo");
    return false;
  }
  if (varios) {
    error = en_linea(fichero, 0, "hay mas de un grafo");
    return false;
  }
  if (!agisdirected(g.get())) {
    error = en_linea(fichero, linea_cabecera, "el grafo no es dirigido");
    return false;
  }

  std::vector<Agedge_t*> aristas;
  aristas.reserve(static_cast<std::size_t>(agnedges(g.get())));
  for (Agnode_t* n = agfstnode(g.get()); n; n = agnxtnode(g.get(), n))
    for (Agedge_t* e = agfstout(g.get(), n); e; e = agnxtout(g.get(), e)) aristas.push_back(e);
  std::sort(aristas.begin(), aristas.end(), [](Agedge_t* a, Agedge_t* b) { return AGSEQ(a) < AGSEQ(b); });

  AlmacenArcos nuevo;
  nuevo.reservar(aristas.size(), static_cast<std::size_t>(agnnodes(g.get())), 0);
  PreparadorNombres cola(opciones.utf8), cabeza(opciones.utf8);
  std::size_t hechas = 0;
  for (Agedge_t* e : aristas) {
    if (++hechas % (1 << 16) == 0 && opciones.vigia) opciones.vigia();
    const std::string_view x = agnameof(agtail(e)), y = agnameof(aghead(e));
    std::string_view nx, ny;
    FalloNombre f;
    if (!cola.preparar(x, nx, f)) {
      error = en_linea(fichero, 0, fallo_de_nombre(f, x, opciones.utf8));
      return false;
    }
    if (!cabeza.preparar(y, ny, f)) {
      error = en_linea(fichero, 0, fallo_de_nombre(f, y, opciones.utf8));
      return false;
    }
    nuevo.guardar_arco_utf8(nx, ny);
  }
  nuevo.indexar();
  destino = std::move(nuevo);
  return true;
}

}  // namespace senderos
