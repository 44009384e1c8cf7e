// A set of the numbers 0 .. n-1 that hands out its least member: a bit per
// number, and above them levels of a bit per word of the level below, set
// when that word holds any. Inserting and taking the least cost one word per
// level, log64 n of them (six for the largest graph the store can hold).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace senderos {

class ConjuntoBits {
 public:
  explicit ConjuntoBits(std::size_t n) {
    std::size_t palabras = n;
    do {
      palabras = palabras > 64 ? (palabras + 63) / 64 : 1;
      niveles_.emplace_back(palabras, 0);
    } while (palabras > 1);
  }
  bool vacio() const { return niveles_.back()[0] == 0; }
  void insertar(std::size_t x) {
    for (auto& nivel : niveles_) {
      std::uint64_t& p = nivel[x / 64];
      const bool tenia = p != 0;
      p |= std::uint64_t{1} << (x % 64);
      // Its word already had a member: the levels above say so already.
      if (tenia) return;
      x /= 64;
    }
  }
  // The least member, taken out of the set; not to be called on an empty one.
  std::size_t sacar_menor() {
    std::size_t x = 0;
    for (auto nivel = niveles_.rbegin(); nivel != niveles_.rend(); ++nivel)
      x = x * 64 + static_cast<std::size_t>(std::countr_zero((*nivel)[x]));
    const std::size_t menor = x;
    for (auto& nivel : niveles_) {
      std::uint64_t& p = nivel[x / 64];
      p &= ~(std::uint64_t{1} << (x % 64));
      if (p != 0) break;
      x /= 64;
    }
    return menor;
  }

 private:
  // niveles_[0]: bit x for each member x; niveles_[k + 1]: bit i for each
  // nonzero word i of niveles_[k]. The last level is one word.
  std::vector<std::vector<std::uint64_t>> niveles_;
};

}  // namespace senderos
