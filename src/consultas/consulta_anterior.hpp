// The answer written last. Consecutive answers of a depth-first search
// begin alike, and a writer keeps what the next one repeats of it.
#pragma once

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace senderos {

class Anterior {
 public:
  // How many first nodes `nodos` shares with the answer before; `nodos`
  // is then the answer before.
  std::size_t comun(std::span<const int> nodos) {
    const std::size_t tope = std::min(nodos.size(), nodos_.size());
    std::size_t k = 0;
    // Eight nodes at a time while they agree, then one at a time.
    constexpr std::size_t kBloque = 8;
    while (k + kBloque <= tope && std::memcmp(&nodos[k], &nodos_[k], kBloque * sizeof(int)) == 0)
      k += kBloque;
    while (k < tope && nodos[k] == nodos_[k]) ++k;
    nodos_.assign(nodos.begin(), nodos.end());
    return k;
  }

 private:
  std::vector<int> nodos_;
};

}  // namespace senderos
