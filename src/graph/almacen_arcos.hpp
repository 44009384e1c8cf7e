// The arc store: the arcs of the graph in the order typed, repeats and loops
// kept. Names are numbered in order of first appearance (the from-name of a
// pair before its to-name), and once the graph has been read the arcs are
// indexed by both ends, so every enumeration costs what it hands out and
// still answers in typing order.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graph/nombres.hpp"
#include "graph/respuesta.hpp"
#include "graph/vigia.hpp"

namespace senderos {

// A node name: the exact text typed, compared character for character.
using nodo = std::u32string;

inline bool mismo_nodo(const nodo& a, const nodo& b) { return a == b; }

// One stored arc, from its first name to its second.
struct arco {
  nodo desde;
  nodo hasta;
  bool operator==(const arco&) const = default;
};

class AlmacenArcos {
 public:
  struct Arco {
    int desde, hasta;
  };
  static constexpr int kNinguno = Nombres::kNinguno;

  void guardar_arco(const nodo& desde, const nodo& hasta);
  void guardar_arco_utf8(std::string_view desde, std::string_view hasta);
  // guardar_arco_utf8 of each pair (nombres[0], nombres[1]), (nombres[2],
  // nombres[3]), ...: the same store, faster on a large graph.
  void guardar_arcos_utf8(std::span<const std::string_view> nombres);
  void borrar_arcos();
  // Lower limits than the format's (the tests' way to reach them); past a
  // limit, guardar_arco* throws GrafoDemasiadoGrande.
  void limitar(const Limites& l) {
    limites_ = l;
    nombres_.limitar(l);
  }
  // Room for about this many arcs, names and bytes of names, when the caller
  // knows; within the limits. With `tabla` false the name table is left to
  // grow as names come (it is written whole when made, the rest only where
  // used).
  void reservar(std::size_t arcos, std::size_t nombres, std::size_t bytes, bool tabla = true) {
    arcos_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(arcos, limites_.arcos)));
    nombres_.reservar(nombres, bytes, tabla);
  }
  std::size_t bytes_de_nombres() const { return nombres_.bytes_de_texto(); }
  // Builds the index by both ends; called once the graph has been read,
  // before any search. Stopped by the check, it is still to be built.
  void indexar(const Vigia& vigia = {});

  // The enumerations by name, oldest arc first, one answer per matching
  // stored arc. The names handed out are copies: they stay valid after the
  // store is cleared. The searches and options use the numbered forms below
  // (sucesores_de, predecesores_de, arcos) instead.
  void hay_arco(const nodo& desde, const nodo& hasta, const Respuesta<>& respuesta) const;
  void sucesores(const nodo& desde, const Respuesta<const nodo&>& respuesta) const;
  void predecesores(const nodo& hasta, const Respuesta<const nodo&>& respuesta) const;
  void cada_arco(const Respuesta<const arco&>& respuesta) const;

  // The same data by number.
  int id(const nodo& n) const;  // kNinguno when no arc has that name
  int id_utf8(std::string_view n) const { return nombres_.buscar(n); }
  std::string_view texto(int id) const { return nombres_.texto(id); }
  nodo nombre(int id) const;
  int num_nodos() const { return nombres_.cantidad(); }
  std::size_t bytes_antes(int id) const { return nombres_.bytes_antes(id); }
  bool nombres_imprimibles() const { return nombres_.imprimibles(); }
  std::size_t num_arcos() const { return arcos_.size(); }
  const std::vector<Arco>& arcos() const { return arcos_; }
  // The second nodes of the arcs that leave n, and the first nodes of the
  // arcs that enter n, in store order, repeats included.
  std::span<const int> sucesores_de(int n) const {
    assert(indexado_);
    return {sal_destino_.data() + sal_inicio_[static_cast<std::size_t>(n)],
            sal_destino_.data() + sal_inicio_[static_cast<std::size_t>(n) + 1]};
  }
  std::span<const int> predecesores_de(int n) const {
    assert(indexado_);
    return {ent_origen_.data() + ent_inicio_[static_cast<std::size_t>(n)],
            ent_origen_.data() + ent_inicio_[static_cast<std::size_t>(n) + 1]};
  }
  std::size_t bytes_usados() const;

 private:
  std::vector<Arco> arcos_;
  Nombres nombres_;
  bool indexado_ = true;
  Limites limites_;
  VectorGrande<std::uint32_t> sal_inicio_{0}, ent_inicio_{0};
  VectorGrande<int> sal_destino_, ent_origen_;
};

}  // namespace senderos
