// Distinct names numbered in order of first appearance, with an
// open-addressing table: pasting a graph of a million names does one probe
// into a flat array per name instead of chasing list nodes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace senderos {

class Internador {
 public:
  static constexpr int kNinguno = -1;

  // The number of x, and whether it was new.
  std::pair<int, bool> insertar(const std::u32string& x);
  // Adds a name known to be absent: no table is kept until one is needed.
  void insertar_nuevo(const std::u32string& x);
  int buscar(const std::u32string& x) const;
  const std::vector<std::u32string>& nombres() const { return nombres_; }
  void vaciar();

 private:
  static std::uint64_t huella(const std::u32string& x);
  std::size_t hueco(const std::u32string& x, std::uint64_t h) const;
  void reindexar(std::size_t minimo);

  struct Hueco {
    std::uint32_t numero;  // name number + 1, 0 when free
    std::uint32_t huella;  // high half of the name's hash: most mismatches end here
  };
  std::vector<std::u32string> nombres_;
  std::vector<std::uint64_t> huellas_;  // per name, to grow the table without rehashing
  std::vector<Hueco> tabla_;            // size a power of 2
};

}  // namespace senderos
