// Degree counts of the Eulerian test.
#pragma once

#include <span>

#include "graph/almacen_arcos.hpp"
#include "paths/ceros.hpp"

namespace senderos {

// Counts distinct neighbours: short lists by comparing their entries, longer
// ones with one marker array reused across nodes.
class ContadorGrados {
 public:
  explicit ContadorGrados(const AlmacenArcos& arcos, const Vigia& vigia = {});
  // Distinct neighbours through arcs in either direction; a loop counts once.
  // With `sucesores`, the distinct successors too.
  long long grado(int n, long long* sucesores = nullptr);
  // Distinct successors.
  long long num_sucesores(int n);

 private:
  // grado and num_sucesores, inlined into the loops over every node below.
  long long grado_de(int n, long long& sucesores, std::size_t& pasos);
  long long sucesores_de(int n, std::size_t& pasos);
  // Lists past the short ones, with the marker array: returned, not
  // written through a pointer, so that the callers' counts stay in registers.
  struct Cuenta {
    long long grado = 0, sucesores = 0;
  };
  Cuenta grado_largo(std::span<const int> sal, std::span<const int> ent);
  int contar(int m);
  void sellar();
  friend long long numero_arcos(const AlmacenArcos& arcos, const Vigia& vigia);
  friend int primer_grado_impar(const AlmacenArcos& arcos, const Vigia& vigia, long long* distintos);
  const AlmacenArcos& arcos_;
  Ronda ronda_;
  // Made at the first long list, paid only in the pages it marks: a check
  // that stops at its first odd degree reads few of them.
  TablaCeros<unsigned> marca_;
  unsigned sello_ = 0;  // one per count, so the markers need no clearing
};

// The number of distinct arcs: the sum of num_sucesores over the graph's nodes.
long long numero_arcos(const AlmacenArcos& arcos, const Vigia& vigia = {});
// The first node, in node-list order, whose degree is odd; kNinguno if none,
// and then, with `distintos`, numero_arcos as well, counted on the way.
int primer_grado_impar(const AlmacenArcos& arcos, const Vigia& vigia = {}, long long* distintos = nullptr);

}  // namespace senderos
