// The store and the searches exactly as first designed: a plain list of arcs
// scanned from the oldest for every enumeration, and depth-first searches
// over those enumerations with no pruning and no memory between branches.
// Slow, but the answers and their order are the reference the fast versions
// must match; nothing here uses the production store or its index.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "graph/lista_nodos.hpp"
#include "graph/respuesta.hpp"

namespace senderos::literal {

struct Almacen {
  std::vector<arco> arcos;  // in typing order

  void guardar_arco(const nodo& desde, const nodo& hasta) { arcos.push_back({desde, hasta}); }
  void hay_arco(const nodo& desde, const nodo& hasta, const Respuesta<>& respuesta) const;
  void sucesores(const nodo& desde, const Respuesta<const nodo&>& respuesta) const;
  void predecesores(const nodo& hasta, const Respuesta<const nodo&>& respuesta) const;
  void cada_arco(const Respuesta<const arco&>& respuesta) const;
  // The names in order of first appearance, as the graph input collects them.
  lista_nodos nodos_del_grafo() const;
};

// Both ends given: the path of each answer.
void camino(const Almacen& a, const nodo& inicio, const nodo& fin, const lista_nodos& visitados,
            const Respuesta<const lista_nodos&>& respuesta);
// End open: the end of each answer.
void camino_abierto(const Almacen& a, const nodo& inicio, const lista_nodos& visitados,
                    const Respuesta<const nodo&>& respuesta);
// Both open: (inicio, fin) of each answer.
void camino_libre(const Almacen& a, const lista_nodos& visitados,
                  const Respuesta<const nodo&, const nodo&>& respuesta);

bool existen_ciclos(const Almacen& a);

// Walks of exactly `longitud` arcs: the nodes x0 .. x(longitud-1) of each.
void camino_longitud(const Almacen& a, const nodo& inicio, const nodo& fin, long long longitud,
                     const Respuesta<const lista_nodos&>& respuesta);

long long grado(const Almacen& a, const nodo& n);
long long num_sucesores(const Almacen& a, const nodo& n);
long long numero_arcos(const Almacen& a, const lista_nodos& l);

// 1 or 0 with the message written, as the option would write it.
struct Veredicto {
  int resultado;
  std::u32string mensaje;
};
Veredicto euleriano(const Almacen& a, const lista_nodos& l);
// The walk mostrar_ciclo writes, or nothing.
std::optional<lista_nodos> mostrar_ciclo(const Almacen& a, const lista_nodos& l, long long k);

// The first `tope` answers of `operacion(respuesta)` with one argument each.
template <typename T, typename Operacion>
std::vector<T> primeras(std::size_t tope, Operacion&& operacion) {
  struct Basta {};
  std::vector<T> r;
  if (tope == 0) return r;
  try {
    operacion([&](const auto& x) {
      r.emplace_back(x);
      if (r.size() == tope) throw Basta{};
    });
  } catch (const Basta&) {
  }
  return r;
}

}  // namespace senderos::literal
