#include "oracle/literal.hpp"

namespace senderos::literal {

namespace {
// g++ 12 mishandles temporaries in co_yield: every answer is a named value.
lista_nodos lista(const nodo& x) { return anteponer(x, {}); }
lista_nodos lista(const nodo& x, const nodo& y) { return anteponer(x, lista(y)); }
}  // namespace

Generador<lista_nodos> camino(const AlmacenArcos& a, nodo inicio, nodo fin, lista_nodos visitados) {
  auto directos = a.hay_arco(inicio, fin);
  while (directos.siguiente()) {
    lista_nodos p = lista(inicio, fin);
    co_yield p;
  }
  auto sucesores = a.sucesores(inicio);
  while (auto z = sucesores.siguiente()) {
    if (pertenece(*z, visitados)) continue;
    auto interior = camino(a, *z, fin, anteponer(*z, visitados));
    if (auto p = interior.siguiente()) {
      lista_nodos r = anteponer(inicio, *p);
      co_yield r;
      co_return;
    }
  }
}

Generador<nodo> camino_abierto(const AlmacenArcos& a, nodo inicio, lista_nodos visitados) {
  auto directos = a.sucesores(inicio);
  while (auto y = directos.siguiente()) co_yield *y;
  auto sucesores = a.sucesores(inicio);
  while (auto z = sucesores.siguiente()) {
    if (pertenece(*z, visitados)) continue;
    auto interior = camino_abierto(a, *z, anteponer(*z, visitados));
    if (auto f = interior.siguiente()) {
      co_yield *f;
      co_return;
    }
  }
}

Generador<std::pair<nodo, nodo>> camino_libre(const AlmacenArcos& a, lista_nodos visitados) {
  auto todos = a.cada_arco();
  while (auto x = todos.siguiente()) {
    std::pair<nodo, nodo> p{x->desde, x->hasta};
    co_yield p;
  }
  auto arcos = a.cada_arco();
  while (auto x = arcos.siguiente()) {
    if (pertenece(x->hasta, visitados)) continue;
    auto interior = camino_abierto(a, x->hasta, anteponer(x->hasta, visitados));
    if (auto f = interior.siguiente()) {
      std::pair<nodo, nodo> p{x->desde, *f};
      co_yield p;
      co_return;
    }
  }
}

bool existen_ciclos(const AlmacenArcos& a) {
  auto pares = camino_libre(a, {});
  while (auto p = pares.siguiente())
    if (camino(a, p->second, p->first, {}).siguiente()) return true;
  return false;
}

namespace {
Generador<lista_nodos> paseos(const AlmacenArcos& a, nodo x, nodo fin, long long k) {
  if (k == 1) {
    if (a.hay_arco(x, fin).siguiente()) {
      lista_nodos p = lista(x);
      co_yield p;
    }
    co_return;
  }
  if (k < 1) co_return;
  auto sucesores = a.sucesores(x);
  while (auto z = sucesores.siguiente()) {
    auto resto = paseos(a, *z, fin, k - 1);
    while (auto p = resto.siguiente()) {
      lista_nodos r = anteponer(x, *p);
      co_yield r;
    }
  }
}
}  // namespace

Generador<lista_nodos> camino_longitud(const AlmacenArcos& a, nodo inicio, nodo fin,
                                       long long longitud) {
  return paseos(a, std::move(inicio), std::move(fin), longitud);
}

long long num_sucesores(const AlmacenArcos& a, const nodo& n) {
  lista_nodos contados;
  long long k = 0;
  auto s = a.sucesores(n);
  while (auto m = s.siguiente())
    if (!pertenece(*m, contados)) {
      contados = anteponer(*m, contados);
      ++k;
    }
  return k;
}

long long grado(const AlmacenArcos& a, const nodo& n) {
  lista_nodos contados;
  long long k = 0;
  auto contar = [&](Generador<nodo> g) {
    while (auto m = g.siguiente())
      if (!pertenece(*m, contados)) {
        contados = anteponer(*m, contados);
        ++k;
      }
  };
  contar(a.sucesores(n));
  contar(a.predecesores(n));
  return k;
}

long long numero_arcos(const AlmacenArcos& a, const lista_nodos& l) {
  long long t = 0;
  for (const nodo& n : l) t += num_sucesores(a, n);
  return t;
}

namespace {
bool conectado(const AlmacenArcos& a, const nodo& n, const lista_nodos& l) {
  for (const nodo& m : l)
    if (!camino(a, n, m, {}).siguiente() && !camino(a, m, n, {}).siguiente()) return false;
  return true;
}
}  // namespace

Veredicto euleriano(const AlmacenArcos& a, const lista_nodos& l) {
  for (const nodo& n : l)
    if (grado(a, n) % 2 != 0) return {0, U" No existe ciclo euleriano, hay un vertice de grado impar"};
  for (std::size_t i = 0; i < l.size(); ++i)
    if (!conectado(a, l[i], lista_nodos(l.begin() + static_cast<long>(i) + 1, l.end())))
      return {0, U"No existe un ciclo euleriano, el grafo no es conexo"};
  return {1, U""};
}

std::optional<lista_nodos> mostrar_ciclo(const AlmacenArcos& a, const lista_nodos& l, long long k) {
  for (const nodo& h : l)
    if (auto p = camino_longitud(a, h, h, k).siguiente()) return p;
  return std::nullopt;
}

}  // namespace senderos::literal
