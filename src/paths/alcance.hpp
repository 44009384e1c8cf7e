// The reach sets: what they are, which engine computes them when, and where
// each one's argument lives. Read this page first.
//
// What. For a target t, R(j) is the set of nodes from which some walk of
// exactly j arcs ends at t: R(0) = {t}, and R(j+1) the nodes with an arc into
// R(j). The walk search of options 6 and 7 (paseos.cpp) enters a node only
// when it lies in the set of the arcs left, so every branch it enters ends in
// a walk; option 7 (cycles/ciclo_cerrado.cpp) first asks whether each
// candidate is in its own R(k). An Alcance answers "is v in R(j)" for 0 <= j
// <= hasta, exactly, for any graph and length.
//
// Where. Only the part of the graph that walks to t can use is looked at,
// and it is graded into classes mod a period p, so that v can only be in
// R(j) when j = c(v) mod p (vista.hpp, with the argument why that part is
// enough and why the classes hold).
//
// Which engine. The three engines compute the same sets; a query takes the
// first of these that accepts it, and each gives up within O(n + m) work:
//   1. AlcanceCadenas (alcance_cadenas.cpp), the nodes with a choice of
//      successor. A node with one successor is in R(j) exactly when that
//      successor is in R(j-1), so chains collapse to weighted arcs between
//      the few nodes with a choice, and for those a bitmap over j is filled
//      64 lengths at a time. Invariant: v is in R(j) exactly when its chain's
//      end fin(v) is in R(j - retraso(v)). Taken when the bitmaps cost at most
//      a few times n + m + hasta and fit the budget. It pays where the sets
//      would move round long cycles for the whole length (at 10^6 arcs,
//      medians of five runs: option 6 on `cadena`, 14 ms against 35 with the
//      moving set; option 7 on `anillos_coprimos` 27 against 104, on
//      `ciclos_por_centro` 24 against 290; see bench/README.md).
//   2. AlcanceCapas (alcance_capas.cpp), every set made whole from the one
//      before, while they grow by half at each step with almost no two arcs
//      into one node, until one equals the set p steps before it. Invariant:
//      set j is kept as a sorted list or a bitmap, and past the repeat R(j) =
//      R(j - p). It pays where the sets double into the whole graph: option
//      6 on `de_bruijn`, 8.1 ms against 14.1 at length 1000 and 8.0 against
//      15.6 at 32767.
//   3. AlcanceConjuntos (alcance_conjuntos.cpp), any graph: one slot per
//      node holding the last set of its class, moved by the changes D(j) =
//      R(j) xor R(j-p), a log of them kept in blocks with restart points,
//      and the period, once the slots repeat, kept as each node's phases. Its
//      parts and their invariants are declared in alcance_conjuntos.hpp,
//      alcance_marcha.hpp and alcance_registro.hpp; why the step, the log,
//      the restart points and the repeat give exactly R(j), and what they
//      cost, at the top of alcance_conjuntos.cpp. Where its sets slide
//      against the set p steps before (its first pass passes 8 times the
//      view and the length in work), it runs instead on a cover of the view
//      that compares each set with one a multiple of p further back (its
//      argument in vista.cpp, the choice in alcance.cpp): on a ring of 10^5
//      nodes with a chord of seven at every node, option 7 takes 0.06 s
//      where it took 34 s.
// A target alone in its component without a loop has R(0) = {t} and no other
// set, and takes no engine at all.
//
// Cost of a query, in n nodes and m arcs: the view's searches O(n + m); the
// chain bitmaps, when taken, O(n + m + hasta); the whole sets, taken or given
// up, O(n + m); the moving set O(n + m + V), V the volume of its changes
// (alcance_conjuntos.cpp says when V is linear and when not); every look-up
// O(1), a search in one node's list of phases, or below the sets' repeat a
// move of the set by the changes it passes. Memory: a few arrays of one entry
// per node and the budget, whatever the length. Whatever a query builds is
// freed with it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "graph/almacen_arcos.hpp"
#include "graph/vigia.hpp"
#include "paths/alcance_cadenas.hpp"
#include "paths/alcance_capas.hpp"
#include "paths/alcance_conjuntos.hpp"
#include "paths/ceros.hpp"
#include "paths/vista.hpp"

