// The yes/no queries and a whole-graph breadth-first search with the Boost
// Graph Library, on any of its directed graph types.
#pragma once

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/depth_first_search.hpp>
#include <boost/graph/strong_components.hpp>
#include <span>
#include <vector>

namespace senderos::banco {

using GrafoLista = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;
using GrafoCsr = boost::compressed_sparse_row_graph<boost::directedS>;

struct Hallado {};
struct ParaEnDestino : boost::default_bfs_visitor {
  std::size_t destino;
  template <class V, class G>
  void discover_vertex(V v, const G&) const {
    if (static_cast<std::size_t>(v) == destino) throw Hallado{};
  }
};
struct ParaEnRetroceso : boost::default_dfs_visitor {
  template <class E, class G>
  void back_edge(E, const G&) const {
    throw Hallado{};
  }
};

// Options 3 and 4's first path: a direct arc, else depth first from s, arcs
// in store order, to the first node entered (below s) that has an arc into
// t, as our search defines it; the path is then the search's stack. Gives
// the number of nodes of the path written, 0 when there is none. t's
// predecessors come from outside: directedS graphs keep no in-arcs.
struct HastaAntesDelFin : boost::default_dfs_visitor {
  const std::vector<char>* meta;
  std::vector<std::size_t>* pila;
  std::size_t raiz;
  template <class V, class G>
  void discover_vertex(V v, const G&) const {
    pila->push_back(static_cast<std::size_t>(v));
    if (static_cast<std::size_t>(v) != raiz && (*meta)[static_cast<std::size_t>(v)]) throw Hallado{};
  }
  template <class V, class G>
  void finish_vertex(V, const G&) const {
    pila->pop_back();
  }
};

template <class G>
std::size_t primer_camino_bgl(const G& g, std::size_t s, std::size_t t,
                              std::span<const std::size_t> antes_del_fin) {
  for (auto [e, fin] = boost::out_edges(s, g); e != fin; ++e)
    if (static_cast<std::size_t>(boost::target(*e, g)) == t) return 2;
  if (antes_del_fin.empty()) return 0;
  std::vector<char> meta(boost::num_vertices(g), 0);
  for (std::size_t x : antes_del_fin) meta[x] = 1;
  std::vector<boost::default_color_type> color(boost::num_vertices(g), boost::white_color);
  auto mapa = boost::make_iterator_property_map(color.begin(), boost::get(boost::vertex_index, g));
  std::vector<std::size_t> pila;
  HastaAntesDelFin vis;
  vis.meta = &meta;
  vis.pila = &pila;
  vis.raiz = s;
  try {
    boost::depth_first_visit(g, s, vis, mapa);
  } catch (Hallado) {
    return pila.size() + 1;
  }
  return 0;
}

// Reachability with at least one arc: from the successors of s.
template <class G>
bool camino_bgl(const G& g, std::size_t s, std::size_t t) {
  std::vector<boost::default_color_type> color(boost::num_vertices(g), boost::white_color);
  auto mapa = boost::make_iterator_property_map(color.begin(), boost::get(boost::vertex_index, g));
  ParaEnDestino vis;
  vis.destino = t;
  try {
    for (auto [e, fin] = boost::out_edges(s, g); e != fin; ++e) {
      auto z = boost::target(*e, g);
      if (static_cast<std::size_t>(z) == t) throw Hallado{};
      if (color[z] == boost::white_color)
        boost::breadth_first_visit(g, z, boost::visitor(vis).color_map(mapa));
    }
  } catch (Hallado) {
    return true;
  }
  return false;
}

template <class G>
bool ciclos_bgl(const G& g) {
  std::vector<boost::default_color_type> color(boost::num_vertices(g), boost::white_color);
  auto mapa = boost::make_iterator_property_map(color.begin(), boost::get(boost::vertex_index, g));
  try {
    boost::depth_first_search(g, boost::visitor(ParaEnRetroceso{}).color_map(mapa));
  } catch (Hallado) {
    return true;
  }
  return false;
}

template <class G>
bool semiconexo_bgl(const G& g) {
  std::vector<int> comp(boost::num_vertices(g));
  int k = boost::strong_components(
      g, boost::make_iterator_property_map(comp.begin(), boost::get(boost::vertex_index, g)));
  std::vector<char> enlazada(static_cast<std::size_t>(k), 0);
  for (auto [e, fin] = boost::edges(g); e != fin; ++e)
    if (comp[boost::source(*e, g)] == comp[boost::target(*e, g)] + 1)
      enlazada[static_cast<std::size_t>(comp[boost::source(*e, g)])] = 1;
  for (int i = 1; i < k; ++i)
    if (!enlazada[static_cast<std::size_t>(i)]) return false;
  return true;
}

// Every node and arc once: from s, then from each node not yet reached.
template <class G>
std::size_t bfs_bgl(const G& g, std::size_t s) {
  const std::size_t n = boost::num_vertices(g);
  std::vector<boost::default_color_type> color(n, boost::white_color);
  auto mapa = boost::make_iterator_property_map(color.begin(), boost::get(boost::vertex_index, g));
  std::size_t raices = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t r = i == 0 ? s : (i == s ? 0 : i);
    if (color[r] != boost::white_color) continue;
    ++raices;
    boost::breadth_first_visit(g, r, boost::color_map(mapa));
  }
  return raices;
}

}  // namespace senderos::banco
