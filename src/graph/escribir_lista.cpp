#include "graph/escribir_lista.hpp"

#include <cstdint>
#include <vector>

namespace senderos {

namespace {

constexpr std::size_t kRaro = static_cast<std::size_t>(-1);

// Cells a name takes: one per character. kRaro if it holds a tab or a
// control character, which the console would not write as one cell (names
// never do).
std::size_t celdas(std::string_view utf8) {
  std::size_t n = 0;
  bool raro = false;
  for (char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    n += (b & 0xC0) != 0x80;
    raro |= b < 0x20;
  }
  return raro ? kRaro : n;
}

// Writes names 0 .. cuantos-1 (nombre(i) gives each as UTF-8), each followed
// by a blank. The names that would only scroll through the window before
// the list ends are passed over, not drawn: a million names cost what the
// last rows cost, plus counting.
template <typename Nombre>
void escribir_nombres(Consola& consola, std::size_t cuantos, Nombre nombre) {
  // Every name's cells, once: the total says which rows the list ends on.
  std::vector<std::uint8_t> ocupa(cuantos);
  std::size_t total = 0;
  for (std::size_t i = 0; i < cuantos; ++i) {
    const std::size_t c = celdas(nombre(i));
    if (c == kRaro || c > 255) {
      total = 0;
      break;
    }
    ocupa[i] = static_cast<std::uint8_t>(c);
    total += c + 1;
  }
  const std::size_t invisibles = consola.celdas_invisibles(total);
  std::size_t i = 0, pasadas = 0;
  if (invisibles > 0) {
    const bool registrando = consola.registrando();
    for (; i < cuantos && pasadas + ocupa[i] + 1 <= invisibles; ++i) {
      pasadas += ocupa[i] + 1U;
      if (registrando) consola.anotar_nombre(nombre(i));  // the record keeps the whole list
    }
    consola.saltar(pasadas);
  }
  for (; i < cuantos; ++i) {
    consola.escribir_utf8(nombre(i));
    consola.escribir_separador();
  }
}

}  // namespace

void escribir_lista(Consola& consola, const lista_nodos& l) {
  for (const nodo& n : l) {
    consola.escribir(n);
    consola.escribir_separador();
  }
}

void escribir_lista(Consola& consola, const NodosDelGrafo& l) {
  if (!l.imprimibles()) {
    escribir_nombres(consola, static_cast<std::size_t>(l.size()),
                     [&](std::size_t i) { return l.texto(static_cast<int>(i)); });
    return;
  }
  // Each byte a cell: names 0 .. k-1 and their blanks take bytes_antes(k) + k
  // cells, so the names the window passes over are found by bisection,
  // without reading one.
  const int n = l.size();
  const auto celdas_antes = [&](int k) { return l.bytes_antes(k) + static_cast<std::size_t>(k); };
  const std::size_t invisibles = consola.celdas_invisibles(celdas_antes(n));
  int i = 0;
  if (invisibles > 0) {
    // The most names that fit: celdas_antes(i) <= invisibles < celdas_antes(fuera).
    int fuera = n + 1;
    while (fuera - i > 1) {
      const int medio = i + (fuera - i) / 2;
      (celdas_antes(medio) <= invisibles ? i : fuera) = medio;
    }
    if (consola.registrando())
      for (int k = 0; k < i; ++k) consola.anotar_nombre(l.texto(k));  // the record keeps the whole list
    consola.saltar(celdas_antes(i));
  }
  for (; i < n; ++i) {
    consola.escribir_utf8(l.texto(i));
    consola.escribir_separador();
  }
}

void escribir_lista(Consola& consola, const AlmacenArcos& arcos, std::span<const int> nodos) {
  if (!arcos.nombres_imprimibles()) {
    escribir_nombres(consola, nodos.size(), [&](std::size_t i) { return arcos.texto(nodos[i]); });
    return;
  }
  // Each byte a cell, so a name's cells are its length, known without
  // reading it. The names the window passes over are those before the last
  // ones that hold the cells left in view, counted back from the end.
  const auto celdas = [&](std::size_t i) { return arcos.texto(nodos[i]).size() + 1; };
  std::size_t total = 0;
  for (std::size_t i = 0; i < nodos.size(); ++i) total += celdas(i);
  const std::size_t invisibles = consola.celdas_invisibles(total);
  std::size_t i = 0;
  if (invisibles > 0) {
    // The most names whose cells fit in the invisible ones.
    std::size_t pasadas = total;
    i = nodos.size();
    while (pasadas > invisibles) pasadas -= celdas(--i);
    if (consola.registrando())
      for (std::size_t k = 0; k < i; ++k)
        consola.anotar_nombre(arcos.texto(nodos[k]));  // the record keeps the whole list
    consola.saltar(pasadas);
  }
  for (; i < nodos.size(); ++i) {
    consola.escribir_utf8(arcos.texto(nodos[i]));
    consola.escribir_separador();
  }
}

}  // namespace senderos
