// The plain form of DOT read by the program's own reader and by cgraph's:
// whenever the first takes a text as of its form, both must give the same:
// loaded or not, the same error line, the same arcs in the same order and
// the same nodes. The first byte picks:
//   bit 0      the locale's character set (C here) instead of UTF-8;
//   bits 1-3   b: when not 0, the program's reader takes the text in blocks
//              of 2^(b+1) bytes (4 to 256), from a source that gives 3
//              bytes at a time;
//   bit 4      the program's reader on three threads;
//   bits 5-7   r: the middle of the rest repeated as repeticion.hpp says.
// The rest is the file. cgraph's bounds on memory and time are its own,
// not the text's meaning: a text it refuses for them is not compared.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graph/cargar_dot.hpp"
#include "graph/lectura.hpp"
#include "graph/limites_dot.hpp"
#include "repeticion.hpp"

namespace {

using namespace senderos;

struct Resultado {
  bool bien = false;
  std::string error;
  std::vector<std::pair<std::string, std::string>> arcos;
  std::vector<std::string> nodos;
  bool operator==(const Resultado&) const = default;
};

void describir(const AlmacenArcos& a, Resultado& r) {
  for (const auto& x : a.arcos()) r.arcos.emplace_back(a.texto(x.desde), a.texto(x.hasta));
  for (int i = 0; i < a.num_nodos(); ++i) r.nodos.emplace_back(a.texto(i));
}

// Past a limit of the store, the load's line (as cargar says it).
std::string mas_de(const GrafoDemasiadoGrande& e) {
  return "f.dot: el grafo tiene más de " + std::to_string(e.limite()) + " " + e.que();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  if (n == 0) return 0;
  const std::string texto =
      prueba::repetir_medio(std::string(reinterpret_cast<const char*>(datos + 1), n - 1), datos[0] >> 5);
  OpcionesCarga opciones;
  opciones.utf8 = !(datos[0] & 1);
  const unsigned b = (datos[0] >> 1) & 7;
  if (b > 0) opciones.bloque = std::size_t{1} << (b + 1);
  opciones.hilos = datos[0] & 16 ? 3 : 1;

  Resultado propio;
  {
    FuenteTexto fuente(texto, b > 0 ? 3 : texto.size() + 1);
    Lectura lectura(fuente, opciones.bloque, opciones.progreso);
    AlmacenArcos a;
    try {
      const FinCarga fin = cargar_dot_plano(lectura, "f.dot", a, propio.error, opciones);
      if (fin == FinCarga::ajeno) return 0;
      propio.bien = fin == FinCarga::cargado;
    } catch (const GrafoDemasiadoGrande& e) {
      propio.error = mas_de(e);
    }
    if (propio.bien) describir(a, propio);
  }
  Resultado cgraph;
  {
    FuenteTexto fuente(texto);
    OpcionesCarga de_cgraph;
    de_cgraph.utf8 = opciones.utf8;
    Lectura lectura(fuente, de_cgraph.bloque, de_cgraph.progreso);
    AlmacenArcos a;
    try {
      cgraph.bien = cargar_dot_cgraph(lectura, "f.dot", a, cgraph.error, de_cgraph);
    } catch (const GrafoDemasiadoGrande& e) {
      cgraph.error = mas_de(e);
    }
    if (cgraph.error == "f.dot: " + demasiada_memoria_dot(texto.size()) ||
        cgraph.error == "f.dot: " + demasiado_tiempo_dot(texto.size()))
      return 0;
    if (cgraph.bien) describir(a, cgraph);
  }
  if (!(propio == cgraph)) __builtin_trap();
  return 0;
}
