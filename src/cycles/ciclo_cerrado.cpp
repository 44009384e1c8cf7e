#include "cycles/ciclo_cerrado.hpp"

#include <cstdint>

#include "graph/componentes.hpp"
#include "paths/ceros.hpp"
#include "paths/paseos.hpp"

namespace senderos {

// A closed walk stays in the strongly connected component C of its start,
// and its length is a multiple of C's period p, so a candidate whose p does
// not divide k is out at once.
//
// Inside C, call a node a link when it has exactly one distinct predecessor
// and one distinct successor in C. Links form chains X -> c1 -> ... -> cr -> Y
// between two nodes that are not links. A closed walk from ci must leave along
// the chain to Y and come back into ci along it from X, so it has k arcs
// exactly when Y reaches X in k - r - 1 arcs: the same answer for every node of
// the chain. One reach computation with target X therefore answers X itself
// and every chain that starts at X, and only nodes that are not links need a
// computation of their own; each answer is kept, so a later candidate whose
// answer is known costs nothing. When C is a single cycle (its period is its
// size) every node is a link and the walk is forced: p dividing k is enough,
// and the walk is written by following the cycle. For the chosen candidate
// the walk itself comes from the walk search, in store order as the option
// defines it, over the sets just computed when the candidate was its own X,
// over new ones otherwise.
//
// Cost: the components, their periods and levels in one search, O(n + m);
// then one reach computation (paths/alcance.hpp: O(n + m + k) plus its
// engine's own volume, linear on most graphs) for each candidate that is
// neither skipped by its period nor answered by a chain, and the walk of k
// arcs. On most graphs the first candidate whose period divides k has the
// walk, and the whole is linear in n + m + k; it is not when many nodes of
// one large component have no closed walk of exactly k arcs (k shorter than
// the time their sets take to settle, as on a long ring with many short
// chords), each paying a computation of its own.

namespace {

// What is known of a node; unknown is 0, as a fresh table of zeros holds.
constexpr int kNoSe = 0, kSi = 1, kNo = 2;

// The first walk of k arcs from h over these sets, given as it stands.
bool primer_paseo(const AlmacenArcos& arcos, int h, long long k, Alcance& alcance,
                  const Respuesta<std::span<const int>>& respuesta) {
  return alguna([&](const auto& r) {
    paseos(arcos, h, k, alcance, [&](std::span<const int> p) {
      respuesta(p);
      r();
    });
  });
}

// The one distinct successor (or predecessor) of u inside its component, or
// -1 when it has none or more than one; found when asked, since most queries
// need it for no node at all.
int unico(const Componentes& c, int u, std::span<const int> vecinos) {
  const int k = c.de[static_cast<std::size_t>(u)];
  int uno = -1;
  for (int z : vecinos) {
    if (c.de[static_cast<std::size_t>(z)] != k || z == uno) continue;
    if (uno >= 0) return -1;
    uno = z;
  }
  return uno;
}

}  // namespace

std::optional<std::vector<int>> primer_ciclo_cerrado(const AlmacenArcos& arcos,
                                                     std::span<const int> candidatos, long long k,
                                                     const Vigia& vigia) {
  if (k < 1 || candidatos.empty() || arcos.num_nodos() == 0) return std::nullopt;
  // How far: the components first half, the candidates second.
  return primer_ciclo_cerrado(arcos, candidatos, k, componentes_y_periodos(arcos, vigia.parte(0, 2)),
                              vigia.parte(1, 2));
}

std::optional<std::vector<int>> primer_ciclo_cerrado(const AlmacenArcos& arcos,
                                                     std::span<const int> candidatos, long long k,
                                                     const ComponentesConPeriodo& c, const Vigia& vigia) {
  std::optional<std::vector<int>> paseo;
  primer_ciclo_cerrado(
      arcos, candidatos, k, c, [&](std::span<const int> p) { paseo.emplace(p.begin(), p.end()); }, vigia);
  return paseo;
}

namespace {

// How far the candidates are: candidate i takes seven eighths of what the
// ones before it left, for most queries end at their first candidate, and
// one that goes on meets its costly reach sets there; its reach sets take
// three quarters of its stretch, the walk over them the rest. From the
// tenth on they share one point.
constexpr std::uint64_t kTramos = std::uint64_t{1} << 30;
struct Tramo {
  std::uint64_t desde, ancho;
  std::uint64_t alcance() const { return ancho / 4 * 3; }
};
Tramo tramo(std::size_t i) {
  if (i >= 10) return {kTramos - (kTramos >> 30), 0};
  const unsigned d = 3 * static_cast<unsigned>(i);
  return {kTramos - (kTramos >> d), (kTramos >> d) - (kTramos >> (d + 3))};
}

// The candidates are `cuantos` nodes given by `candidato(i)`.
template <class Candidato>
bool buscar(const AlmacenArcos& arcos, std::size_t cuantos, Candidato candidato, long long k,
            const ComponentesConPeriodo& c, const Respuesta<std::span<const int>>& respuesta,
            const Vigia& vigia) {
  if (k < 1 || cuantos == 0 || arcos.num_nodos() == 0) return false;
  Ronda guardia(vigia);
  std::vector<int> tamano(static_cast<std::size_t>(c.cantidad), 0);
  if (c.cantidad == 1) {
    tamano[0] = arcos.num_nodos();
  } else {
    for (int k : c.de) ++tamano[static_cast<std::size_t>(k)];
    guardia.pasos(static_cast<std::size_t>(arcos.num_nodos()));
  }
  auto sucesor = [&](int u) {
    guardia.pasos(arcos.sucesores_de(u).size() + 1);
    return unico(c, u, arcos.sucesores_de(u));
  };
  auto predecesor = [&](int u) {
    guardia.pasos(arcos.predecesores_de(u).size() + 1);
    return unico(c, u, arcos.predecesores_de(u));
  };
  auto eslabon = [&](int u) { return sucesor(u) >= 0 && predecesor(u) >= 0; };
  // Most queries end at their first candidate: pages only where written.
  Ceros sabido_(static_cast<std::size_t>(arcos.num_nodos()));
  int* sabido = sabido_.data();

  for (std::size_t i = 0; i < cuantos; ++i) {
    const Tramo t = tramo(i);
    guardia.avance(t.desde, kTramos);
    const int h = candidato(i);
    if (h == AlmacenArcos::kNinguno) continue;
    const auto ih = static_cast<std::size_t>(h);
    const int comp = c.de[ih];
    const long long p = c.periodo[static_cast<std::size_t>(comp)];
    if (p == 0 || k % p != 0) continue;
    if (p == tamano[static_cast<std::size_t>(comp)]) {
      // A single cycle (no shorter cycle could have a length p divides).
      std::vector<int> paseo(static_cast<std::size_t>(k));
      int x = h;
      for (long long i = 0; i < k; ++i) {
        paseo[static_cast<std::size_t>(i)] = x;
        x = sucesor(x);
      }
      respuesta(paseo);
      return true;
    }
    Alcance::Opciones opciones;
    opciones.componente = {&c.de, comp, &c.nivel, p, tamano[static_cast<std::size_t>(comp)]};
    opciones.vigia = vigia.parte(t.desde, kTramos, t.alcance());
    // A chain has fewer links than its component has nodes: links that went
    // round would be a component of links alone, a single cycle, taken
    // above. More is a store whose successors and predecessors are not one
    // graph's.
    const int miembros = tamano[static_cast<std::size_t>(comp)];
    if (sabido[ih] == kNoSe) {
      // X: h itself, or where the chain through h begins.
      int x = h;
      for (int vistos = 0; eslabon(x); ++vistos) {
        if (vistos == miembros) arcos.no_cuadra(x);
        x = predecesor(x);
      }
      Alcance alcance(arcos, x, k, opciones);
      sabido[static_cast<std::size_t>(x)] = alcance.contiene(k, x) ? kSi : kNo;
      if (x == h && sabido[ih] == kSi) {
        alcance.vigilar(vigia.parte(t.desde + t.alcance(), kTramos, t.ancho - t.alcance()));
        return primer_paseo(arcos, h, k, alcance, respuesta);
      }
      std::vector<int> cadena;
      for (int z : arcos.sucesores_de(x)) {
        const auto iz = static_cast<std::size_t>(z);
        if (c.de[iz] != comp || sabido[iz] != kNoSe || !eslabon(z)) continue;
        cadena.clear();
        int y = z;
        while (eslabon(y)) {
          if (cadena.size() == static_cast<std::size_t>(miembros)) arcos.no_cuadra(y);
          cadena.push_back(y);
          y = sucesor(y);
        }
        const long long resto = k - static_cast<long long>(cadena.size()) - 1;
        const int r = resto >= 0 && alcance.contiene(resto, y) ? kSi : kNo;
        for (int w : cadena) sabido[static_cast<std::size_t>(w)] = r;
        guardia.pasos(cadena.size() + 1);
      }
    }
    if (sabido[ih] == kSi) {
      Alcance alcance(arcos, h, k, opciones);
      alcance.vigilar(vigia.parte(t.desde + t.alcance(), kTramos, t.ancho - t.alcance()));
      return primer_paseo(arcos, h, k, alcance, respuesta);
    }
  }
  return false;
}

}  // namespace

bool primer_ciclo_cerrado(const AlmacenArcos& arcos, std::span<const int> candidatos, long long k,
                          const ComponentesConPeriodo& c, const Respuesta<std::span<const int>>& respuesta,
                          const Vigia& vigia) {
  return buscar(
      arcos, candidatos.size(), [&](std::size_t i) { return candidatos[i]; }, k, c, respuesta, vigia);
}

bool primer_ciclo_cerrado(const AlmacenArcos& arcos, TodosLosNodos, long long k,
                          const ComponentesConPeriodo& c, const Respuesta<std::span<const int>>& respuesta,
                          const Vigia& vigia) {
  return buscar(
      arcos, static_cast<std::size_t>(arcos.num_nodos()), [](std::size_t i) { return static_cast<int>(i); },
      k, c, respuesta, vigia);
}

}  // namespace senderos
