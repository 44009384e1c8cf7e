// The arc store: the arcs of the graph in the order typed, repeats and loops
// kept. Names are numbered in order of first appearance (the from-name of a
// pair before its to-name), and once the graph has been read the arcs are
// indexed by both ends, so every enumeration costs what it hands out and
// still answers in typing order.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graph/hilos.hpp"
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

class Derrame;
class GrafoMapeado;

// The store holds its arrays in memory, or reads them in place from a saved
// graph mapped read-only (grafo_mapeado.hpp); the searches cannot tell.
class AlmacenArcos {
 public:
  struct Arco {
    int desde, hasta;
  };
  static constexpr int kNinguno = Nombres::kNinguno;

  // The saved graph `mapa` as the store, in place of its arcs.
  void usar_mapa(std::shared_ptr<const GrafoMapeado> mapa);
  bool mapeado() const { return mapa_ != nullptr; }
  const GrafoMapeado* mapa() const { return mapa_.get(); }
  // For a mapped store, throws GrafoDanado when the file changed under it;
  // nothing otherwise. The program calls it where the searches check.
  void vigilar() const;
  // For a search that finds the successors and predecessors of `nodo` not
  // those of one graph, where its end depends on them: of a mapped store,
  // whose file can hold indexes made to disagree with its sums made again,
  // throws GrafoDanado; a store built in memory never gets here.
  [[noreturn]] void no_cuadra(int nodo) const;
  // From now on the arcs go to `derrame`, a block at a time, instead of
  // staying in memory: the names alone stay, and indexar() only sends the
  // last block. So a graph larger than memory is saved.
  void derramar_en(Derrame* derrame) { derrame_ = derrame; }
  bool derramado() const { return derrame_ != nullptr; }

  void guardar_arco(const nodo& desde, const nodo& hasta);
  void guardar_arco_utf8(std::string_view desde, std::string_view hasta);
  // guardar_arco_utf8 of each pair (nombres[0], nombres[1]), (nombres[2],
  // nombres[3]), ...: the same store, faster on a large graph.
  void guardar_arcos_utf8(std::span<const std::string_view> nombres);
  void borrar_arcos();
  // For a loader that numbers the names itself (Nombres::anadir_nuevo): the
  // next name, known to be new; n more arcs, to be written through the
  // pointer before anything reads the store; and the name table, built once
  // all names are in. Within the limits, as guardar_arco*.
  void anadir_nombre_nuevo(std::string_view utf8) { nombres_.anadir_nuevo(utf8); }
  Arco* anadir_arcos(std::size_t n);
  void rehacer_tabla() { nombres_.rehacer_tabla(); }
  void anticipar(int id, bool texto) const { nombres_.anticipar(id, texto); }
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
    if (!derrame_) arcos_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(arcos, limites_.arcos)));
    nombres_.reservar(nombres, bytes, tabla);
  }
  std::size_t bytes_de_nombres() const;
  // Builds the index by both ends; called once the graph has been read,
  // before any search. Stopped by the check, it is still to be built. With
  // `hilos`, on them, the check called between its steps.
  void indexar(const Vigia& vigia = {}, Hilos* hilos = nullptr);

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
  int id_utf8(std::string_view n) const;
  std::string_view texto(int id) const {
    if (mapa_) [[unlikely]]
      return texto_mapeado(id);
    return nombres_.texto(id);
  }
  nodo nombre(int id) const;
  int num_nodos() const { return mapa_ ? nodos_mapa_ : nombres_.cantidad(); }
  std::size_t bytes_antes(int id) const;
  bool nombres_imprimibles() const;
  // With the arcs sent away (derramar_en), those sent count too.
  std::size_t num_arcos() const { return arcos_.size() + fuera_; }
  // Not while the arcs are sent away.
  std::span<const Arco> arcos() const;
  // The second nodes of the arcs that leave n, and the first nodes of the
  // arcs that enter n, in store order, repeats included.
  std::span<const int> sucesores_de(int n) const {
    assert(indexado_);
    if (mapa_) [[unlikely]]
      return lista_mapeada(true, n);
    return {sal_destino_.data() + sal_inicio_[static_cast<std::size_t>(n)],
            sal_destino_.data() + sal_inicio_[static_cast<std::size_t>(n) + 1]};
  }
  std::span<const int> predecesores_de(int n) const {
    assert(indexado_);
    if (mapa_) [[unlikely]]
      return lista_mapeada(false, n);
    return {ent_origen_.data() + ent_inicio_[static_cast<std::size_t>(n)],
            ent_origen_.data() + ent_inicio_[static_cast<std::size_t>(n) + 1]};
  }
  // The names' arrays as they are (of a mapped store, every block checked).
  Nombres::Partes partes_de_nombres() const;
  // Memory of the process the store holds (none of a mapped one).
  std::size_t bytes_usados() const;

 private:
  std::span<const int> lista_mapeada(bool salida, int n) const;
  std::string_view texto_mapeado(int id) const;
  void derramar();

  // Uninitialised as it grows: a loader that writes arcs in place
  // (anadir_arcos) touches their pages on its own threads.
  VectorGrande<Arco> arcos_;
  Nombres nombres_;
  bool indexado_ = true;
  // Arcs not in arcos_: sent to derrame_, or in the mapped file.
  std::size_t fuera_ = 0;
  Derrame* derrame_ = nullptr;
  std::shared_ptr<const GrafoMapeado> mapa_;
  int nodos_mapa_ = 0;
  Limites limites_;
  VectorGrande<std::uint32_t> sal_inicio_{0}, ent_inicio_{0};
  VectorGrande<int> sal_destino_, ent_origen_;
};

// Where a store's arcs go when they do not stay in memory. escribir() may
// throw ErrorDeLectura, which ends the load with its line.
class Derrame {
 public:
  virtual ~Derrame() = default;
  virtual void escribir(std::span<const AlmacenArcos::Arco> arcos) = 0;
};

}  // namespace senderos
