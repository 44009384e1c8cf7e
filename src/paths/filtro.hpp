// Which nodes a reach computation looks at: all of them, or one strongly
// connected component (walks between two nodes of one component never leave
// it).
#pragma once

#include <vector>

namespace senderos {

struct Filtro {
  const std::vector<int>* componente = nullptr;
  int comp = -1;
  bool operator()(int v) const { return !componente || (*componente)[static_cast<std::size_t>(v)] == comp; }
};

}  // namespace senderos
