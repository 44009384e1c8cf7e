// The answers of the searches that give node sequences, as the screen would
// write them (each name and a blank), for tables of cases; and random small
// graphs with repeats, loops and names that differ only in case or blanks.
#pragma once

#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "apoyo.hpp"

namespace senderos::prueba {

// The first `tope` answers of `operacion(respuesta)`, a search that gives
// spans of node numbers of `a`.
template <class Operacion>
std::vector<std::string> textos(const AlmacenArcos& a, Operacion&& operacion, std::size_t tope = 100000) {
  return literal::primeras<std::string>(
      tope, [&](const auto& r) { operacion([&](std::span<const int> p) { r(texto(a, p)); }); });
}
template <class Operacion>
std::vector<std::string> textos_literales(Operacion&& operacion, std::size_t tope = 100000) {
  return literal::primeras<std::string>(
      tope, [&](const auto& r) { operacion([&](const lista_nodos& p) { r(texto(p)); }); });
}

struct AzarPequeno {
  std::mt19937 gen;
  explicit AzarPequeno(unsigned semilla) : gen(semilla) {}
  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
  const nodo& nombre(int cuantos) {
    // Names that differ only in case or blanks, the empty name, and more.
    static const std::vector<nodo> nombres = {U"a", U"b", U"c", U"A", U"a ", U"",  U"ñ", U"d",
                                              U"e", U"f", U"g", U"h", U"i",  U"j", U"k", U"l"};
    return nombres[static_cast<std::size_t>(entre(0, cuantos - 1))];
  }
  // Up to max_nodos names and max_arcos arcs; now and then a repeated arc
  // or a loop.
  Pares grafo(int max_nodos = 6, int max_arcos = 9, int min_nodos = 1) {
    const int nodos = entre(min_nodos, max_nodos), arcos = entre(0, max_arcos);
    Pares p;
    for (int i = 0; i < arcos; ++i) {
      if (!p.empty() && entre(0, 6) == 0)
        p.push_back(p[static_cast<std::size_t>(entre(0, static_cast<int>(p.size()) - 1))]);
      else if (entre(0, 7) == 0) {
        const nodo& n = nombre(nodos);
        p.push_back({n, n});
      } else
        p.push_back({nombre(nodos), nombre(nodos)});
    }
    return p;
  }
};

// How many times `busqueda(vigia)` calls a check that throws at its third
// call, -1 if the throw does not come out of it.
inline int llamadas_hasta_parar(const std::function<void(const Vigia&)>& busqueda) {
  struct Alto {};
  int llamadas = 0;
  try {
    busqueda([&] {
      if (++llamadas == 3) throw Alto{};
    });
  } catch (const Alto&) {
    return llamadas;
  }
  return -1;
}

// n0 -> {x0, y0} -> n1 -> ... -> nk, k diamonds in a row (2^k paths from n0
// to nk), closed by nk -> n0 when `cerrado` (2^k cycles).
inline AlmacenArcos diamantes(int k, bool cerrado = false) {
  AlmacenArcos a;
  for (int i = 0; i < k; ++i) {
    const std::string d = "n" + std::to_string(i), e = "n" + std::to_string(i + 1);
    a.guardar_arco_utf8(d, "x" + std::to_string(i));
    a.guardar_arco_utf8(d, "y" + std::to_string(i));
    a.guardar_arco_utf8("x" + std::to_string(i), e);
    a.guardar_arco_utf8("y" + std::to_string(i), e);
  }
  if (cerrado) a.guardar_arco_utf8("n" + std::to_string(k), "n0");
  a.indexar();
  return a;
}

}  // namespace senderos::prueba
