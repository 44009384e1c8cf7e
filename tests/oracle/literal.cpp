#include "oracle/literal.hpp"

namespace senderos::literal {

void Almacen::hay_arco(const nodo& desde, const nodo& hasta, const Respuesta<>& respuesta) const {
  for (const auto& [x, y] : arcos)
    if (mismo_nodo(x, desde) && mismo_nodo(y, hasta)) respuesta();
}

void Almacen::sucesores(const nodo& desde, const Respuesta<const nodo&>& respuesta) const {
  for (const auto& [x, y] : arcos)
    if (mismo_nodo(x, desde)) respuesta(y);
}

void Almacen::predecesores(const nodo& hasta, const Respuesta<const nodo&>& respuesta) const {
  for (const auto& [x, y] : arcos)
    if (mismo_nodo(y, hasta)) respuesta(x);
}

void Almacen::cada_arco(const Respuesta<const arco&>& respuesta) const {
  for (const arco& x : arcos) respuesta(x);
}

lista_nodos Almacen::nodos_del_grafo() const {
  lista_nodos l;
  for (const auto& [x, y] : arcos) {
    anadir_nodo(l, x);
    anadir_nodo(l, y);
  }
  return l;
}

// Each enumeration below is the store's scan from the oldest arc, written as
// a loop so that a search can stop at its first answer.
namespace {

// The first answer of the search with both ends given: a direct arc, else
// the first way through a successor not yet visited.
std::optional<lista_nodos> primer_camino(const Almacen& a, const nodo& inicio, const nodo& fin,
                                         const lista_nodos& visitados) {
  for (const arco& x : a.arcos)
    if (mismo_nodo(x.desde, inicio) && mismo_nodo(x.hasta, fin)) return anteponer(inicio, anteponer(fin, {}));
  for (const arco& x : a.arcos) {
    if (!mismo_nodo(x.desde, inicio) || pertenece(x.hasta, visitados)) continue;
    if (auto p = primer_camino(a, x.hasta, fin, anteponer(x.hasta, visitados))) return anteponer(inicio, *p);
  }
  return std::nullopt;
}

// The first answer of the end-open search: its first successor, if any
// (without one, there is no way through a successor either).
std::optional<nodo> primer_fin(const Almacen& a, const nodo& inicio) {
  for (const arco& x : a.arcos)
    if (mismo_nodo(x.desde, inicio)) return x.hasta;
  return std::nullopt;
}

}  // namespace

void camino(const Almacen& a, const nodo& inicio, const nodo& fin, const lista_nodos& visitados,
            const Respuesta<const lista_nodos&>& respuesta) {
  a.hay_arco(inicio, fin, [&] { respuesta(anteponer(inicio, anteponer(fin, {}))); });
  for (const arco& x : a.arcos) {
    if (!mismo_nodo(x.desde, inicio) || pertenece(x.hasta, visitados)) continue;
    if (auto p = primer_camino(a, x.hasta, fin, anteponer(x.hasta, visitados))) {
      respuesta(anteponer(inicio, *p));
      return;  // one answer through intermediate nodes at most
    }
  }
}

void camino_abierto(const Almacen& a, const nodo& inicio, const lista_nodos& visitados,
                    const Respuesta<const nodo&>& respuesta) {
  a.sucesores(inicio, respuesta);
  for (const arco& x : a.arcos) {
    if (!mismo_nodo(x.desde, inicio) || pertenece(x.hasta, visitados)) continue;
    if (auto f = primer_fin(a, x.hasta)) {
      respuesta(*f);
      return;
    }
  }
}

void camino_libre(const Almacen& a, const lista_nodos& visitados,
                  const Respuesta<const nodo&, const nodo&>& respuesta) {
  a.cada_arco([&](const arco& x) { respuesta(x.desde, x.hasta); });
  for (const arco& x : a.arcos) {
    if (pertenece(x.hasta, visitados)) continue;
    if (auto f = primer_fin(a, x.hasta)) {
      respuesta(x.desde, *f);
      return;
    }
  }
}

bool existen_ciclos(const Almacen& a) {
  // The pairs of the both-open search, in order, until one has a way back.
  std::vector<std::pair<nodo, nodo>> pares;
  camino_libre(a, {}, [&](const nodo& x, const nodo& y) { pares.emplace_back(x, y); });
  for (const auto& [x, y] : pares)
    if (primer_camino(a, y, x, {})) return true;
  return false;
}

void camino_longitud(const Almacen& a, const nodo& inicio, const nodo& fin, long long longitud,
                     const Respuesta<const lista_nodos&>& respuesta) {
  if (longitud < 1) return;
  if (longitud == 1) {
    // One answer at most: further copies of the arc give no further walk.
    for (const arco& x : a.arcos)
      if (mismo_nodo(x.desde, inicio) && mismo_nodo(x.hasta, fin)) return respuesta(anteponer(inicio, {}));
    return;
  }
  a.sucesores(inicio, [&](const nodo& z) {
    camino_longitud(a, z, fin, longitud - 1,
                    [&](const lista_nodos& resto) { respuesta(anteponer(inicio, resto)); });
  });
}

long long num_sucesores(const Almacen& a, const nodo& n) {
  lista_nodos contados;
  long long k = 0;
  a.sucesores(n, [&](const nodo& m) {
    if (pertenece(m, contados)) return;
    contados = anteponer(m, contados);
    ++k;
  });
  return k;
}

long long grado(const Almacen& a, const nodo& n) {
  lista_nodos contados;
  long long k = 0;
  auto contar = [&](const nodo& m) {
    if (pertenece(m, contados)) return;
    contados = anteponer(m, contados);
    ++k;
  };
  a.sucesores(n, contar);
  a.predecesores(n, contar);
  return k;
}

long long numero_arcos(const Almacen& a, const lista_nodos& l) {
  long long t = 0;
  for (const nodo& n : l) t += num_sucesores(a, n);
  return t;
}

namespace {
bool hay(const Almacen& a, const nodo& x, const nodo& y) { return primer_camino(a, x, y, {}).has_value(); }

bool conectado(const Almacen& a, const nodo& n, const lista_nodos& l) {
  for (const nodo& m : l)
    if (!hay(a, n, m) && !hay(a, m, n)) return false;
  return true;
}
}  // namespace

Veredicto euleriano(const Almacen& a, const lista_nodos& l) {
  for (const nodo& n : l)
    if (grado(a, n) % 2 != 0) return {0, U" No existe ciclo euleriano, hay un vertice de grado impar"};
  for (std::size_t i = 0; i < l.size(); ++i)
    if (!conectado(a, l[i], lista_nodos(l.begin() + static_cast<long>(i) + 1, l.end())))
      return {0, U"No existe un ciclo euleriano, el grafo no es conexo"};
  return {1, U""};
}

std::optional<lista_nodos> mostrar_ciclo(const Almacen& a, const lista_nodos& l, long long k) {
  for (const nodo& h : l)
    if (auto p = primera<lista_nodos>([&](const auto& r) { camino_longitud(a, h, h, k, r); })) return p;
  return std::nullopt;
}

}  // namespace senderos::literal
