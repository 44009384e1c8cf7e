// The arc store: the arcs of the graph in the order typed, repeats and loops
// kept. Names are interned to small integers (in order of first appearance)
// and the arcs are indexed by both ends, so every enumeration costs what it
// hands out and still answers in typing order.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "graph/generador.hpp"
#include "graph/internador.hpp"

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

  // Also tells which of the two names the store had not seen before.
  std::pair<bool, bool> guardar_arco(const nodo& desde, const nodo& hasta);
  void borrar_arcos();

  // Enumerations by name, oldest arc first. The names are copies: they stay
  // valid after the store is cleared.
  Generador<bool> hay_arco(nodo desde, nodo hasta) const;
  Generador<nodo> sucesores(nodo desde) const;
  Generador<nodo> predecesores(nodo hasta) const;
  Generador<arco> cada_arco() const;

  // The same data by number, for the searches.
  int id(const nodo& n) const;  // kNinguno when no arc has that name
  const nodo& nombre(int id) const { return nombres_.nombres()[id]; }
  int num_nodos() const { return static_cast<int>(nombres_.nombres().size()); }
  std::size_t num_arcos() const { return arcos_.size(); }
  const std::vector<Arco>& arcos() const { return arcos_; }
  // The second nodes of the arcs that leave n, and the first nodes of the
  // arcs that enter n, in store order, repeats included.
  std::span<const int> sucesores_de(int n) const {
    indexar();
    return {sal_destino_.data() + sal_inicio_[n], sal_destino_.data() + sal_inicio_[n + 1]};
  }
  std::span<const int> predecesores_de(int n) const {
    indexar();
    return {ent_origen_.data() + ent_inicio_[n], ent_origen_.data() + ent_inicio_[n + 1]};
  }

 private:
  // Builds the index by both ends once the arcs stop changing (the searches
  // only run after the graph input has ended).
  void indexar() const;

  std::vector<Arco> arcos_;
  Internador nombres_;
  mutable bool indexado_ = true;
  mutable std::vector<std::size_t> sal_inicio_{0}, ent_inicio_{0};
  mutable std::vector<int> sal_destino_, ent_origen_;
};

}  // namespace senderos
