#include "graph/arcos.hpp"

namespace senderos {

int AlmacenArcos::internar(const nodo& n) {
  auto [it, nuevo] = ids_.try_emplace(n, static_cast<int>(nombres_.size()));
  if (nuevo) {
    nombres_.push_back(n);
    salientes_.emplace_back();
    entrantes_.emplace_back();
  }
  return it->second;
}

void AlmacenArcos::guardar_arco(const nodo& desde, const nodo& hasta) {
  int d = internar(desde);
  int h = internar(hasta);
  int i = static_cast<int>(arcos_.size());
  arcos_.push_back({d, h});
  salientes_[d].push_back(i);
  entrantes_[h].push_back(i);
}

void AlmacenArcos::borrar_arcos() {
  arcos_.clear();
  nombres_.clear();
  ids_.clear();
  salientes_.clear();
  entrantes_.clear();
}

int AlmacenArcos::id(const nodo& n) const {
  auto it = ids_.find(n);
  return it == ids_.end() ? kNinguno : it->second;
}

// The generators hold `this` and the names by value; the store does not
// change while an enumeration is in use.
Generador<bool> AlmacenArcos::hay_arco(nodo desde, nodo hasta) const {
  int d = id(desde), h = id(hasta);
  if (d == kNinguno || h == kNinguno) co_return;
  for (int i : salientes_[d])
    if (arcos_[i].hasta == h) co_yield true;
}

Generador<nodo> AlmacenArcos::sucesores(nodo desde) const {
  int d = id(desde);
  if (d == kNinguno) co_return;
  for (int i : salientes_[d]) co_yield nombres_[arcos_[i].hasta];
}

Generador<nodo> AlmacenArcos::predecesores(nodo hasta) const {
  int h = id(hasta);
  if (h == kNinguno) co_return;
  for (int i : entrantes_[h]) co_yield nombres_[arcos_[i].desde];
}

Generador<arco> AlmacenArcos::cada_arco() const {
  for (const Arco& a : arcos_) {
    arco x{nombres_[a.desde], nombres_[a.hasta]};  // a named value: g++ 12 mishandles temporaries here
    co_yield x;
  }
}

}  // namespace senderos
