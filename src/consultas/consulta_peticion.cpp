/*
 * Checks the options of query mode and packs the queries, from one option or a file of lines, into
 * a Plan; later it turns a query's text into nodes and integers. planear drives the first half: a
 * file goes through leer_fichero, leer_consultas and leer_linea, a single query is built from its
 * options, and both end in enteros_mal and Peticiones::push_back. resolver relies on that, since
 * it reads the integers again without testing them. Peticiones keeps its queries as one string of
 * bytes, so the code that writes, reads and skips a query must agree on the layout.
 */
#include "consultas/consulta_peticion.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include "graph/carga.hpp"
#include "graph/lectura.hpp"
#include "graph/nombre_leido.hpp"
#include "texto/utf8.hpp"

namespace senderos {

namespace {

constexpr std::string_view kMarcaOrden = "\xEF\xBB\xBF";

std::string linea_larga() {
  return "la línea tiene más de " + std::to_string(kMaxLineaConsulta) + " bytes, más que cualquier consulta";
}

// The file of queries, or standard input for an empty `ruta`, from where it
// stands.
bool leer_fichero(const std::string& ruta, const std::string& visible, Peticiones& peticiones,
                  std::string& error) {
  const int fd = ruta.empty() ? STDIN_FILENO : open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = visible + ": " + std::strerror(errno);
    return false;
  }
  // Closes the descriptor on each way out, including an exception, but leaves standard input open.
  struct Cierre {
    int fd;
    ~Cierre() {
      if (fd != STDIN_FILENO) close(fd);
    }
  } cierre{fd};
  FuenteDescriptor fuente(fd, visible);
  return fuente.preparar(error) && leer_consultas(fuente, visible, peticiones, error);
}

// Blanks, an optional minus sign, digits, blanks, as the menu reads a length.
// Where there is no upper bound, a number too large to hold is the largest.
std::optional<long long> entero_entre(std::string_view t, long long minimo, long long maximo) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  long long v = 0;
  const char* fin = t.data() + t.size();
  auto [p, ec] = std::from_chars(t.data(), fin, v);
  // On overflow from_chars still moves p past the digits, so p == fin tells a number that is
  // merely too large from one with other text after it. With no upper bound, 99999999999999999999
  // becomes maximo; with a finite one, or a minus sign, it is refused below.
  if (ec == std::errc::result_out_of_range && p == fin && t.front() != '-' &&
      maximo == std::numeric_limits<long long>::max())
    return maximo;
  if (t.empty() || t.front() == '+' || ec != std::errc{} || p != fin || v < minimo || v > maximo)
    return std::nullopt;
  return v;
}

std::string lista_de_consultas() {
  std::string r;
  for (const Consulta& c : consultas()) r += (r.empty() ? "" : ", ") + std::string(c.nombre);
  return r;
}

std::string consulta_desconocida(std::string_view nombre) {
  return "consulta desconocida: " + std::string(nombre) + " (" + lista_de_consultas() + ")";
}

// What is wrong with the integers of a query, if anything.
std::optional<std::string> enteros_mal(const Peticion& p, std::string_view prefijo) {
  // Goes over the arguments given, not the whole row, so optional ones left out are not tested.
  // `prefijo` goes before the name in the message: "--" for the command line, nothing for a file's
  // line.
  for (std::size_t i = 0; i < p.argumentos.size(); ++i) {
    const Argumento& a = *buscar_argumento(p.consulta->argumentos[i]);
    if (a.clase != Argumento::entero || entero_entre(p.argumentos[i], a.minimo, a.maximo)) continue;
    const std::string rango = a.maximo == std::numeric_limits<long long>::max()
                                  ? "igual o mayor que " + std::to_string(a.minimo)
                                  : "de " + std::to_string(a.minimo) + " a " + std::to_string(a.maximo);
    return std::string(prefijo) + std::string(a.nombre) + " debe ser un número entero " + rango + ": " +
           nombre_visible(p.argumentos[i]);
  }
  return std::nullopt;
}

