// The log of the moving set (alcance_conjuntos.cpp): the changes D(j) of
// one block of steps, in memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graph/vigia.hpp"

namespace senderos {

// A change D(j) as the log holds it: a list of its nodes or, when that
// would take more room, a bitmap of one bit per node.
struct Cambio {
  std::span<const int> lista;
  const std::uint64_t* bits = nullptr;  // with a bitmap, lista is empty
  std::size_t cuantos = 0;
};

// Holds D(j) for every j in [desde(), hasta()), and nothing else: a change
// is added at hasta(), and the log is emptied or opened again whole.
class RegistroCambios {
 public:
  // For changes among n nodes.
  explicit RegistroCambios(std::size_t n) : n_(n), palabras_((n + 63) / 64) {}
  long long desde() const { return desde_; }
  long long hasta() const { return hasta_; }
  bool tiene(long long j) const { return j >= desde_ && j < hasta_; }
  // Empty, the next change to come being D(j); `pasos` and `nodos` are what
  // is expected, to reserve room at once (growing by copies would touch
  // every page twice).
  void abrir(long long j, std::size_t pasos = 0, std::size_t nodos = 0);
  // D(hasta()), which then grows by one.
  void anotar(const std::vector<int>& cambio, Ronda& vigia);
  // Nothing held, the memory given back.
  void olvidar();
  // With tiene(j).
  Cambio cambio(long long j) const;
  template <class F>
  void para_cada(const Cambio& c, F f) const {
    if (!c.bits) {
      for (int u : c.lista) f(u);
      return;
    }
    for (std::size_t w = 0; w < palabras_; ++w)
      for (std::uint64_t x = c.bits[w]; x; x &= x - 1)
        f(static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(x))));
  }

 private:
  std::size_t n_, palabras_;
  long long desde_ = 0, hasta_ = 0;
  // The lists one after the other, D(j) at nodos_[inicio_[j - desde_] ..
  // inicio_[j - desde_ + 1]); a change kept as a bitmap has an empty list.
  std::vector<int> nodos_;
  std::vector<std::uint32_t> inicio_;  // entries < the block's volume + n
  // The bitmaps one after the other, in order: their places in the log and
  // their numbers of nodes. Nothing per j: a log may hold millions of steps.
  std::vector<std::uint32_t> con_bits_;
  std::vector<std::uint64_t> bits_;
  std::vector<std::size_t> cuantos_;
};

}  // namespace senderos
