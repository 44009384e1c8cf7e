// The part of the graph a reach computation needs, and its classes.
//
// The sets R(j) only hold nodes that reach the target, and a walk from s
// only passes through nodes that s reaches. When the target reaches s, the
// nodes the target reaches are enough: a walk from s stays among them, and
// the sets there are the sets of the whole graph (every node of a walk from
// v to the target is reached by v, so by the target). They are found by one
// breadth-first search forwards from the target, and they are graded: with p
// the gcd of level(u) + 1 - level(w) over their arcs u -> w
// (sumar_al_periodo in graph/componentes.hpp), every node v has a class c(v)
// = -level(v) mod p, with c(u) = c(w) + 1 mod p along every arc and
// c(target) = 0, so that v can only be in R(j) when j = c(v) mod p (a walk
// of j arcs from v to the target goes down one class per arc). On a
// strongly connected graph p is its period. When s lies above (the target
// does not reach it), the nodes are those that reach the target, found by a
// search backwards from it, without classes (p = 1). Without a start they
// are those that reach the target too, graded when they are the target's
// strongly connected component. A strongly connected component that the
// caller knows, with its levels, is taken as it is.
//
// When the nodes are few they get numbers 0 .. n-1 and a copy of their arcs
// among themselves, in store order, so that a query about a small corner of
// a large graph costs that corner; when they are many the store itself is
// used, through the filter.
//
// A cover of a view is a view of its own, r copies of each node, graded by
// a multiple of the view's period (see cubrir in vista.cpp): the moving set
// run on it compares each set with the one that many steps before.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graph/almacen_arcos.hpp"
#include "graph/vigia.hpp"
#include "paths/ceros.hpp"
#include "paths/filtro.hpp"

namespace senderos {

class Vista {
 public:
  // A strongly connected component the caller already knows, with the
  // levels of a breadth-first search inside it (from any of its nodes), its
  // period (0 for a single node without a loop) and its number of nodes.
  struct Componente {
    const std::vector<int>* de = nullptr;
    int comp = -1;
    const std::vector<int>* nivel = nullptr;
    long long periodo = 0;
    int tamano = 0;
  };

  // The nodes of `filtro` that walks to `destino` can use: with `inicio`,
  // enough for walks from it; without, every node that reaches the target;
  // with `componente`, exactly that component, which holds the target.
  Vista(const AlmacenArcos& arcos, int destino, int inicio, Filtro filtro, const Componente* componente,
        Ronda& vigia);
  // The cover of `base` by `retardo`, a multiple of base's period (of 1 when
  // it is 0). It has no successor lists: only the moving set runs on it.
  Vista(const Vista& base, long long retardo, Ronda& vigia);
  Vista(const Vista&) = delete;
  Vista& operator=(const Vista&) = delete;

  // On a cover: the number of base's node v for the set R(j), or -1 when v
  // cannot be in R(j).
  int en_cubierta(int v, long long j) const {
    if (j < 0) return -1;
    const long long k = j % periodo_;
    if (k % q_base_ != base_->clase(v)) return -1;
    return static_cast<int>(k / q_base_) * nb_ + v;
  }
  // The lag of a cover of this view that pays where its sets slide, or 0
  // (see vista.cpp).
  long long retardo_para_cubrir(Ronda& vigia) const;

  // The start does not reach the target: no walk at all.
  bool vacia() const { return vacia_; }
  int num_nodos() const { return propia_ ? static_cast<int>(ent_inicio_.size()) - 1 : arcos_.num_nodos(); }
  std::size_t num_arcos() const { return propia_ ? ent_origen_.size() : arcos_.num_arcos(); }
  // Never fewer than the nodes of the view: every node of the numbering
  // that passes filtro() at most (the nodes of the store when the view is
  // the whole store).
  int miembros() const { return miembros_; }
  std::span<const int> sucesores_de(int v) const {
    if (!propia_) return arcos_.sucesores_de(v);
    return {sal_destino_.data() + sal_inicio_[static_cast<std::size_t>(v)],
            sal_destino_.data() + sal_inicio_[static_cast<std::size_t>(v) + 1]};
  }
  std::span<const int> predecesores_de(int v) const {
    if (!propia_) return arcos_.predecesores_de(v);
    return {ent_origen_.data() + ent_inicio_[static_cast<std::size_t>(v)],
            ent_origen_.data() + ent_inicio_[static_cast<std::size_t>(v) + 1]};
  }
  // Asks the cache for v's predecessors, soon to be read.
  void anticipar(int v) const {
    if (propia_) {
      __builtin_prefetch(ent_inicio_.data() + v);
      __builtin_prefetch(ent_origen_.data() + ent_inicio_[static_cast<std::size_t>(v)]);
    } else {
      __builtin_prefetch(arcos_.predecesores_de(v).data());
    }
  }
  // The number of a node of the store here; -1 for one outside the view.
  int local(int global) const {
    if (propia_) return local_[static_cast<std::size_t>(global)] - 1;
    return filtro_(global) ? global : -1;
  }
  // The node of the store that local number v stands for.
  int global(int v) const { return propia_ ? global_[static_cast<std::size_t>(v)] : v; }
  int destino() const { return local(destino_); }
  // What the engines must still check: nothing with a copy of its own.
  Filtro filtro() const { return propia_ ? Filtro{} : filtro_; }

  // The classes: clase() mod periodo(); periodo() is 1 when every class is
  // 0, and 0 when the view is the target alone without a loop (R(0) is then
  // the only set that is not empty).
  long long periodo() const { return periodo_; }
  int clase(int v) const { return clase_ ? clase_[static_cast<std::size_t>(v)] : 0; }

 private:
  using Bits = std::vector<std::uint64_t>;
  // The nodes one search found: listed, as bits over the store, and with
  // their levels + 1 (an empty table when not graded).
  struct Hallados {
    std::vector<int> lista;
    Bits en;
    Ceros nivel;
  };

  void de_componente(const Componente& c, Ronda& vigia);
  bool desde_el_destino(int inicio, Filtro dentro, Ronda& vigia);
  void hacia_el_destino(int inicio, Filtro dentro, Ronda& vigia);
  void sin_inicio(Filtro dentro, Ronda& vigia);
  void tomar(Hallados h, Ronda& vigia);

  bool marcar_atras(Filtro dentro, Hallados& h, std::size_t tope, Ronda& vigia) const;
  void marcar_adelante(const Bits& dentro, Hallados& h, Ronda& vigia);
  void copiar(std::vector<int> nodos, Ronda& vigia);
  void cubrir(long long retardo, Ronda& vigia);

  const AlmacenArcos& arcos_;
  int destino_;
  Filtro filtro_;
  bool vacia_ = false, propia_ = false;
  long long periodo_ = 1;
  int miembros_ = 0;
  Bits bits_;    // the view's nodes, when the store is used through the filter
  Ceros local_;  // with a copy: local number + 1 per node of the store
  Ceros clase_;  // per node of the numbering; none when all are 0
  std::vector<int> global_;
  std::vector<std::uint32_t> sal_inicio_, ent_inicio_;
  std::vector<int> sal_destino_, ent_origen_;
  // With a cover: the view it covers, its period (1 for 0) and its nodes.
  const Vista* base_ = nullptr;
  long long q_base_ = 1;
  int nb_ = 0;
};

}  // namespace senderos