// "2 argumentos (desde, hasta)", "0 argumentos y 1 opcional (longitud-maxima)".
std::string argumentos_que_lleva(const Consulta& c) {
  auto contar = [&](std::size_t desde, std::size_t hasta, std::string_view uno, std::string_view varios) {
    const std::size_t n = hasta - desde;
    std::string r = std::to_string(n) + std::string(n == 1 ? uno : varios);
    for (std::size_t i = desde; i < hasta; ++i)
      r += (i == desde ? " (" : ", ") + std::string(c.argumentos[i]) + (i + 1 == hasta ? ")" : "");
    return r;
  };
  std::string r = contar(0, c.obligatorios(), " argumento", " argumentos");
  if (c.opcionales) r += " y " + contar(c.obligatorios(), c.argumentos.size(), " opcional", " opcionales");
  return r;
}

}  // namespace

long long Plan::limite() const {
  if (respuestas) return *respuestas;
  if (salida == FormaSalida::dot || salida == FormaSalida::svg) return 1;
  return std::numeric_limits<long long>::max();
}

namespace {

// Writes the lowest 7 bits first: 300 becomes the bytes 0xAC 0x02. A value below 128, 0 included,
// takes one byte.
void poner_numero(std::string& s, std::uint64_t v) {
  for (; v >= 0x80; v >>= 7) s += static_cast<char>(0x80 | (v & 0x7F));
  s += static_cast<char>(v);
}
// Undoes poner_numero: 0xAC 0x02 gives 0x2C + (2 << 7) = 300. `pos` must stand on a number's first
// byte and is left just after its last; the high bit alone ends the loop, so the bytes must be as
// push_back writes them.
std::uint64_t tomar_numero(const std::string& s, std::size_t& pos) {
  std::uint64_t v = 0;
  for (int desplazar = 0;; desplazar += 7) {
    const auto b = static_cast<unsigned char>(s[pos++]);
    v |= std::uint64_t{b & 0x7FU} << desplazar;
    if (b < 0x80) return v;
  }
}
// Reads the fields in the order push_back writes them and leaves `pos` at the next query. The
// casts to unsigned char keep a byte above 127 from turning negative where char is signed.
void tomar_peticion(const std::string& s, std::size_t& pos, Peticion& p) {
  p.consulta = &consultas()[static_cast<unsigned char>(s[pos++])];
  p.linea = tomar_numero(s, pos);
  p.argumentos.resize(static_cast<unsigned char>(s[pos++]));
  for (std::string& a : p.argumentos) {
    const std::uint64_t n = tomar_numero(s, pos);
    a.assign(s, pos, n);
    pos += n;
  }
}
void saltar_peticion(const std::string& s, std::size_t& pos) {
  ++pos;
  tomar_numero(s, pos);
  // The right side of += is evaluated first, so tomar_numero moves `pos` past the length before
  // the length is added to it. No argument is copied.
  for (unsigned n = static_cast<unsigned char>(s[pos++]); n > 0; --n) pos += tomar_numero(s, pos);
}

// One line of a --consultas file, of `numero`, into `peticiones`; false and
// the error when it is wrong. `p` is room for it, kept between lines.
bool leer_linea(std::string_view linea, std::uint64_t numero, std::string_view fichero, Peticion& p,
                Peticiones& peticiones, std::string& error) {
  // The mark goes before the tests below, so a first line of the mark and "#" is still a comment;
  // likewise the CR, so that a line of CR alone counts as empty.
  if (numero == 1 && linea.starts_with(kMarcaOrden)) linea.remove_prefix(kMarcaOrden.size());
  if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
  if (linea.empty() || linea.front() == '#') return true;
  const std::size_t tab = linea.find('\t');
  const std::string_view nombre = linea.substr(0, tab);
  p.linea = numero;
  p.consulta = buscar_consulta(nombre);
  if (!p.consulta) {
    error = en_linea(fichero, numero, consulta_desconocida(nombre_visible(nombre)));
    return false;
  }
  std::size_t n = 0;
  // Each tab starts an argument, so a tab at the end of the line gives an empty last one. With no
  // tab the whole line is the name and n stays 0.
  for (std::size_t i = tab; i != std::string_view::npos; i = linea.find('\t', i + 1)) ++n;
  if (n < p.consulta->obligatorios() || n > p.consulta->argumentos.size()) {
    error = en_linea(fichero, numero,
                     "la consulta " + std::string(p.consulta->nombre) + " lleva " +
                         argumentos_que_lleva(*p.consulta) + ", no " + std::to_string(n));
    return false;
  }
  p.argumentos.resize(n);
  for (std::size_t k = 0, i = tab; k < n; ++k) {
    const std::size_t fin = linea.find('\t', i + 1);
    p.argumentos[k].assign(linea.substr(i + 1, fin == std::string_view::npos ? fin : fin - i - 1));
    i = fin;
  }
  if (auto e = enteros_mal(p, "")) {
    error = en_linea(fichero, numero, *e);
    return false;
  }
  peticiones.push_back(p);
  return true;
}

}  // namespace

