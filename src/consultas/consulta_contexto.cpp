// The part of the graph a picture shows: the answer and, past a small
// graph, a few arcs around it.
#include <algorithm>
#include <map>

#include "consultas/consulta_dibujo.hpp"

namespace senderos {

namespace {

// How many arcs in each direction a node of the centre brings, for a
// centre of `nodos` nodes.
std::size_t por_nodo(std::size_t nodos) { return nodos <= 2 ? 3 : nodos <= 4 ? 2 : nodos <= 12 ? 1 : 0; }

// The copies of each arc in the picture: the first `n` stored copies of
// (desde, hasta), as the lists by both ends give them in store order.
class Copias {
 public:
  std::size_t dibujadas(int desde, int hasta) const {
    const auto p = n_.find({desde, hasta});
    return p == n_.end() ? 0 : p->second;
  }
  void una_mas(int desde, int hasta) { ++n_[{desde, hasta}]; }

 private:
  std::map<std::pair<int, int>, std::size_t> n_;
};

}  // namespace

Dibujo dibujo(const AlmacenArcos& arcos, std::span<const int> respuesta, std::span<const int> extremos,
              bool entre_ellos) {
  Dibujo d;
  const auto n = static_cast<std::size_t>(arcos.num_nodos());
  std::vector<char> dentro(n, 0);
  const auto poner = [&](int x) {
    if (dentro[static_cast<std::size_t>(x)]) return;
    dentro[static_cast<std::size_t>(x)] = 1;
    d.nodos.push_back(x);
  };
  // The answer's arcs with how many times it takes each, in its order.
  std::vector<std::pair<std::pair<int, int>, std::size_t>> suyos;
  {
    std::map<std::pair<int, int>, std::size_t> donde;
    for (std::size_t i = 1; i < respuesta.size(); ++i) {
      const std::pair<int, int> a{respuesta[i - 1], respuesta[i]};
      const auto [p, nuevo] = donde.try_emplace(a, suyos.size());
      if (nuevo) suyos.push_back({a, 0});
      ++suyos[p->second].second;
    }
  }
  for (int x : respuesta) poner(x);
  if (respuesta.size() >= 2) {
    const std::size_t distintos = d.nodos.size();
    const bool cierra = respuesta.front() == respuesta.back();
    if (distintos == respuesta.size() || (cierra && distintos + 1 == respuesta.size())) d.sencillo = d.nodos;
  }
  Copias copias;
  const auto tomar = [&](int desde, int hasta, bool suyo) {
    d.arcos.push_back({desde, hasta});
    d.de_la_respuesta.push_back(suyo);
    copias.una_mas(desde, hasta);
    poner(desde);
    poner(hasta);
  };
  // As many copies as the answer takes, of those stored.
  for (const auto& [a, veces] : suyos) {
    const auto sal = arcos.sucesores_de(a.first);
    const auto guardadas = static_cast<std::size_t>(std::count(sal.begin(), sal.end(), a.second));
    for (std::size_t k = 0; k < std::min(veces, guardadas); ++k) tomar(a.first, a.second, true);
  }
  if (arcos.num_arcos() <= kDibujoEntero) {
    // The rest of the graph, each arc's copies after the answer's.
    for (const AlmacenArcos::Arco& a : arcos.arcos()) {
      poner(a.desde);
      poner(a.hasta);
    }
    std::map<std::pair<int, int>, std::size_t> vistas;
    for (const AlmacenArcos::Arco& a : arcos.arcos())
      if (++vistas[{a.desde, a.hasta}] > copias.dibujadas(a.desde, a.hasta)) {
        d.arcos.push_back(a);
        d.de_la_respuesta.push_back(false);
      }
    for (int x : extremos) poner(x);
    return d;
  }
  d.parte = true;
  for (int x : extremos) poner(x);
  const std::vector<int> centro = d.nodos;
  std::vector<char> en_centro(n, 0);
  for (int x : centro) en_centro[static_cast<std::size_t>(x)] = 1;
  // Between the nodes of a set: into each, its first arc from another,
  // which shows how the set hangs together with an arc a node; out of each
  // that is still alone, its first arc to another.
  if (entre_ellos) {
    std::vector<char> unido(n, 0);
    const auto primero = [&](int v, bool salida) {
      std::map<int, std::size_t> vistas;
      for (int w : salida ? arcos.sucesores_de(v) : arcos.predecesores_de(v)) {
        const int desde = salida ? v : w, hasta = salida ? w : v;
        if (!en_centro[static_cast<std::size_t>(w)] || vistas[w]++ != copias.dibujadas(desde, hasta))
          continue;
        tomar(desde, hasta, false);
        unido[static_cast<std::size_t>(desde)] = unido[static_cast<std::size_t>(hasta)] = 1;
        return;
      }
    };
    for (int v : centro) primero(v, false);
    for (int v : centro)
      if (!unido[static_cast<std::size_t>(v)]) primero(v, true);
  }
  const std::size_t tope = por_nodo(centro.size());
  for (int v : centro) {
    for (const bool salida : {true, false}) {
      const std::span<const int> lista = salida ? arcos.sucesores_de(v) : arcos.predecesores_de(v);
      std::size_t puestos = 0;
      // Those to the centre, then to nodes drawn, then any.
      for (int paso = 0; paso < 3 && puestos < tope; ++paso) {
        std::map<int, std::size_t> vistas;  // copies of each arc met so far in the list
        for (int w : lista) {
          if (puestos == tope) break;
          // Whether w's arcs are of this group is w's alone, and stays so
          // through the list: a hub's thousands cost a look each, and only
          // the group's are counted.
          const bool vale = paso == 0   ? en_centro[static_cast<std::size_t>(w)] != 0
                            : paso == 1 ? dentro[static_cast<std::size_t>(w)] != 0
                                        : true;
          if (!vale) continue;
          const std::size_t copia = vistas[w]++;
          const int desde = salida ? v : w, hasta = salida ? w : v;
          // Only the next copy not yet drawn.
          if (copia != copias.dibujadas(desde, hasta)) continue;
          tomar(desde, hasta, false);
          ++puestos;
        }
      }
    }
  }
  // What each node of the centre leaves out.
  std::vector<std::size_t> entran(n, 0), salen(n, 0);
  for (const AlmacenArcos::Arco& a : d.arcos) {
    ++salen[static_cast<std::size_t>(a.desde)];
    ++entran[static_cast<std::size_t>(a.hasta)];
  }
  if (centro.size() > (entre_ellos ? kConjuntoConNotas : kCentroConNotas)) return d;
  for (int v : centro) {
    const auto i = static_cast<std::size_t>(v);
    const Dibujo::Resto r{v, arcos.predecesores_de(v).size() - entran[i],
                          arcos.sucesores_de(v).size() - salen[i]};
    if (r.entran > 0 || r.salen > 0) d.resto.push_back(r);
  }
  return d;
}

}  // namespace senderos
