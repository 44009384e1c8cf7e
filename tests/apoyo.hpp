// Helpers for driving the program and the console headless.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "graph/almacen_arcos.hpp"
#include "graph/lista_nodos.hpp"
#include "oracle/literal.hpp"
#include "paths/camino.hpp"
#include "paths/paseos.hpp"
#include "shell/console.hpp"
#include "shell/programa.hpp"
#include "shell/terminal/terminal_guion.hpp"
#include "texto/utf8.hpp"

namespace senderos::prueba {

// Interior rows of a framed window, right blanks trimmed.
inline std::vector<std::string> lineas(const Pantalla& p, int fila, int columna, int alto, int ancho) {
  std::vector<std::string> r;
  for (int f = fila + 1; f < fila + alto - 1; ++f) {
    std::u32string s =
        p.fila(f).substr(static_cast<std::size_t>(columna + 1), static_cast<std::size_t>(ancho - 2));
    while (!s.empty() && s.back() == U' ') s.pop_back();
    r.push_back(a_utf8(s));
  }
  return r;
}

// Cells [columna, columna + n) of a row, as UTF-8.
inline std::string celdas(const Pantalla& p, int fila, int columna, int n) {
  return a_utf8(p.fila(fila).substr(static_cast<std::size_t>(columna), static_cast<std::size_t>(n)));
}

inline std::vector<std::string> ventana_opcion(const Pantalla& p) { return lineas(p, 4, 2, 7, 75); }
inline std::vector<std::string> ventana_grafo(const Pantalla& p) { return lineas(p, 2, 2, 8, 75); }

struct Ejecucion {
  int estado = -1;
  Pantalla pantalla;  // the screen when the program ended
  std::vector<Pantalla> vistas;
  std::string grabado;                // everything written, see Consola::grabar
  std::size_t leidas = 0;             // keys read
  std::vector<std::size_t> campanas;  // see TerminalGuion::campanas
};

// Runs the whole program on these keys. When they run out the terminal is
// gone, and the program ends with status 1. `cargado` is the store it
// starts with, as main leaves it after loading a file, and `fichero` the
// file main names it by ("-": standard input); `registro`, the record
// --registro keeps.
inline Ejecucion ejecutar(const Guion& guion, bool alternativo = false, bool vistas = true,
                          AlmacenArcos cargado = {}, Registro* registro = nullptr,
                          std::optional<std::string> fichero = {}) {
  TerminalGuion terminal(guion.teclas, vistas, guion.momentos);
  Programa programa(terminal, tabla_menu(alternativo));
  programa.sesion().arcos = std::move(cargado);
  programa.sesion().fichero_cargado = std::move(fichero);
  programa.sesion().consola.registrar(registro);
  std::u32string grabado;
  programa.sesion().consola.grabar(&grabado);
  Ejecucion e;
  e.estado = programa.arranque();
  e.pantalla = programa.consola().pantalla();
  e.vistas = terminal.vistas();
  e.grabado = a_utf8(grabado);
  e.leidas = terminal.leidas();
  e.campanas = terminal.campanas();
  return e;
}

// The keys that pass the introduction and choose menu entry `numero`.
inline Guion elegir(int numero, Guion g = {}) {
  for (int i = 1; i < numero; ++i) g.ext(80);
  g.enter();
  return g;
}

// Introduction, then option 1 with these pairs, then s back to the menu.
inline Guion con_grafo(const std::vector<std::pair<std::u32string, std::u32string>>& pares) {
  Guion r = elegir(1, Guion{}.car(U' '));
  for (const auto& [a, b] : pares) r.linea(a).linea(b);
  r.enter().enter().car(U's');
  return r;
}

using Pares = std::vector<std::pair<std::u32string, std::u32string>>;

// What every pause writes.
inline const std::string P = "\nPulsa S para seguir\n";

// A store with these arcs, in this order, indexed as after a graph input.
inline AlmacenArcos almacen(const Pares& pares) {
  AlmacenArcos a;
  for (const auto& [x, y] : pares) a.guardar_arco(x, y);
  a.indexar();
  return a;
}

// The same arcs in the literal store.
inline literal::Almacen almacen_literal(const Pares& pares) {
  literal::Almacen a;
  for (const auto& [x, y] : pares) a.guardar_arco(x, y);
  return a;
}

// A path or walk as the screen shows it: each name and a blank.
inline std::string texto(const lista_nodos& l) {
  std::u32string s;
  for (const nodo& n : l) s += n + U" ";
  return a_utf8(s);
}
inline std::string texto(const AlmacenArcos& a, std::span<const int> l) {
  std::u32string s;
  for (int n : l) s += a.nombre(n) + U" ";
  return a_utf8(s);
}

// The answers of the path search and of the walk search, as the screen
// shows them, at most `tope` of them; and the same from the literal searches.
inline std::vector<std::string> caminos(const AlmacenArcos& a, const nodo& i, const nodo& f,
                                        std::size_t tope = 1000) {
  return literal::primeras<std::string>(tope, [&](const auto& r) {
    camino(a, a.id(i), a.id(f), [&](std::span<const int> p) { r(texto(a, p)); });
  });
}
inline std::vector<std::string> caminos(const literal::Almacen& a, const nodo& i, const nodo& f,
                                        std::size_t tope = 1000) {
  return literal::primeras<std::string>(
      tope, [&](const auto& r) { literal::camino(a, i, f, {}, [&](const lista_nodos& p) { r(texto(p)); }); });
}
inline std::vector<std::string> paseos(const AlmacenArcos& a, const nodo& i, const nodo& f, long long k,
                                       std::size_t tope = 1000) {
  return literal::primeras<std::string>(tope, [&](const auto& r) {
    senderos::paseos(a, a.id(i), a.id(f), k, [&](std::span<const int> p) { r(texto(a, p)); });
  });
}
inline std::vector<std::string> paseos(const literal::Almacen& a, const nodo& i, const nodo& f, long long k,
                                       std::size_t tope = 1000) {
  return literal::primeras<std::string>(tope, [&](const auto& r) {
    literal::camino_longitud(a, i, f, k, [&](const lista_nodos& p) { r(texto(p)); });
  });
}

// Reads the graph, chooses option `numero`, types `lineas`, then `teclas`.
inline Ejecucion consulta(const Pares& pares, int numero, const std::vector<std::u32string>& lineas,
                          const Guion& teclas = {}, bool alternativo = false) {
  Guion g = elegir(numero, con_grafo(pares));
  for (const auto& l : lineas) g.linea(l);
  g.teclas.insert(g.teclas.end(), teclas.teclas.begin(), teclas.teclas.end());
  return ejecutar(g, alternativo);
}

// What the last turn wrote, from the menu's heading on (without it).
inline std::string ultimo_turno(const Ejecucion& e) {
  const std::string marca = "Elige una opcion del menu";
  auto p = e.grabado.rfind(marca);
  return p == std::string::npos ? e.grabado : e.grabado.substr(p + marca.size());
}

// n keys other than s.
inline Guion otras(int n) {
  Guion g;
  for (int i = 0; i < n; ++i) g.car(U'x');
  return g;
}

}  // namespace senderos::prueba