// Appends the query to the end of datos_. p.consulta must point into the table of consultas(), as
// its distance from the first row is what is stored; one byte holds it, and another the number of
// arguments, so neither may go over 255.
void Peticiones::push_back(const Peticion& p) {
  if (n_ % 64 == 0) cada_64_.push_back(datos_.size());
  ++n_;
  datos_ += static_cast<char>(p.consulta - consultas().data());
  poner_numero(datos_, p.linea);
  datos_ += static_cast<char>(p.argumentos.size());
  for (const std::string& a : p.argumentos) {
    poner_numero(datos_, a.size());
    datos_ += a;
  }
}

// Queries vary in length, so it jumps to the nearest noted start and skips from there, 63 queries
// at most: for i = 130 it starts at query 128 and skips two. `i` must be below size().
Peticion Peticiones::operator[](std::size_t i) const {
  std::size_t pos = cada_64_[i / 64];
  for (std::size_t k = i % 64; k > 0; --k) saltar_peticion(datos_, pos);
  Peticion p;
  tomar_peticion(datos_, pos, p);
  return p;
}

// Decodes on the first call and gives the same object until ++. The reference is into the
// iterator, so the query it shows is replaced when the next one is read.
const Peticion& Peticiones::const_iterator::operator*() const {
  if (!hecha_) {
    fin_ = pos_;
    tomar_peticion(*datos_, fin_, actual_);
    hecha_ = true;
  }
  return actual_;
}

Peticiones::const_iterator& Peticiones::const_iterator::operator++() {
  // A query already decoded has left its end in fin_; one that was not is skipped by its lengths,
  // without copying its text.
  if (hecha_)
    pos_ = fin_;
  else
    saltar_peticion(*datos_, pos_);
  hecha_ = false;
  return *this;
}

bool leer_consultas(Fuente& fuente, std::string_view fichero, Peticiones& peticiones, std::string& error) {
  // Lines are cut from the blocks as they come; one that does not end
  // within them waits in `linea`, up to the longest a line may be.
  std::string bloque(std::size_t{1} << 16, '\0'), linea;
  Peticion p;
  std::uint64_t numero = 0;
  peticiones.reservar(fuente.total());
  try {
    while (const std::size_t n = fuente.leer(bloque.data(), bloque.size())) {
      std::string_view resto(bloque.data(), n);
      for (std::size_t fin; (fin = resto.find('\n')) != std::string_view::npos;
           resto.remove_prefix(fin + 1)) {
        ++numero;
        std::string_view entera = resto.substr(0, fin);
        if (!linea.empty()) {
          linea += entera;
          // `entera` now looks into `linea`, which is why `linea` is cleared only after leer_linea
          // has used it.
          entera = linea;
        }
        if (entera.size() > kMaxLineaConsulta) {
          error = en_linea(fichero, numero, linea_larga());
          return false;
        }
        if (!leer_linea(entera, numero, fichero, p, peticiones, error)) return false;
        linea.clear();
      }
      // What is left has no line end yet. Testing before it is appended keeps `linea` within the
      // limit however long the line runs, and numero + 1 is used because the line has not been
      // counted.
      if (linea.size() + resto.size() > kMaxLineaConsulta) {
        error = en_linea(fichero, numero + 1, linea_larga());
        return false;
      }
      linea += resto;
    }
  } catch (const ErrorDeLectura& e) {
    error = e.mensaje;
    return false;
  }
  // A last line without a line end is still in `linea`. On failure the queries of earlier lines
  // stay in `peticiones`.
  return linea.empty() || leer_linea(linea, numero + 1, fichero, p, peticiones, error);
}

