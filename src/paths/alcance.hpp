// R(j): the nodes from which a target is reached in exactly j arcs, for
// 0 <= j <= hasta, over the part of the graph the walks can use (vista).
// Three exact ways of computing it, chosen per query: bitmaps over j for the
// few nodes that have a choice (alcance_cadenas), every set made from the
// one before while they settle within a few steps (alcance_capas), or one
// set moved by its changes (alcance_conjuntos). Whatever a query builds is
// freed with it.
//
// Cost of a query, in n nodes and m arcs: the view's searches O(n + m); the
// chain bitmaps, when taken, O(n + m + hasta); the whole sets, taken or
// given up, O(n + m); the moving set O(n + m + V), V the
// volume of their changes (see alcance_conjuntos.cpp for when V is linear
// and when not); every look-up O(1), a search in one node's list of phases,
// or below the sets' repeat a move of the set by the changes it passes.
// Memory: a few arrays of one entry per node and the budget, whatever the
// length.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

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
    if (conjuntos_) return conjuntos_->contiene(j, l);
    return j == 0 && l == vista_.destino();
  }
  // The position of the first of sal[desde ..] that is in R(j), or
  // sal.size(); sal are the successors of x in store order.
  std::uint32_t siguiente(int x, std::span<const int> sal, std::uint32_t desde, long long j);
  // No walk can start at the given start: it does not reach the target.
  bool vacia() const { return vista_.vacia(); }

  // The hook's counter, for a caller's own work.
  Ronda& ronda() { return ronda_; }
  Motor motor() const { return cadenas_ ? Motor::cadenas : capas_ ? Motor::capas : Motor::conjuntos; }
  const AlcanceConjuntos* conjuntos() const { return conjuntos_.get(); }
  const Vista& vista() const { return vista_; }

  static std::size_t presupuesto_por_defecto(const AlmacenArcos& arcos);

 private:
  Vigia vigia_;
  Ronda ronda_{vigia_};
  Vista vista_;
  int n_;
  std::unique_ptr<AlcanceCadenas> cadenas_;
  std::unique_ptr<AlcanceCapas> capas_;
  std::unique_ptr<AlcanceConjuntos> conjuntos_;
  // Where R(j) holds every node of its class: the first successor of each
  // node inside the view, + 1, found once.
  Ceros primero_;
};

}  // namespace senderos
