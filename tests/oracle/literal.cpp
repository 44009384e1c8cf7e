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

namespace {
// Thrown to finish a search after its one answer through intermediate nodes.
struct Acabado {};
}  // namespace

void camino(const Almacen& a, const nodo& inicio, const nodo& fin, const lista_nodos& visitados,
            const Respuesta<const lista_nodos&>& respuesta) {
  a.hay_arco(inicio, fin, [&] { respuesta(anteponer(inicio, anteponer(fin, {}))); });
  try {
    a.sucesores(inicio, [&](const nodo& z) {
      if (pertenece(z, visitados)) return;
      auto p = primera<lista_nodos>([&](const auto& r) { camino(a, z, fin, anteponer(z, visitados), r); });
      if (!p) return;
      respuesta(anteponer(inicio, *p));
      throw Acabado{};
    });
  } catch (const Acabado&) {
  }
}

void camino_abierto(const Almacen& a, const nodo& inicio, const lista_nodos& visitados,
                    const Respuesta<const nodo&>& respuesta) {
  a.sucesores(inicio, respuesta);
  try {
    a.sucesores(inicio, [&](const nodo& z) {
      if (pertenece(z, visitados)) return;
      auto f = primera<nodo>([&](const auto& r) { camino_abierto(a, z, anteponer(z, visitados), r); });
      if (!f) return;
      respuesta(*f);
      throw Acabado{};
    });
  } catch (const Acabado&) {
  }
}

void camino_libre(const Almacen& a, const lista_nodos& visitados, const Respuesta<const nodo&, const nodo&>& respuesta) {
  a.cada_arco([&](const arco& x) { respuesta(x.desde, x.hasta); });
  try {
    a.cada_arco([&](const arco& x) {
      const nodo& z = x.hasta;
      if (pertenece(z, visitados)) return;
      auto f = primera<nodo>([&](const auto& r) { camino_abierto(a, z, anteponer(z, visitados), r); });
      if (!f) return;
      respuesta(x.desde, *f);
      throw Acabado{};
    });
  } catch (const Acabado&) {
  }
}

bool existen_ciclos(const Almacen& a) {
  return alguna([&](const auto& hay) {
    camino_libre(a, {}, [&](const nodo& x, const nodo& y) {
      if (alguna([&](const auto& r) { camino(a, y, x, {}, r); })) hay();
    });
  });
}

void camino_longitud(const Almacen& a, const nodo& inicio, const nodo& fin, long long longitud,
                     const Respuesta<const lista_nodos&>& respuesta) {
  if (longitud < 1) return;
  if (longitud == 1) {
    // One answer at most: further copies of the arc give no further walk.
    if (alguna([&](const auto& r) { a.hay_arco(inicio, fin, r); })) respuesta(anteponer(inicio, {}));
    return;
  }
  a.sucesores(inicio, [&](const nodo& z) {
    camino_longitud(a, z, fin, longitud - 1, [&](const lista_nodos& resto) { respuesta(anteponer(inicio, resto)); });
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
bool hay(const Almacen& a, const nodo& x, const nodo& y) {
  return alguna([&](const auto& r) { camino(a, x, y, {}, r); });
}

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
