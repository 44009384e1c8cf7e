// Graph families for the benchmark, each with the two nodes its queries ask about.
#pragma once

#include <string>
#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos::banco {

struct Grafo {
  std::vector<AlmacenArcos::Arco> arcos;  // by node number
  int nodos = 0;
  int origen = 0, destino = 0;
};

extern const std::vector<std::string> kFamilias;
// The families whose reach sets are hard; only from 10^4 arcs on.
extern const std::vector<std::string> kFamiliasPaseos;
Grafo construir(const std::string& familia, long long arcos);
void cargar(const Grafo& g, AlmacenArcos& almacen);
nodo nombre(int n);

}  // namespace senderos::banco
