// The new queries from the command line, as the query layer will answer
// them, for the comparison with networkx until that layer exists:
//
//   responder --consulta=CONSULTA [--desde=NODO] [--hasta=NODO]
//             [--longitud-maxima=N] [--respuestas=N] FICHERO
//   responder --aristas FICHERO
//   responder --lote FICHERO
//
// CONSULTA: mas-corto, circuito-euleriano, camino-euleriano,
// caminos-simples, ciclos-simples. Each answer is one line, its node names
// separated by tabs; a walk that cannot be is one line saying why. Status 0
// with an answer, 1 without, 2 for misuse or a file that does not load.
// --aristas writes the arcs as loaded, one per line, in the same form.
// --lote answers, on one load, the queries of standard input, one a line
// (its options separated by tabs), each followed by a line of the control
// character RS (which no name holds) and its status.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cycles/ciclos_simples.hpp"
#include "cycles/circuito_euleriano.hpp"
#include "graph/carga.hpp"
#include "paths/caminos_simples.hpp"
#include "paths/mas_corto.hpp"
#include "shell/texto/normalizar.hpp"

namespace {

using namespace senderos;

struct Basta {};

int uso() {
  std::fputs(
      "uso: responder --consulta=CONSULTA [--desde=NODO] [--hasta=NODO] [--longitud-maxima=N] "
      "[--respuestas=N] FICHERO\n       responder --aristas FICHERO\n",
      stderr);
  return 2;
}

void escribir(const AlmacenArcos& a, std::span<const int> nodos) {
  std::string linea;
  for (std::size_t i = 0; i < nodos.size(); ++i) {
    if (i) linea += '\t';
    linea += a.texto(nodos[i]);
  }
  linea += '\n';
  std::fwrite(linea.data(), 1, linea.size(), stdout);
}

std::string por_que(const AlmacenArcos& a, const RecorridoEuleriano& r, bool cerrado) {
  using Motivo = RecorridoEuleriano::Motivo;
  switch (r.motivo) {
    case Motivo::grados:
      if (r.otro != AlmacenArcos::kNinguno)
        return "los nodos " + std::string(a.texto(r.otro)) + " y " + std::string(a.texto(r.nodo)) +
               " tienen cada uno un arco mas de " +
               (r.salida > r.entrada ? "salida que de entrada" : "entrada que de salida");
      return "el nodo " + std::string(a.texto(r.nodo)) + " tiene " + std::to_string(r.entrada) +
             " arcos de entrada y " + std::to_string(r.salida) + " de salida";
    case Motivo::desconexo:
      return cerrado ? "los arcos no estan todos en una misma parte fuertemente conexa"
                     : "los arcos no estan todos en una misma parte conexa";
    case Motivo::vacio: return "el grafo no tiene arcos";
    case Motivo::ninguno: break;
  }
  return "";
}

// One query's options (all but the file) and its answers on standard output.
int responder(const AlmacenArcos& arcos, const std::vector<std::string>& opciones) {
  std::string consulta, desde, hasta;
  long long longitud = -1, respuestas = -1;
  bool con_desde = false, con_hasta = false;
  for (const std::string& a : opciones) {
    auto valor = [&](std::string_view prefijo, std::string& destino) {
      if (a.compare(0, prefijo.size(), prefijo) != 0) return false;
      destino = a.substr(prefijo.size());
      return true;
    };
    std::string numero;
    if (valor("--consulta=", consulta)) continue;
    if (valor("--desde=", desde)) {
      con_desde = true;
    } else if (valor("--hasta=", hasta)) {
      con_hasta = true;
    } else if (valor("--longitud-maxima=", numero)) {
      longitud = std::atoll(numero.c_str());
      if (longitud < 0) return uso();
    } else if (valor("--respuestas=", numero)) {
      respuestas = std::atoll(numero.c_str());
    } else {
      return uso();
    }
  }
  std::string nfc;
  auto id = [&](const std::string& nombre) {
    return a_nfc(nombre, nfc) ? arcos.id_utf8(nfc) : AlmacenArcos::kNinguno;
  };
  const bool extremos = consulta == "mas-corto" || consulta == "caminos-simples";
  if (extremos != (con_desde && con_hasta) || (!extremos && (con_desde || con_hasta))) return uso();

  long long dadas = 0;
  auto respuesta = [&](std::span<const int> nodos) {
    escribir(arcos, nodos);
    if (++dadas == respuestas) throw Basta{};
  };
  try {
    if (consulta == "mas-corto") {
      mas_corto(arcos, id(desde), id(hasta), respuesta);
    } else if (consulta == "caminos-simples") {
      caminos_simples(arcos, id(desde), id(hasta), longitud, respuesta);
    } else if (consulta == "ciclos-simples") {
      ciclos_simples(arcos, longitud, respuesta);
    } else if (consulta == "circuito-euleriano" || consulta == "camino-euleriano") {
      const bool cerrado = consulta == "circuito-euleriano";
      const RecorridoEuleriano r = cerrado ? circuito_euleriano(arcos) : camino_euleriano(arcos);
      if (r.motivo != RecorridoEuleriano::Motivo::ninguno) {
        std::printf("%s\n", por_que(arcos, r, cerrado).c_str());
        return 1;
      }
      respuesta(r.nodos);
    } else {
      return uso();
    }
  } catch (const Basta&) {
  }
  return dadas > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> opciones;
  std::string fichero;
  bool aristas = false, lote = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--aristas")
      aristas = true;
    else if (a == "--lote")
      lote = true;
    else if (a.starts_with("--"))
      opciones.push_back(a);
    else if (fichero.empty())
      fichero = a;
    else
      return uso();
  }
  if (fichero.empty()) return uso();
  std::string error;
  AlmacenArcos arcos;
  if (!cargar_fichero(fichero, std::nullopt, arcos, error)) {
    std::fprintf(stderr, "responder: %s\n", error.c_str());
    return 2;
  }
  if (aristas) {
    for (const auto& x : arcos.arcos()) {
      const int par[] = {x.desde, x.hasta};
      escribir(arcos, par);
    }
    return 0;
  }
  if (!lote) return responder(arcos, opciones);
  char* linea = nullptr;
  std::size_t capacidad = 0;
  ssize_t largo;
  while ((largo = getline(&linea, &capacidad, stdin)) > 0) {
    std::string_view resto(linea, static_cast<std::size_t>(largo));
    if (resto.ends_with('\n')) resto.remove_suffix(1);
    std::vector<std::string> estas;
    for (std::size_t p = 0; p <= resto.size();) {
      const std::size_t q = std::min(resto.find('\t', p), resto.size());
      estas.emplace_back(resto.substr(p, q - p));
      p = q + 1;
    }
    std::printf("\x1e%d\n", responder(arcos, estas));
  }
  std::free(linea);
  return 0;
}
