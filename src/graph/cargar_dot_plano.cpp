// The plain form of DOT, read on the parallel loader's threads (see
// cargar_dot.hpp for which texts are of it). The header, up to the graph's
// "{", is read from the first window; after it a window may end, and a
// part start, only after a blank where no statement can go on from what
// came before: outside any string, comment or attribute list, after a
// token that is no operator ("->", "=", ",", ...), and before one that
// starts a statement (a name, a number, a string, "}"). A pass over the
// window's bytes finds those places; each part then reads whole
// statements. Anything outside the form makes the whole text another
// reader's.
#include <algorithm>
#include <cstring>
#include <vector>

#include "graph/carga_paralela.hpp"
#include "graph/cargar_dot.hpp"
#include "graph/nombre_leido.hpp"

namespace senderos {

namespace {

bool letra(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b == '_' || b >= 0x80 || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z');
}
bool digito(char c) { return c >= '0' && c <= '9'; }

bool igual_sin_mayusculas(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

// A word of the text.
struct Pieza {
  enum Tipo {
    fin,
    id,         // letters, digits and _, not starting with a digit
    numero,     // -1, 2.5, .5
    cadena,     // "..."
    html,       // <...>
    flecha,     // ->
    abre,       // [
    cierra,     // ]
    llave,      // {
    fin_llave,  // }
    igual,      // =
    coma,       // ,
    punto_y_coma,
    otra,  // anything else: the text is not of the plain form
  } tipo = fin;
  std::string_view texto;  // of a cadena, what its quotes hold
  bool escapes = false;    // a cadena with a backslash or a line break
};

// The pieces of a text, blanks and comments (/* */, // and # to the line's
// end) left out.
class Piezas {
 public:
  explicit Piezas(std::string_view t) : t_(t) {}
  Pieza siguiente() {
    Pieza p = mirar();
    i_ = tras_;
    visto_ = false;
    return p;
  }
  const Pieza& mirar() {
    if (!visto_) {
      pieza_ = leer();
      visto_ = true;
    }
    return pieza_;
  }
  bool hubo_algo() const { return algo_; }
  // Where the last piece taken ends.
  std::size_t donde() const { return i_; }

 private:
  Pieza leer();
  std::string_view t_;
  std::size_t i_ = 0, tras_ = 0;
  bool visto_ = false, algo_ = false;
  Pieza pieza_;
};

Pieza Piezas::leer() {
  std::size_t i = i_;
  const std::size_t n = t_.size();
  Pieza p;
  for (;;) {  // blanks and comments
    if (i >= n) {
      tras_ = i;
      return p;
    }
    const char c = t_[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
    } else if (c == '#' || (c == '/' && i + 1 < n && t_[i + 1] == '/')) {
      const std::size_t j = t_.find('\n', i);
      i = j == std::string_view::npos ? n : j;
    } else if (c == '/' && i + 1 < n && t_[i + 1] == '*') {
      const std::size_t j = t_.find("*/", i + 2);
      if (j == std::string_view::npos) {
        p.tipo = Pieza::otra;  // a comment the text does not end
        tras_ = n;
        return p;
      }
      i = j + 2;
    } else {
      break;
    }
  }
  algo_ = true;
  const std::size_t desde = i;
  const char c = t_[i];
  auto simple = [&](Pieza::Tipo tipo, std::size_t largo) {
    p.tipo = tipo;
    tras_ = i + largo;
    return p;
  };
  if (letra(c)) {
    while (i < n && (letra(t_[i]) || digito(t_[i]))) ++i;
    p.tipo = Pieza::id;
    p.texto = t_.substr(desde, i - desde);
    tras_ = i;
    // cgraph's scanner takes a byte order mark that is not part of a longer
    // name for a blank.
    if (p.texto == "\xEF\xBB\xBF") p.tipo = Pieza::otra;
    return p;
  }
  if (digito(c) || c == '.' || (c == '-' && i + 1 < n && (digito(t_[i + 1]) || t_[i + 1] == '.'))) {
    if (c == '-') ++i;
    bool cifras = false;
    while (i < n && digito(t_[i])) ++i, cifras = true;
    if (i < n && t_[i] == '.') {
      ++i;
      while (i < n && digito(t_[i])) ++i, cifras = true;
    }
    // A number followed by a letter or a point is badly delimited, which
    // cgraph warns of.
    if (!cifras || (i < n && (letra(t_[i]) || t_[i] == '.'))) return simple(Pieza::otra, 1);
    p.tipo = Pieza::numero;
    p.texto = t_.substr(desde, i - desde);
    tras_ = i;
    return p;
  }
  switch (c) {
    case '"': {
      for (++i; i < n && t_[i] != '"'; ++i)
        if (t_[i] == '\\' || t_[i] == '\n') {
          p.escapes = true;
          if (t_[i] == '\\') ++i;
        }
      if (i >= n) return simple(Pieza::otra, 1);
      p.tipo = Pieza::cadena;
      p.texto = t_.substr(desde + 1, i - desde - 1);
      tras_ = i + 1;
      return p;
    }
    case '<': {
      int nivel = 0;
      for (; i < n; ++i) {
        nivel += t_[i] == '<' ? 1 : t_[i] == '>' ? -1 : 0;
        if (nivel == 0) break;
      }
      if (i >= n) return simple(Pieza::otra, 1);
      p.tipo = Pieza::html;
      tras_ = i + 1;
      return p;
    }
    case '-': return i + 1 < n && t_[i + 1] == '>' ? simple(Pieza::flecha, 2) : simple(Pieza::otra, 1);
    case '[': return simple(Pieza::abre, 1);
    case ']': return simple(Pieza::cierra, 1);
    case '{': return simple(Pieza::llave, 1);
    case '}': return simple(Pieza::fin_llave, 1);
    case '=': return simple(Pieza::igual, 1);
    case ',': return simple(Pieza::coma, 1);
    case ';': return simple(Pieza::punto_y_coma, 1);
    default: return simple(Pieza::otra, 1);
  }
}

bool palabra_clave(std::string_view id) {
  if (id.size() < 4 || id.size() > 8) return false;
  using namespace std::literals;
  for (std::string_view k : {"node"sv, "edge"sv, "graph"sv, "digraph"sv, "subgraph"sv, "strict"sv})
    if (igual_sin_mayusculas(id, k)) return true;
  return false;
}

// A node's ID of the plain form: a name, a number, or a string with no
// backslash and no line break; its name is what its quotes hold.
bool es_nodo(const Pieza& p) {
  return (p.tipo == Pieza::id && !palabra_clave(p.texto)) || p.tipo == Pieza::numero ||
         (p.tipo == Pieza::cadena && !p.escapes);
}
// An attribute's name or value (values may also be HTML-like).
bool es_valor(const Pieza& p) {
  return (p.tipo == Pieza::id && !palabra_clave(p.texto)) || p.tipo == Pieza::numero ||
         p.tipo == Pieza::cadena || p.tipo == Pieza::html;
}
// Attributes this reader leaves to cgraph: an edge's key makes two edges
// one, and the graph's charset changes how every name is read.
bool atributo_ajeno(const Pieza& nombre) {
  return nombre.tipo != Pieza::html &&
         (igual_sin_mayusculas(nombre.texto, "key") || igual_sin_mayusculas(nombre.texto, "charset"));
}

// Attribute lists, [a=b, c=d; e=f] [g=h], from the "[" on; false when they
// are not of the form.
bool atributos(Piezas& piezas) {
  while (piezas.mirar().tipo == Pieza::abre) {
    piezas.siguiente();
    for (;;) {
      const Pieza nombre = piezas.siguiente();
      if (nombre.tipo == Pieza::cierra) break;
      if (!es_valor(nombre) || nombre.tipo == Pieza::html || atributo_ajeno(nombre)) return false;
      if (piezas.siguiente().tipo != Pieza::igual || !es_valor(piezas.siguiente())) return false;
      const Pieza::Tipo t = piezas.mirar().tipo;
      if (t == Pieza::coma || t == Pieza::punto_y_coma) piezas.siguiente();
    }
  }
  return true;
}

// Whether a statement can go on after a token that ends with c.
bool operador(char c) {
  switch (c) {
    case '-':
    case '>':
    case '=':
    case ',':
    case ':':
    case '+':
    case '[': return true;
    default: return false;
  }
}

// Whether a statement starts at t[i]: a name, a number, a string or "}".
bool empieza(std::string_view t, std::size_t i) {
  const char d = t[i];
  return letra(d) || digito(d) || d == '"' || d == '}' || d == '.' ||
         (d == '-' && i + 1 < t.size() && (digito(t[i + 1]) || t[i + 1] == '.'));
}

// Where a part may start: what the pass over a window's bytes finds, from a
// place where a statement may start.
class Cortes {
 public:
  // Goes through t[desde, t.size()): calls `corte(i)` at each place i
  // where a part may start: after a blank, before a statement, when the
  // token before it is no operator and no string, comment or attribute
  // list is open. Returns the last place after a
  // blank where no statement goes on (0 if none): where a window of blanks
  // may end, at the risk that what follows goes on with the statement
  // before it (the text is then another reader's).
  template <class Corte>
  static std::size_t recorrer(std::string_view t, std::size_t desde, const Corte& corte);
};

template <class Corte>
std::size_t Cortes::recorrer(std::string_view t, std::size_t desde, const Corte& corte) {
  enum { normal, cadena, linea, bloque, html } estado = normal;
  int corchetes = 0, angulos = 0;
  char ultimo = ';';  // the last byte of the last token
  std::size_t debil = 0;
  const std::size_t n = t.size();
  for (std::size_t i = desde; i < n; ++i) {
    const char c = t[i];
    switch (estado) {
      case cadena:
        if (c == '\\')
          ++i;
        else if (c == '"')
          estado = normal, ultimo = '"';
        continue;
      case bloque:
        if (c == '*' && i + 1 < n && t[i + 1] == '/') estado = normal, ++i;
        continue;
      case html:
        angulos += c == '<' ? 1 : c == '>' ? -1 : 0;
        if (angulos == 0) estado = normal, ultimo = '>';
        continue;
      case linea:
        if (c != '\n') continue;
        estado = normal;
        break;
      case normal: break;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (corchetes != 0 || operador(ultimo)) continue;
      debil = i + 1;
      if (i + 1 < n && empieza(t, i + 1)) corte(i + 1);
      continue;
    }
    if (c == '"') {
      estado = cadena;
    } else if (c == '<') {
      estado = html;
      angulos = 1;
    } else if (c == '#' || (c == '/' && i + 1 < n && t[i + 1] == '/')) {
      estado = linea;
    } else if (c == '/' && i + 1 < n && t[i + 1] == '*') {
      estado = bloque;
      ++i;
    } else {
      corchetes += c == '[' ? 1 : c == ']' ? -1 : 0;
      ultimo = c;
    }
  }
  return debil;
}

class GramaticaDot final : public GramaticaParalela {
 public:
  GramaticaDot(std::string_view fichero, bool utf8, unsigned hilos) : fichero_(fichero), utf8_(utf8) {
    for (unsigned h = 0; h < hilos; ++h) de_hilo_.emplace_back(utf8);
  }
  // "a->b->c" gives 4 names in 7 bytes; each further "->x", 2 in 3.
  std::pair<unsigned, unsigned> nombres_por_byte() const override { return {2, 3}; }
  std::size_t cortar(std::string_view ventana, bool fin, std::span<std::size_t> inicios) override;
  void leer(Parte& p, unsigned hilo, bool solo_mirar) override;
  // A part is marked (marca) when it holds the graph's "}", and
  // (otra_marca) when it holds anything but blanks and comments.
  bool tras_leer(std::span<const Parte> partes) override {
    for (const Parte& p : partes) {
      if (cerrado_ && p.otra_marca) return false;
      cerrado_ = cerrado_ || p.marca;
    }
    return !ajeno_;
  }
  bool al_acabar() override { return cerrado_ && !ajeno_; }
  std::string error(const Parte& p, std::uint64_t) const override { return p.error; }
  bool mirar_el_resto() const override { return true; }

 private:
  // The header, "digraph ID {", at the text's start: where the body starts,
  // or 0.
  static std::size_t cabecera(std::string_view t);
  bool arco(Parte& p, unsigned hilo, const Pieza& x, const Pieza& y);

  std::string_view fichero_;
  bool utf8_;
  bool empezado_ = false, cerrado_ = false, ajeno_ = false;
  struct alignas(64) DeHilo {
    explicit DeHilo(bool utf8) : primero(Codificacion::utf8, utf8), segundo(Codificacion::utf8, utf8) {}
    PreparadorNombres primero, segundo;
  };
  std::vector<DeHilo> de_hilo_;
};

std::size_t GramaticaDot::cabecera(std::string_view t) {
  Piezas piezas(t);
  const Pieza digraph = piezas.siguiente();
  if (digraph.tipo != Pieza::id || !igual_sin_mayusculas(digraph.texto, "digraph")) return 0;
  if (es_valor(piezas.mirar()) && piezas.mirar().tipo != Pieza::html) piezas.siguiente();
  if (piezas.siguiente().tipo != Pieza::llave) return 0;
  return piezas.donde();
}

std::size_t GramaticaDot::cortar(std::string_view ventana, bool fin, std::span<std::size_t> inicios) {
  std::size_t desde = 0;
  if (!empezado_) {
    empezado_ = true;
    desde = cabecera(ventana);
    ajeno_ = desde == 0;
  }
  // A NUL anywhere is cgraph's (its reader says where).
  if (ajeno_ || std::memchr(ventana.data(), '\0', ventana.size())) {  // nothing to read
    ajeno_ = true;
    std::fill(inicios.begin(), inicios.end(), ventana.size());
    return fin ? ventana.size() : 0;
  }
  // Part i starts at the first place from desde + (size - desde) * i / n.
  const std::size_t n = inicios.size(), tam = ventana.size();
  std::size_t ultimo = desde, k = 1;
  inicios[0] = desde;
  const std::size_t debil = Cortes::recorrer(ventana, desde, [&](std::size_t c) {
    ultimo = c;
    while (k < n && c >= desde + (tam - desde) * k / n) inicios[k++] = c;
  });
  std::size_t corte = fin ? tam : ultimo > desde ? ultimo : debil > desde ? debil : 0;
  for (; k < n; ++k) inicios[k] = corte;
  for (std::size_t& i : inicios) i = std::min(i, corte);
  return corte;
}

void GramaticaDot::leer(Parte& p, unsigned hilo, bool solo_mirar) {
  Piezas piezas(p.texto);
  bool anotar = !solo_mirar;
  auto ajena = [&] { p.ajena = true; };
  for (;;) {
    const Pieza t = piezas.siguiente();
    switch (t.tipo) {
      case Pieza::fin: p.otra_marca = piezas.hubo_algo(); return;
      case Pieza::fin_llave:  // the graph's end: nothing may follow
        p.marca = p.otra_marca = true;
        if (piezas.siguiente().tipo != Pieza::fin) ajena();
        return;
      case Pieza::id:
        if (palabra_clave(t.texto)) {  // graph, node, edge and their attributes
          const bool de_atributos = igual_sin_mayusculas(t.texto, "graph") ||
                                    igual_sin_mayusculas(t.texto, "node") ||
                                    igual_sin_mayusculas(t.texto, "edge");
          if (!de_atributos || piezas.mirar().tipo != Pieza::abre || !atributos(piezas)) return ajena();
          break;
        }
        [[fallthrough]];
      case Pieza::numero:
      case Pieza::cadena: {
        if (piezas.mirar().tipo == Pieza::igual) {  // a graph's attribute, ID = ID
          piezas.siguiente();
          if (atributo_ajeno(t) || !es_valor(piezas.siguiente())) return ajena();
          break;
        }
        if (!es_nodo(t)) return ajena();
        Pieza x = t;
        while (piezas.mirar().tipo == Pieza::flecha) {
          piezas.siguiente();
          const Pieza y = piezas.siguiente();
          if (!es_nodo(y)) return ajena();
          if (anotar && !arco(p, hilo, x, y)) anotar = false;  // the rest is only read
          x = y;
        }
        if (piezas.mirar().tipo == Pieza::abre && !atributos(piezas)) return ajena();
        break;
      }
      default: return ajena();  // ";" with no statement before it among them
    }
    // A statement may end with one ";".
    if (piezas.mirar().tipo == Pieza::punto_y_coma) piezas.siguiente();
  }
}

// The arc x -> y into the part, or its first name that cannot be stored as
// its error.
bool GramaticaDot::arco(Parte& p, unsigned hilo, const Pieza& x, const Pieza& y) {
  DeHilo& d = de_hilo_[hilo];
  std::string_view a, b;
  FalloNombre f;
  const bool bien_x = d.primero.preparar(x.texto, a, f);
  if (!bien_x || !d.segundo.preparar(y.texto, b, f)) {
    p.fallo = true;
    p.error =
        en_linea(fichero_, 0, nombre_dot_rechazado(f, bien_x ? y.texto : x.texto, Codificacion::utf8, utf8_));
    return false;
  }
  p.anotar(a);
  p.anotar(b);
  return true;
}

}  // namespace

FinCarga cargar_dot_plano(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino,
                          std::string& error, const OpcionesCarga& opciones) {
  const unsigned hilos = hilos_de_carga(lectura, opciones);
  GramaticaDot gramatica(fichero, opciones.utf8, hilos);
  return cargar_en_paralelo(lectura, fichero, destino, error, opciones, hilos, gramatica);
}

}  // namespace senderos
