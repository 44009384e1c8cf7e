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

// The whole file of queries (a short one), or standard input for an empty
// `ruta`, from where it stands.
bool leer_todo(const std::string& ruta, const std::string& visible, std::string& texto, std::string& error) {
  const int fd = ruta.empty() ? STDIN_FILENO : open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = visible + ": " + std::strerror(errno);
    return false;
  }
  struct Cierre {
    int fd;
    ~Cierre() {
      if (fd != STDIN_FILENO) close(fd);
    }
  } cierre{fd};
  FuenteDescriptor fuente(fd, visible);
  if (!fuente.preparar(error)) return false;
  try {
    char bloque[1 << 16];
    while (const std::size_t n = fuente.leer(bloque, sizeof bloque)) texto.append(bloque, n);
  } catch (const ErrorDeLectura& e) {
    error = e.mensaje;
    return false;
  }
  return true;
}

// Blanks, an optional minus sign, digits, blanks, as the menu reads a length.
// Where there is no upper bound, a number too large to hold is the largest.
std::optional<long long> entero_entre(std::string_view t, long long minimo, long long maximo) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  long long v = 0;
  const char* fin = t.data() + t.size();
  auto [p, ec] = std::from_chars(t.data(), fin, v);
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
  for (std::size_t i = 0; i < p.argumentos.size(); ++i) {
    const Argumento& a = *buscar_argumento(p.consulta->argumentos[i]);
    if (a.clase != Argumento::entero || entero_entre(p.argumentos[i], a.minimo, a.maximo)) continue;
    const std::string rango = a.maximo == std::numeric_limits<long long>::max()
                                  ? "igual o mayor que " + std::to_string(a.minimo)
                                  : "de " + std::to_string(a.minimo) + " a " + std::to_string(a.maximo);
    return std::string(prefijo) + std::string(a.nombre) + " debe ser un número entero " + rango + ": " +
           p.argumentos[i];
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

bool leer_consultas(std::string_view texto, std::string_view fichero, std::vector<Peticion>& peticiones,
                    std::string& error) {
  std::uint64_t numero = 0;
  while (!texto.empty()) {
    const std::size_t fin = texto.find('\n');
    std::string_view linea = texto.substr(0, fin);
    texto.remove_prefix(fin == std::string_view::npos ? texto.size() : fin + 1);
    ++numero;
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    if (linea.empty() || linea.front() == '#') continue;
    std::vector<std::string> campos;
    for (std::size_t i = 0;;) {
      const std::size_t tab = linea.find('\t', i);
      campos.emplace_back(linea.substr(i, tab == std::string_view::npos ? std::string_view::npos : tab - i));
      if (tab == std::string_view::npos) break;
      i = tab + 1;
    }
    Peticion p;
    p.linea = numero;
    p.consulta = buscar_consulta(campos.front());
    if (!p.consulta) {
      error = en_linea(fichero, numero, consulta_desconocida(nombre_visible(campos.front())));
      return false;
    }
    p.argumentos.assign(campos.begin() + 1, campos.end());
    if (p.argumentos.size() < p.consulta->obligatorios() ||
        p.argumentos.size() > p.consulta->argumentos.size()) {
      error = en_linea(fichero, numero,
                       "la consulta " + std::string(p.consulta->nombre) + " lleva " +
                           argumentos_que_lleva(*p.consulta) + ", no " + std::to_string(p.argumentos.size()));
      return false;
    }
    if (auto e = enteros_mal(p, "")) {
      error = en_linea(fichero, numero, *e);
      return false;
    }
    peticiones.push_back(std::move(p));
  }
  return true;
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
    std::string texto, error;
    if (!leer_todo(entrada ? "" : *fichero, visible, texto, error) ||
        !leer_consultas(texto, visible, plan.peticiones, error))
      return mal(error, false);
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
