// R(j) seen from the other side: for each node that has a choice, the set of
// lengths j with which it reaches the target, as a bitmap over j. See
// alcance_cadenas.cpp for when and why.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graph/vigia.hpp"
#include "paths/filtro.hpp"
#include "paths/vista.hpp"

namespace senderos {

class AlcanceCadenas {
 public:
  // Nothing when the bitmaps would not fit `presupuesto` bytes or would cost
  // much more than the graph, unless `forzar`.
  static std::unique_ptr<AlcanceCadenas> intentar(const Vista& arcos, int destino, long long hasta,
                                                  Filtro filtro, std::size_t presupuesto, bool forzar,
                                                  Ronda& vigia);
  bool contiene(long long j, int v) const {
    if (j < 0 || j > hasta_) return false;
    const auto iv = static_cast<std::size_t>(v);
    const int f = fin_[iv];
    const long long p = j - retraso_[iv];
    if (f < 0 || p < 0) return false;
    return (bits_[static_cast<std::size_t>(f) * palabras_ + static_cast<std::size_t>(p) / 64] >> (p % 64)) &
           1U;
  }
  int vertices() const { return vertices_; }

 private:
  AlcanceCadenas() = default;
  long long hasta_ = 0;
  int vertices_ = 0;
  std::size_t palabras_ = 0;
  // Node v is in R(j) exactly when vertex fin_[v] is in R(j - retraso_[v]);
  // fin_ is -1 for a node that never reaches the target.
  std::vector<int> fin_, retraso_;
  std::vector<std::uint64_t> bits_;
};

}  // namespace senderos
