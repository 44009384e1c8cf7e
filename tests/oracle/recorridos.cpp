/*
 * Answers path, cycle and trail questions by trying every possibility over the arc list. The
 * simple-path queries share extender, which grows and shrinks one path in place; they differ in
 * the start, the names permitted and what they do with each answer. hay_recorrido relies on seguir
 * instead, which marks arcs rather than names, so a name may recur.
 */
#include "oracle/recorridos.hpp"

#include <vector>

namespace senderos::literal {

namespace {

// Whether an arc of the store before position i already leaves x for y.
bool repetido(const Almacen& a, std::size_t i) {
  // Only the first copy of an arc passes, so parallel arcs don't repeat an answer.
  for (std::size_t j = 0; j < i; ++j)
    if (mismo_nodo(a.arcos[j].desde, a.arcos[i].desde) && mismo_nodo(a.arcos[j].hasta, a.arcos[i].hasta))
      return true;
  return false;
}

// The simple ways from the end of `camino` to fin through names that
// `permitido` accepts and the path does not hold; fin closes a way at once.
template <class Permitido>
void extender(const Almacen& a, lista_nodos& camino, const nodo& fin, long long tope, Permitido permitido,
              const Respuesta<const lista_nodos&>& respuesta) {
  const long long arcos = static_cast<long long>(camino.size()) - 1;
  // A path of s names has s - 1 arcs and any answer needs one more. With tope 2, a path of three
  // names stops here; with tope 0 nothing is ever answered.
  if (tope >= 0 && arcos + 1 > tope) return;
  // A copy, because camino grows and shrinks inside the loop.
  const nodo actual = camino.back();
  for (std::size_t i = 0; i < a.arcos.size(); ++i) {
    const arco& x = a.arcos[i];
    if (!mismo_nodo(x.desde, actual) || repetido(a, i)) continue;
    // Tested before membership in the path: in a cycle search fin is the starting name, already on
    // the path, and must still close it. A loop arc gives the name twice.
    if (mismo_nodo(x.hasta, fin)) {
      lista_nodos r = camino;
      r.push_back(fin);
      respuesta(r);
    } else if (!pertenece(x.hasta, camino) && permitido(x.hasta)) {
      camino.push_back(x.hasta);
      extender(a, camino, fin, tope, permitido, respuesta);
      camino.pop_back();
    }
  }
}

}  // namespace

void caminos_simples(const Almacen& a, const nodo& inicio, const nodo& fin, long long tope,
                     const Respuesta<const lista_nodos&>& respuesta) {
  // Without this, equal ends would make extender report cycles.
  if (mismo_nodo(inicio, fin)) return;
  lista_nodos camino{inicio};
  extender(
      a, camino, fin, tope, [](const nodo&) { return true; }, respuesta);
}

void ciclos_simples(const Almacen& a, long long tope, const Respuesta<const lista_nodos&>& respuesta) {
  const lista_nodos nodos = a.nodos_del_grafo();
  for (std::size_t i = 0; i < nodos.size(); ++i) {
    // Allowing only later names reports each cycle once, from its earliest name. In a ring a, b,
    // c, the start a finds it, while b can't get back without passing a.
    const lista_nodos despues(nodos.begin() + static_cast<long>(i) + 1, nodos.end());
    lista_nodos camino{nodos[i]};
    extender(
        a, camino, nodos[i], tope, [&](const nodo& x) { return pertenece(x, despues); },
        [&](const lista_nodos& c) { respuesta(lista_nodos(c.begin(), c.end() - 1)); });
  }
}

std::optional<lista_nodos> mas_corto(const Almacen& a, const nodo& inicio, const nodo& fin) {
  std::optional<lista_nodos> mejor;
  lista_nodos camino{inicio};
  extender(
      a, camino, fin, -1, [](const nodo&) { return true; },
      [&](const lista_nodos& c) {
        // Strictly shorter, so among equal lengths the first found stays.
        if (!mejor || c.size() < mejor->size()) mejor = c;
      });
  return mejor;
}

bool usa_cada_arco_una_vez(const Almacen& a, const lista_nodos& paseo) {
  if (paseo.size() != a.arcos.size() + 1) return false;
  std::vector<bool> usado(a.arcos.size(), false);
  for (std::size_t k = 0; k + 1 < paseo.size(); ++k) {
    bool hallado = false;
    // Each step uses up one unused copy, so two parallel arcs need two passes between the same
    // names.
    for (std::size_t i = 0; i < a.arcos.size() && !hallado; ++i)
      if (!usado[i] && mismo_nodo(a.arcos[i].desde, paseo[k]) && mismo_nodo(a.arcos[i].hasta, paseo[k + 1]))
        usado[i] = hallado = true;
    if (!hallado) return false;
  }
  return true;
}

namespace {

bool seguir(const Almacen& a, const nodo& desde, const nodo* fin, std::vector<bool>& usado,
            std::size_t quedan) {
  // A null fin accepts any end.
  if (quedan == 0) return !fin || mismo_nodo(desde, *fin);
  for (std::size_t i = 0; i < a.arcos.size(); ++i) {
    if (usado[i] || !mismo_nodo(a.arcos[i].desde, desde)) continue;
    usado[i] = true;
    const bool si = seguir(a, a.arcos[i].hasta, fin, usado, quedan - 1);
    // Cleared before the result is looked at, so usado returns to the caller unchanged on success
    // as well as failure.
    usado[i] = false;
    if (si) return true;
  }
  return false;
}

}  // namespace

bool hay_recorrido(const Almacen& a, bool cerrado) {
  const lista_nodos nodos = a.nodos_del_grafo();
  if (nodos.empty()) return false;
  std::vector<bool> usado(a.arcos.size(), false);
  // One start is enough: a closed walk over every arc visits every name in the list, so it can be
  // turned to begin at the first.
  if (cerrado) return seguir(a, nodos[0], &nodos[0], usado, a.arcos.size());
  for (const nodo& n : nodos)
    if (seguir(a, n, nullptr, usado, a.arcos.size())) return true;
  return false;
}

// Counts arcs, not distinct neighbours as grado does; a loop arc adds one here and one in salida.
long long entrada(const Almacen& a, const nodo& n) {
  long long k = 0;
  a.predecesores(n, [&](const nodo&) { ++k; });
  return k;
}

long long salida(const Almacen& a, const nodo& n) {
  long long k = 0;
  a.sucesores(n, [&](const nodo&) { ++k; });
  return k;
}

}  // namespace senderos::literal
