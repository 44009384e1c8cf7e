// The arc store: the arcs of the graph in the order typed, repeats and loops
// kept. Names are interned to small integers (in order of first appearance)
// and the arcs are indexed by both ends, so every enumeration costs what it
// hands out and still answers in typing order.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "graph/generador.hpp"

namespace senderos {

using nodo = std::u32string;

struct arco {
  nodo desde;
  nodo hasta;
  bool operator==(const arco&) const = default;
};

inline bool mismo_nodo(const nodo& a, const nodo& b) { return a == b; }

class AlmacenArcos {
 public:
  struct Arco {
    int desde, hasta;
  };
  static constexpr int kNinguno = -1;

  void guardar_arco(const nodo& desde, const nodo& hasta);
  void borrar_arcos();

  // Enumerations by name, oldest arc first. The names are copies: they stay
  // valid after the store is cleared.
  Generador<bool> hay_arco(nodo desde, nodo hasta) const;
  Generador<nodo> sucesores(nodo desde) const;
  Generador<nodo> predecesores(nodo hasta) const;
  Generador<arco> cada_arco() const;

  // The same data by number, for the searches.
  int id(const nodo& n) const;  // kNinguno when no arc has that name
  const nodo& nombre(int id) const { return nombres_[id]; }
  int num_nodos() const { return static_cast<int>(nombres_.size()); }
  std::size_t num_arcos() const { return arcos_.size(); }
  const std::vector<Arco>& arcos() const { return arcos_; }
  // Numbers of the arcs that leave / enter a node, in store order.
  const std::vector<int>& salientes(int n) const { return salientes_[n]; }
  const std::vector<int>& entrantes(int n) const { return entrantes_[n]; }

 private:
  int internar(const nodo& n);

  std::vector<Arco> arcos_;
  std::vector<nodo> nombres_;
  std::unordered_map<nodo, int> ids_;
  std::vector<std::vector<int>> salientes_, entrantes_;
};

}  // namespace senderos
