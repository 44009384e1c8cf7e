// R(j): the nodes from which a target is reached in exactly j arcs, for
// j = 0, 1, 2, ... computed on demand. The sequence is a function of its last
// set, so it becomes periodic; once a set repeats, nothing more is computed
// or stored, and memory stays with the distinct sets seen, not with j.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "graph/arcos.hpp"

namespace senderos {

class Alcance {
 public:
  // With `componente`, only nodes v with componente[v] == comp count (walks
  // between two nodes of one strongly connected component never leave it).
  Alcance(const AlmacenArcos& arcos, int destino, const std::vector<int>* componente = nullptr,
          int comp = -1);
  bool contiene(long long j, int v);

 private:
  struct Conjunto {
    bool denso;
    std::size_t inicio, tam;  // into datos_ (sorted numbers) or bits_ (words)
  };
  void calcular_siguiente();
  bool en(const Conjunto& c, int v) const;
  bool iguales(const Conjunto& a, const Conjunto& b) const;
  template <typename F>
  void recorrer(const Conjunto& c, F&& f) const;

  const AlmacenArcos& arcos_;
  const std::vector<int>* componente_;
  int comp_;
  std::vector<Conjunto> conjuntos_;
  std::vector<int> datos_;
  std::vector<std::uint64_t> bits_;
  std::unordered_multimap<std::uint64_t, std::size_t> por_huella_;
  long long inicio_periodo_ = -1, periodo_ = 0;
  std::vector<int> marca_;  // scratch: the step that last collected a node
  std::vector<int> nuevos_;
};

}  // namespace senderos
