// R(j) seen from the other side: for each node that has a choice, the set of
// lengths j with which it reaches the target, as a bitmap over j. See
// alcance_cadenas.cpp for when and why.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graph/vigia.hpp"
#include "paths/vista.hpp"

namespace senderos {

class AlcanceCadenas {
 public:
  // Nothing when the bitmaps would not fit `presupuesto` bytes or would cost
  // much more than the graph, unless `forzar`.
  static std::unique_ptr<AlcanceCadenas> intentar(const Vista& vista, int destino, long long hasta,
                                                  std::size_t presupuesto, bool forzar, Ronda& vigia);
  bool contiene(long long j, int v) const {
    if (j < 0 || j > hasta_) return false;
    const auto iv = static_cast<std::size_t>(v);
    const int f = fin_[iv];
    const long long p = j - retraso_[iv];
    if (f == kNunca || p < 0) return false;
    return (bits_[static_cast<std::size_t>(f) * palabras_ + static_cast<std::size_t>(p) / 64] >> (p % 64)) &
           1U;
  }

  // fin_[v] of a node that never reaches the target.
  static constexpr int kNunca = -1;

 private:
  AlcanceCadenas() = default;
  class Constructor;

  long long hasta_ = 0;
  std::size_t palabras_ = 0;  // of one vertex's bitmap: hasta / 64 + 1
  // The vertices are the target and the nodes of two or more distinct
  // successors, numbered 0 ..; every other node has one successor, and its
  // chain of such nodes ends at a vertex (or never reaches the target).
  // Node v is in R(j) exactly when vertex fin_[v] is in R(j - retraso_[v]),
  // retraso_ being the length of v's chain (0 for a vertex); fin_[v] is
  // kNunca for a node that never reaches the target.
  std::vector<int> fin_, retraso_;
  // Vertex x is in R(j) exactly when bit j of its bitmap, bits_[x *
  // palabras_ ..], is set.
  std::vector<std::uint64_t> bits_;
};

}  // namespace senderos