namespace senderos {

class Alcance {
 public:
  // automatico is the order above; the others take that engine alone (the
  // tests check each one against the reference).
  enum class Motor { automatico, conjuntos, cadenas, capas };
  struct Opciones {
    // With componente.de, only nodes v with (*componente.de)[v] ==
    // componente.comp count; with componente.nivel too, that component is
    // strongly connected and holds the target, and its levels, period and
    // size are given (Vista::Componente), so that nothing needs searching
    // again.
    Vista::Componente componente;
    // The start of the walks, when known: only the nodes between it and the
    // target are looked at, and no others are asked about.
    int inicio = AlmacenArcos::kNinguno;
    // Bytes beyond a few arrays of one entry per node; 0 for a fixed multiple
    // of the graph's size.
    std::size_t presupuesto = 0;
    Motor motor = Motor::automatico;
    // With the moving set alone: run it on the cover of this lag (made a
    // multiple of the view's period), as where it pays (the tests check it
    // on any graph).
    long long retardo = 0;
    // The caller's check, called every Ronda::kCada units of work; may
    // throw to stop.
    Vigia vigia;
  };

  Alcance(const AlmacenArcos& arcos, int destino, long long hasta, Opciones opciones);
  Alcance(const AlmacenArcos& arcos, int destino, long long hasta)
      : Alcance(arcos, destino, hasta, Opciones{}) {}
  // The engines keep a reference to the hook.
  Alcance(const Alcance&) = delete;
  Alcance& operator=(const Alcance&) = delete;
  // For 0 <= j <= hasta; false below 0.
  bool contiene(long long j, int v) {
    const int l = vista_.local(v);
    if (l < 0) return false;
    if (cadenas_) return cadenas_->contiene(j, l);
    if (capas_) return capas_->contiene(j, l);
    if (conjuntos_) {
      if (cubierta_) [[unlikely]]
        return en_cubierta(j, l);
      return conjuntos_->contiene(j, l);
    }
    return j == 0 && l == vista_.destino();
  }
  // The position of the first of sal[desde ..] that is in R(j), or
  // sal.size(); sal are the successors of x in store order.
  std::uint32_t siguiente(int x, std::span<const int> sal, std::uint32_t desde, long long j);
  // No walk can start at the given start: it does not reach the target.
  bool vacia() const { return vista_.vacia(); }
  // The check for what the caller does next over these sets (the walk
  // search), which counts on this hook: how far it is starts again.
  void vigilar(Vigia vigia) {
    vigia_ = std::move(vigia);
    ronda_.avance(0, 0);
  }
  Ronda& ronda() { return ronda_; }

  static std::size_t presupuesto_por_defecto(const AlmacenArcos& arcos);

 private:
  bool en_cubierta(long long j, int l);
  std::unique_ptr<AlcanceConjuntos> conjuntos(int t, long long hasta, std::size_t presupuesto,
                                              const Opciones& o);
  std::uint32_t primero_fijo(int x, std::span<const int> sal);

  Vigia vigia_;
  Ronda ronda_{vigia_};
  Vista vista_;
  int n_;
  // At most one engine, or none (see above).
  std::unique_ptr<AlcanceCadenas> cadenas_;
  std::unique_ptr<AlcanceCapas> capas_;
  std::unique_ptr<AlcanceConjuntos> conjuntos_;
  // The moving set may run on a cover of the view (vista.hpp).
  std::unique_ptr<Vista> cubierta_;
  // Where R(j) holds every node of its class in a fixed set (fijo): per node
  // of the store, the position + 1 of its first successor in that set, or
  // its number of successors + 1 when none is; 0 while not yet found.
  Ceros primero_;
};

}  // namespace senderos
