#include "cycles/circuito_euleriano.hpp"

#include <cstdint>

namespace senderos {

namespace {

using Motivo = RecorridoEuleriano::Motivo;

RecorridoEuleriano sin_arcos() {
  RecorridoEuleriano r;
  r.motivo = Motivo::vacio;
  return r;
}

RecorridoEuleriano por_grados(const AlmacenArcos& arcos, int nodo, int otro = AlmacenArcos::kNinguno) {
  RecorridoEuleriano r;
  r.motivo = Motivo::grados;
  r.nodo = nodo;
  r.otro = otro;
  r.entrada = arcos.predecesores_de(nodo).size();
  r.salida = arcos.sucesores_de(nodo).size();
  return r;
}

// Hierholzer's algorithm from `inicio`, without recursion: the stack holds
// the walk still being extended; a node with no unused arc left is popped
// and is the next node of the result, counted from its end. Every arc is
// pushed once and every node popped once, so the work is linear. When the
// degrees allow a walk from `inicio`, the pops use every arc reachable from
// it; fewer than all of them means that some arcs cannot be reached.
RecorridoEuleriano hierholzer(const AlmacenArcos& arcos, int inicio, Ronda& ronda) {
  const std::size_t m = arcos.num_arcos();
  std::vector<std::uint32_t> usados(static_cast<std::size_t>(arcos.num_nodos()), 0);
  RecorridoEuleriano r;
  r.nodos.resize(m + 1);
  std::vector<int> pila;
  pila.reserve(m + 1);
  pila.push_back(inicio);
  std::size_t libre = m + 1;  // r.nodos[libre..m] are written
  while (!pila.empty()) {
    ronda.paso();
    const int v = pila.back();
    const auto sal = arcos.sucesores_de(v);
    std::uint32_t& u = usados[static_cast<std::size_t>(v)];
    if (u < sal.size()) {
      pila.push_back(sal[u++]);
    } else {
      pila.pop_back();
      r.nodos[--libre] = v;
    }
  }
  if (libre != 0) {
    r = {};
    r.motivo = Motivo::desconexo;
  }
  return r;
}

// The most units the degree look and hierholzer count: every node, then
// each arc pushed once and each node of the walk popped once.
std::uint64_t trabajo_hierholzer(const AlmacenArcos& arcos) {
  return static_cast<std::uint64_t>(arcos.num_nodos()) + 2 * arcos.num_arcos() + 2;
}

}  // namespace

RecorridoEuleriano circuito_euleriano(const AlmacenArcos& arcos, const Vigia& vigia) {
  if (arcos.num_arcos() == 0) return sin_arcos();
  Ronda ronda(vigia);
  const int n = arcos.num_nodos();
  ronda.trabajo(trabajo_hierholzer(arcos));
  ronda.pasos(static_cast<std::size_t>(n));
  for (int v = 0; v < n; ++v)
    if (arcos.sucesores_de(v).size() != arcos.predecesores_de(v).size()) return por_grados(arcos, v);
  return hierholzer(arcos, 0, ronda);
}

RecorridoEuleriano camino_euleriano(const AlmacenArcos& arcos, const Vigia& vigia) {
  if (arcos.num_arcos() == 0) return sin_arcos();
  Ronda ronda(vigia);
  const int n = arcos.num_nodos();
  ronda.trabajo(trabajo_hierholzer(arcos));
  ronda.pasos(static_cast<std::size_t>(n));
  // The surpluses add up to zero, so once no node is out by more than one
  // and at most one is one out and one one in, either both or neither are.
  int sale = AlmacenArcos::kNinguno, entra = AlmacenArcos::kNinguno;
  for (int v = 0; v < n; ++v) {
    const auto salida = static_cast<long long>(arcos.sucesores_de(v).size());
    const auto entrada = static_cast<long long>(arcos.predecesores_de(v).size());
    if (salida == entrada) continue;
    if (salida == entrada + 1 && sale == AlmacenArcos::kNinguno)
      sale = v;
    else if (entrada == salida + 1 && entra == AlmacenArcos::kNinguno)
      entra = v;
    else
      return por_grados(arcos, v,
                        salida == entrada + 1   ? sale
                        : entrada == salida + 1 ? entra
                                                : AlmacenArcos::kNinguno);
  }
  return hierholzer(arcos, sale == AlmacenArcos::kNinguno ? 0 : sale, ronda);
}

}  // namespace senderos
