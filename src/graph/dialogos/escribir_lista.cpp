#include "graph/dialogos/escribir_lista.hpp"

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

// Names 0 .. desde-1 passed over in `pasadas` cells (the record still gets
// them, since it keeps the whole list), then names desde .. cuantos-1
// drawn, each followed by a blank.
template <typename Nombre>
void terminar(Consola& consola, std::size_t desde, std::size_t pasadas, std::size_t cuantos, Nombre nombre) {
  if (pasadas > 0) {
    if (consola.registrando())
      for (std::size_t k = 0; k < desde; ++k) consola.anotar_nombre(nombre(k));
    consola.saltar(pasadas);
  }
  for (std::size_t i = desde; i < cuantos; ++i) {
    consola.escribir_utf8(nombre(i));
    consola.escribir_separador();
  }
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
  if (invisibles > 0)
    for (; i < cuantos && pasadas + ocupa[i] + 1 <= invisibles; ++i) pasadas += ocupa[i] + 1U;
  terminar(consola, i, pasadas, cuantos, nombre);
}

// The same for names all of printable ASCII, whose `total` cells with their
// blanks the caller knows: each byte is a cell, so a name's cells are its
// length, and the names passed over are those before the last ones that
// fill the cells left in view, counted back from the end without reading
// any other.
template <typename Nombre>
void escribir_imprimibles(Consola& consola, std::size_t cuantos, std::size_t total, Nombre nombre) {
  const std::size_t invisibles = consola.celdas_invisibles(total);
  std::size_t i = 0, pasadas = 0;
  if (invisibles > 0)
    for (i = cuantos, pasadas = total; pasadas > invisibles;) pasadas -= nombre(--i).size() + 1;
  terminar(consola, i, pasadas, cuantos, nombre);
}

}  // namespace

void escribir_lista(Consola& consola, const lista_nodos& l) {
  for (const nodo& n : l) {
    consola.escribir(n);
    consola.escribir_separador();
  }
}

void escribir_lista(Consola& consola, const NodosDelGrafo& l) {
  const auto n = static_cast<std::size_t>(l.size());
  const auto nombre = [&](std::size_t i) { return l.texto(static_cast<int>(i)); };
  if (l.imprimibles())
    escribir_imprimibles(consola, n, l.bytes_antes(l.size()) + n, nombre);
  else
    escribir_nombres(consola, n, nombre);
}

void escribir_lista(Consola& consola, const AlmacenArcos& arcos, std::span<const int> nodos) {
  const auto nombre = [&](std::size_t i) { return arcos.texto(nodos[i]); };
  if (!arcos.nombres_imprimibles()) {
    escribir_nombres(consola, nodos.size(), nombre);
    return;
  }
  std::size_t total = 0;
  for (int x : nodos) total += arcos.texto(x).size() + 1;
  escribir_imprimibles(consola, nodos.size(), total, nombre);
}

}  // namespace senderos
