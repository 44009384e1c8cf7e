// The part of the graph a reach computation needs: the nodes that can reach
// the target at all (within the component, when the caller restricts it),
// found by one backward search from it. When they are few they get numbers
// 0 .. n-1 and a copy of their arcs among themselves, in store order, so that
// a query about a small corner of a large graph costs that corner; when they
// are many the store itself is used, through the filter.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graph/almacen_arcos.hpp"
#include "graph/vigia.hpp"
#include "paths/filtro.hpp"

namespace senderos {

class Vista {
 public:
  Vista(const AlmacenArcos& arcos, int destino, Filtro filtro, Ronda& vigia);
  ~Vista();
  Vista(const Vista&) = delete;
  Vista& operator=(const Vista&) = delete;

  int num_nodos() const { return propia_ ? static_cast<int>(global_.size()) : arcos_.num_nodos(); }
  std::size_t num_arcos() const { return propia_ ? sal_destino_.size() : arcos_.num_arcos(); }
  std::span<const int> sucesores_de(int v) const {
    if (!propia_) return arcos_.sucesores_de(v);
    return {sal_destino_.data() + sal_inicio_[static_cast<std::size_t>(v)],
            sal_destino_.data() + sal_inicio_[static_cast<std::size_t>(v) + 1]};
  }
  std::span<const int> predecesores_de(int v) const {
    if (!propia_) return arcos_.predecesores_de(v);
    return {ent_origen_.data() + ent_inicio_[static_cast<std::size_t>(v)],
            ent_origen_.data() + ent_inicio_[static_cast<std::size_t>(v) + 1]};
  }
  // The number of a node of the store here; -1 for one that never reaches.
  int local(int global) const { return propia_ ? local_[global] - 1 : global; }
  int destino() const { return propia_ ? 0 : destino_; }
  // What the engines must still check: nothing with a copy of its own.
  Filtro filtro() const { return propia_ ? Filtro{} : filtro_; }

 private:
  const AlmacenArcos& arcos_;
  int destino_;
  Filtro filtro_;
  bool propia_ = false;
  // Local number + 1 per node of the store, in zero pages that only cost
  // where written.
  int* local_ = nullptr;
  std::size_t bytes_local_ = 0;
  std::vector<int> global_;
  std::vector<std::uint32_t> sal_inicio_, ent_inicio_;
  std::vector<int> sal_destino_, ent_origen_;
};

}  // namespace senderos
