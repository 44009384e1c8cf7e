// Which nodes a reach computation looks at: all of them, those whose entry
// in a table has one value (a strongly connected component, since walks
// between two nodes of one component never leave it), or those of a bitmap
// (the nodes a walk can use at all; a bit per node stays in the cache where
// an int per node would not).
#pragma once

#include <cstdint>
#include <vector>

namespace senderos {

struct Filtro {
  const int* tabla = nullptr;
  int valor = -1;
  const std::uint64_t* bits = nullptr;
  Filtro() = default;
  Filtro(const int* t, int v) : tabla(t), valor(v) {}
  Filtro(const std::vector<int>* t, int v) : tabla(t ? t->data() : nullptr), valor(v) {}
  explicit Filtro(const std::vector<std::uint64_t>& b) : bits(b.data()) {}
  bool operator()(int v) const {
    if (bits) return (bits[static_cast<unsigned>(v) / 64] >> (static_cast<unsigned>(v) % 64)) & 1U;
    return !tabla || tabla[v] == valor;
  }
};

}  // namespace senderos
