// The new queries from the command line, as the query layer will answer
// them, for the comparison with networkx until that layer exists:
//
//   responder --consulta=CONSULTA [--desde=NODO] [--hasta=NODO]
//             [--longitud-maxima=N] [--respuestas=N] FICHERO
//   responder --aristas FICHERO
//
// CONSULTA: mas-corto, circuito-euleriano, camino-euleriano,
// caminos-simples, ciclos-simples. Each answer is one line, its node names
// separated by tabs; a walk that cannot be is one line saying why. Status 0
// with an answer, 1 without, 2 for misuse or a file that does not load.
// --aristas writes the arcs as loaded, one per line, in the same form.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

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

}  // namespace

int main(int argc, char** argv) {
  std::string consulta, desde, hasta, fichero;
  long long longitud = -1, respuestas = -1;
  bool aristas = false, con_desde = false, con_hasta = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto valor = [&](std::string_view prefijo, std::string& destino) {
      if (a.substr(0, prefijo.size()) != prefijo) return false;
      destino = a.substr(prefijo.size());
      return true;
    };
    std::string numero;
    if (valor("--consulta=", consulta)) continue;
    if (valor("--desde=", desde)) {
      con_desde = true;
      continue;
    }
    if (valor("--hasta=", hasta)) {
      con_hasta = true;
      continue;
    }
    if (valor("--longitud-maxima=", numero)) {
      longitud = std::atoll(numero.c_str());
      if (longitud < 0) return uso();
      continue;
    }
    if (valor("--respuestas=", numero)) {
      respuestas = std::atoll(numero.c_str());
      continue;
    }
    if (a == "--aristas") {
      aristas = true;
      continue;
    }
    if (a.substr(0, 2) == "--" || !fichero.empty()) return uso();
    fichero = a;
  }
  if (fichero.empty()) return uso();
  Contenido contenido;
  std::string error;
  AlmacenArcos arcos;
  if (!leer_fichero(fichero, contenido, error) ||
      !cargar(contenido.texto(), detectar_formato(fichero, contenido.texto()), fichero, arcos, error)) {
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
