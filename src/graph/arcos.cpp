/*
 * Stores arcs as pairs of name numbers and answers enumerations by name through an index sorted by
 * each end. Storing or clearing only marks the index stale; the first neighbour lookup afterwards
 * rebuilds it, so a run of insertions pays for one sort.
 */
#include "graph/arcos.hpp"

namespace senderos {

std::pair<bool, bool> AlmacenArcos::guardar_arco(const nodo& desde, const nodo& hasta) {
  // desde goes in first, so it takes the lower number when both names are new; a loop on a new
  // name returns {true, false}.
  auto [d, nuevo_d] = nombres_.insertar(desde);
  auto [h, nuevo_h] = nombres_.insertar(hasta);
  arcos_.push_back({d, h});
  indexado_ = false;
  return {nuevo_d, nuevo_h};
}

// Counting sort by each end keeps store order within every node.
void AlmacenArcos::indexar() const {
  if (indexado_) return;
  const std::size_t n = nombres_.nombres().size();
  auto construir = [&](std::vector<std::size_t>& inicio, std::vector<int>& otro, auto clave, auto valor) {
    inicio.assign(n + 1, 0);
    // Counts sit one place to the right so that the running sum leaves starts: the arcs (0,1),
    // (2,0), (0,2) keyed by desde give {0,2,0,1}, then {0,2,2,3}, and otro becomes {1,2,0}.
    for (const Arco& a : arcos_) ++inicio[static_cast<std::size_t>(clave(a)) + 1];
    for (std::size_t i = 0; i < n; ++i) inicio[i + 1] += inicio[i];
    otro.resize(arcos_.size());
    // The fill advances this copy, as inicio must keep the starts.
    std::vector<std::size_t> pos(inicio.begin(), inicio.end() - 1);
    for (const Arco& a : arcos_) otro[pos[static_cast<std::size_t>(clave(a))]++] = valor(a);
  };
  construir(sal_inicio_, sal_destino_, [](const Arco& a) { return a.desde; },
            [](const Arco& a) { return a.hasta; });
  construir(ent_inicio_, ent_origen_, [](const Arco& a) { return a.hasta; },
            [](const Arco& a) { return a.desde; });
  indexado_ = true;
}

void AlmacenArcos::borrar_arcos() {
  arcos_.clear();
  nombres_.vaciar();
  indexado_ = false;
}

int AlmacenArcos::id(const nodo& n) const { return nombres_.buscar(n); }

// The generators hold `this` and the names by value; the store does not
// change while an enumeration is in use.
Generador<bool> AlmacenArcos::hay_arco(nodo desde, nodo hasta) const {
  int d = id(desde), h = id(hasta);
  if (d == kNinguno || h == kNinguno) co_return;
  for (int z : sucesores_de(d))
    if (z == h) co_yield true;
}

Generador<nodo> AlmacenArcos::sucesores(nodo desde) const {
  int d = id(desde);
  if (d == kNinguno) co_return;
  for (int z : sucesores_de(d)) co_yield nombre(z);
}

Generador<nodo> AlmacenArcos::predecesores(nodo hasta) const {
  int h = id(hasta);
  if (h == kNinguno) co_return;
  for (int x : predecesores_de(h)) co_yield nombre(x);
}

Generador<arco> AlmacenArcos::cada_arco() const {
  for (const Arco& a : arcos_) {
    arco x{nombre(a.desde), nombre(a.hasta)};  // a named value: g++ 12 mishandles temporaries here
    co_yield x;
  }
}

}  // namespace senderos
