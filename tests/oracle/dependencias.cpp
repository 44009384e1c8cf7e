#include "oracle/dependencias.hpp"

#include <algorithm>
#include <optional>

namespace senderos::literal {

namespace {

template <class Vecinos>
lista_nodos en_anchura(const nodo& inicio, Vecinos vecinos) {
  lista_nodos hallados, cola{inicio};
  for (std::size_t i = 0; i < cola.size(); ++i) {
    const nodo v = cola[i];  // the queue grows under the scan
    vecinos(v, [&](const nodo& w) {
      if (pertenece(w, hallados)) return;
      hallados.push_back(w);
      if (!mismo_nodo(w, inicio)) cola.push_back(w);
    });
  }
  return hallados;
}

std::size_t lugar(const lista_nodos& l, const nodo& x) {
  return static_cast<std::size_t>(std::find(l.begin(), l.end(), x) - l.begin());
}

}  // namespace

bool existe(const Almacen& a, const nodo& inicio, const nodo& fin) {
  return !primeras<lista_nodos>(1, [&](const auto& r) { camino(a, inicio, fin, {}, r); }).empty();
}

lista_nodos alcanzables(const Almacen& a, const nodo& inicio) {
  return en_anchura(inicio, [&](const nodo& v, const auto& r) { a.sucesores(v, r); });
}

lista_nodos antecesores(const Almacen& a, const nodo& fin) {
  return en_anchura(fin, [&](const nodo& v, const auto& r) { a.predecesores(v, r); });
}

std::vector<lista_nodos> componentes(const Almacen& a) {
  const lista_nodos nodos = a.nodos_del_grafo();
  std::vector<lista_nodos> r;
  lista_nodos puestos;
  for (const nodo& v : nodos) {
    if (pertenece(v, puestos)) continue;
    lista_nodos c;
    for (const nodo& x : nodos)
      if (mismo_nodo(x, v) || (existe(a, v, x) && existe(a, x, v))) c.push_back(x);
    puestos.insert(puestos.end(), c.begin(), c.end());
    r.push_back(c);
  }
  return r;
}

Orden orden_topologico(const Almacen& a) {
  const lista_nodos nodos = a.nodos_del_grafo();
  Orden r;
  for (bool alguno = true; alguno;) {
    alguno = false;
    for (const nodo& v : nodos) {
      if (pertenece(v, r.orden)) continue;
      bool libre = true;
      a.predecesores(v, [&](const nodo& u) { libre = libre && pertenece(u, r.orden); });
      if (libre) {
        r.orden.push_back(v);
        alguno = true;
        break;
      }
    }
  }
  if (r.orden.size() == nodos.size()) return r;
  const auto fuera = [&](const nodo& x) { return !pertenece(x, r.orden); };
  lista_nodos atras;
  nodo v = *std::find_if(nodos.begin(), nodos.end(), fuera);
  while (!pertenece(v, atras)) {
    atras.push_back(v);
    std::optional<nodo> antes;
    a.predecesores(v, [&](const nodo& u) {
      if (!antes && fuera(u)) antes = u;
    });
    v = *antes;
  }
  r.ciclo.assign(atras.rbegin(), atras.rend() - static_cast<long>(lugar(atras, v)));
  std::rotate(
      r.ciclo.begin(),
      std::min_element(r.ciclo.begin(), r.ciclo.end(),
                       [&](const nodo& x, const nodo& y) { return lugar(nodos, x) < lugar(nodos, y); }),
      r.ciclo.end());
  r.orden.clear();
  return r;
}

}  // namespace senderos::literal