std::optional<Plan> planear(const Ordenes& ordenes, FalloPlan& fallo) {
  auto mal = [&](std::string mensaje, bool uso = true) {
    fallo = {std::move(mensaje), uso};
    return std::nullopt;
  };
  Plan plan;
  std::optional<std::string> nombre, fichero;
  std::vector<std::pair<std::string, std::string>> dados;  // the query's own arguments, the last of each
  for (const auto& [opcion, valor] : ordenes.consulta) {
    if (opcion == "consulta") {
      nombre = valor;
    } else if (opcion == "consultas") {
      fichero = valor;
    } else if (opcion == "salida") {
      static const std::pair<std::string_view, FormaSalida> kFormas[] = {{"texto", FormaSalida::texto},
                                                                         {"json", FormaSalida::json},
                                                                         {"dot", FormaSalida::dot},
                                                                         {"svg", FormaSalida::svg}};
      bool bien = false;
      for (const auto& [n, f] : kFormas)
        if (valor == n) plan.salida = f, bien = true;
      if (!bien) return mal("salida desconocida: " + valor + " (texto, json, dot o svg)");
    } else if (opcion == "respuestas") {
      plan.respuestas = entero_entre(valor, 1, std::numeric_limits<long long>::max());
      if (!plan.respuestas) return mal("--respuestas debe ser un número entero mayor que 0: " + valor);
    } else {
      std::erase_if(dados, [&o = opcion](const auto& d) { return d.first == o; });
      dados.emplace_back(opcion, valor);
    }
  }
  if (nombre && fichero) return mal("--consulta y --consultas no van juntas");

  if (fichero) {
    if (!dados.empty())
      return mal("--" + dados.front().first + " no vale con --consultas: cada línea lleva sus argumentos");
    const bool entrada = *fichero == "-";
    if (entrada && ordenes.fichero == "-")
      return mal("la entrada estándar no puede dar a la vez el grafo y las consultas");
    const std::string visible = entrada ? "(entrada estándar)" : *fichero;
    std::string error;
    if (!leer_fichero(entrada ? "" : *fichero, visible, plan.peticiones, error)) return mal(error, false);
    plan.por_lineas = true;
    plan.consultas = visible;
    return plan;
  }

  Peticion p;
  p.consulta = buscar_consulta(*nombre);
  if (!p.consulta) return mal(consulta_desconocida(*nombre));
  for (const auto& [opcion, valor] : dados)
    if (std::find(p.consulta->argumentos.begin(), p.consulta->argumentos.end(), opcion) ==
        p.consulta->argumentos.end())
      return mal("la consulta " + *nombre + " no lleva --" + opcion);
  // The arguments that may be left out are the last ones: the values given
  // fill them in order, up to the first one left out.
  for (std::size_t i = 0; i < p.consulta->argumentos.size(); ++i) {
    const std::string_view a = p.consulta->argumentos[i];
    auto d = std::find_if(dados.begin(), dados.end(), [&](const auto& x) { return x.first == a; });
    // The size equals `i` only while nothing has been left out. In a row with two mandatory and
    // two optional arguments, giving the last without the third leaves the size at 2 when i is 3,
    // and argumentos[2] is named as the one needed.
    if (d != dados.end() && p.argumentos.size() == i) {
      p.argumentos.push_back(d->second);
    } else if (i < p.consulta->obligatorios()) {
      return mal("la consulta " + *nombre + " necesita --" + std::string(a));
    } else if (d != dados.end()) {
      return mal("la consulta " + *nombre + " necesita --" +
                 std::string(p.consulta->argumentos[p.argumentos.size()]) + " para llevar --" +
                 std::string(a));
    }
  }
  if (auto e = enteros_mal(p, "--")) return mal(*e);
  plan.peticiones.push_back(std::move(p));
  return plan;
}

Valores resolver(const AlmacenArcos& arcos, const Peticion& peticion) {
  Valores v;
  PreparadorNombres preparador(Codificacion::locale, locale_utf8());
  for (std::size_t i = 0; i < peticion.argumentos.size(); ++i) {
    Valores::Valor valor{buscar_argumento(peticion.consulta->argumentos[i]), {}};
    const std::string& dado = peticion.argumentos[i];
    if (valor.argumento->clase == Argumento::entero) {
      valor.texto = dado;
      // Holds a value for a query from planear or leer_consultas, because enteros_mal accepted the
      // same text with the same bounds. A Peticion made any other way must keep to that.
      valor.entero = *entero_entre(dado, valor.argumento->minimo, valor.argumento->maximo);
    } else {
      std::string_view nombre;
      FalloNombre fallo;
      if (preparador.preparar(dado, nombre, fallo)) {
        valor.texto = nombre;
        valor.nodo = arcos.id_utf8(nombre);
      } else {
        valor.texto = a_utf8(de_utf8(dado));  // for the picture's labels only
      }
    }
    v.anadir(std::move(valor));
  }
  return v;
}

}  // namespace senderos
