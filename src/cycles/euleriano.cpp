/*
 * Tests the session's graph for the Eulerian option, degrees before connectivity, and writes
 * failures to its console; the walk search is a separate step that runs neither check itself.
 */
#include "cycles/euleriano.hpp"

#include <numeric>

#include "cycles/ciclo_cerrado.hpp"
#include "cycles/euleriano_textos.hpp"
#include "cycles/grados.hpp"
#include "cycles/semiconexo.hpp"
#include "graph/escribir_lista.hpp"

namespace senderos {

int grados_pares(Sesion& s) {
  if (primer_grado_impar(s.arcos, s.vigia) == AlmacenArcos::kNinguno) return 1;
  s.consola.escribir(kGradoImpar);
  return 0;
}

int conexo(Sesion& s) {
  if (semiconexo(s.arcos, s.vigia)) return 1;
  s.consola.escribir(kNoConexo);
  return 0;
}

int euleriano(Sesion& s) {
  if (!grados_pares(s)) return 0;
  // Reached only once the degrees pass, so a graph failing both checks gets just the odd-degree
  // message.
  if (!conexo(s)) return 0;
  return 1;
}

bool mostrar_ciclo(Sesion& s, long long k) {
  // The node list is the store's nodes in order.
  std::vector<int> candidatos(static_cast<std::size_t>(s.arcos.num_nodos()));
  // Three nodes give 0, 1, 2: the order in which starting nodes are preferred.
  std::iota(candidatos.begin(), candidatos.end(), 0);
  auto paseo = primer_ciclo_cerrado(s.arcos, candidatos, k, s.vigia);
  if (!paseo) return false;
  escribir_lista(s.consola, s.arcos, *paseo);
  return true;
}

}  // namespace senderos
