// R(j): the nodes from which a target is reached in exactly j arcs, for
// j = 0, 1, 2, ... computed on demand. The sequence is a function of its last
// set, so it becomes periodic; once a set repeats, nothing more is computed
// or stored. Should the distinct sets outgrow a memory budget first, only
// every B-th set is kept from there on, and the sets between two of them are
// recomputed a block at a time when asked for: memory then grows with the
// length over B, not with the length.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

class Alcance {
 public:
  static constexpr std::size_t kPresupuesto = std::size_t{64} << 20;  // bytes of stored sets
  static constexpr long long kBloque = 128;

  // With `componente`, only nodes v with componente[v] == comp count (walks
  // between two nodes of one strongly connected component never leave it).
  Alcance(const AlmacenArcos& arcos, int destino, const std::vector<int>* componente = nullptr, int comp = -1,
          std::size_t presupuesto = kPresupuesto);
  bool contiene(long long j, int v);

 private:
  struct Conjunto {
    bool denso = false;
    std::vector<int> elementos;       // sorted, when sparse
    std::vector<std::uint64_t> bits;  // when dense
    std::uint64_t huella = 0;
    bool contiene(int v) const;
    std::size_t bytes() const { return elementos.size() * 4 + bits.size() * 8; }
    template <typename F>
    void recorrer(F&& f) const;
    bool operator==(const Conjunto& o) const;
  };
  Conjunto siguiente(const Conjunto& c);
  void calcular_siguiente();
  const Conjunto& tras_el_limite(long long j);

  const AlmacenArcos& arcos_;
  const std::vector<int>* componente_;
  int comp_;
  std::size_t presupuesto_, usados_ = 0;
  std::vector<Conjunto> conjuntos_;  // R(0), R(1), ... while within the budget
  std::unordered_multimap<std::uint64_t, std::size_t> por_huella_;
  long long inicio_periodo_ = -1, periodo_ = 0;
  // Past the budget: every kBloque-th set from R(limite_) on, and one block.
  long long limite_ = -1;
  std::vector<Conjunto> hitos_;
  long long bloque_ = -1;
  std::vector<Conjunto> cache_;
  std::vector<int> marca_;  // scratch: the step that last collected a node
  int paso_ = 0;
  std::vector<int> nuevos_;
};

}  // namespace senderos
