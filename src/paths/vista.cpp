#include "paths/vista.hpp"

#include "graph/componentes.hpp"

namespace senderos {

namespace {

int modulo(long long x, long long p) { return static_cast<int>(((x % p) + p) % p); }

bool tiene(const std::vector<std::uint64_t>& b, int v) {
  return (b[static_cast<unsigned>(v) / 64] >> (static_cast<unsigned>(v) % 64)) & 1U;
}
void poner(std::vector<std::uint64_t>& b, int v) {
  b[static_cast<unsigned>(v) / 64] |= std::uint64_t{1} << (static_cast<unsigned>(v) % 64);
}

// Puts lista[desde ..], one layer of a breadth-first search, in node order
// when it is large: its arcs are then read in store order and the nodes they
// lead to come in runs, where in the order found (on a de Bruijn graph, the
// bits of the node numbers reversed) every look would miss the cache. Costs a
// pass over a bitmap of all nodes, so only for layers of n/64 nodes or more.
void ordenar_capa(std::vector<int>& lista, std::size_t desde, std::size_t n,
                  std::vector<std::uint64_t>& bits) {
  const std::size_t k = lista.size() - desde;
  if (k < 256 || k * 64 < n) return;
  if (bits.empty()) bits.assign((n + 63) / 64, 0);
  for (std::size_t i = desde; i < lista.size(); ++i) poner(bits, lista[i]);
  std::size_t j = desde;
  for (std::size_t w = 0; w < bits.size(); ++w) {
    for (std::uint64_t x = bits[w]; x; x &= x - 1)
      lista[j++] = static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(x)));
    bits[w] = 0;
  }
}

}  // namespace

// Marks in `en`, and lists, the nodes of `dentro` that reach the target;
// false, half done, as soon as they are more than `tope`.
bool Vista::marcar_atras(int destino, Filtro dentro, Bits& en, std::vector<int>& lista, std::size_t tope,
                         Ronda& vigia) {
  lista.push_back(destino);
  poner(en, destino);
  std::vector<std::uint64_t> orden;
  const auto n = static_cast<std::size_t>(arcos_.num_nodos());
  for (std::size_t i = 0, capa = 1; i < lista.size(); ++i) {
    if (lista.size() > tope) return false;
    if (i == capa) {
      ordenar_capa(lista, i, n, orden);
      capa = lista.size();
    }
    auto pred = arcos_.predecesores_de(lista[i]);
    for (int u : pred)
      if (!tiene(en, u) && dentro(u)) {
        lista.push_back(u);
        poner(en, u);
      }
    vigia.pasos(pred.size() + 1);
  }
  return lista.size() <= tope;
}

// Marks in `en`, and lists, the nodes of `dentro` (every node when it is
// empty) that `desde` reaches through them; with `nivel`, their breadth-first levels + 1, and the
// period of what it reaches when that is a strongly connected component.
void Vista::marcar_adelante(int desde, const Bits& dentro, Bits& en, std::vector<int>& lista, int* nivel,
                            Ronda& vigia) {
  lista.push_back(desde);
  poner(en, desde);
  if (nivel) nivel[desde] = 1;
  std::vector<std::uint64_t> orden;
  const auto n = static_cast<std::size_t>(arcos_.num_nodos());
  for (std::size_t i = 0, capa = 1; i < lista.size(); ++i) {
    if (i == capa) {
      ordenar_capa(lista, i, n, orden);
      capa = lista.size();
    }
    const int u = lista[i];
    auto sal = arcos_.sucesores_de(u);
    for (int z : sal) {
      if (!tiene(en, z)) {
        if (!dentro.empty() && !tiene(dentro, z)) continue;
        poner(en, z);
        lista.push_back(z);
        // Once the period is 1 the levels are not needed any more.
        if (nivel && periodo_ != 1) nivel[z] = nivel[u] + 1;
      } else if (nivel && periodo_ != 1) {
        sumar_al_periodo(periodo_, static_cast<long long>(nivel[u]) + 1 - nivel[z]);
      }
    }
    vigia.pasos(sal.size() + 1);
  }
}

// `nodos` become 0 .. k-1, with their arcs among themselves.
void Vista::copiar(std::vector<int> nodos, Ronda& vigia) {
  global_ = std::move(nodos);
  local_ = Ceros(static_cast<std::size_t>(arcos_.num_nodos()));
  std::size_t entran = 0, salen = 0;
  for (std::size_t i = 0; i < global_.size(); ++i) {
    local_[static_cast<std::size_t>(global_[i])] = static_cast<int>(i) + 1;
    entran += arcos_.predecesores_de(global_[i]).size();
    salen += arcos_.sucesores_de(global_[i]).size();
  }
  propia_ = true;
  filtro_ = {};
  sal_inicio_.reserve(global_.size() + 1);
  ent_inicio_.reserve(global_.size() + 1);
  sal_destino_.reserve(salen);
  ent_origen_.reserve(entran);
  sal_inicio_.push_back(0);
  ent_inicio_.push_back(0);
  for (int g : global_) {
    auto sal = arcos_.sucesores_de(g);
    for (int z : sal)
      if (const int l = local_[static_cast<std::size_t>(z)]) sal_destino_.push_back(l - 1);
    auto ent = arcos_.predecesores_de(g);
    for (int u : ent)
      if (const int l = local_[static_cast<std::size_t>(u)]) ent_origen_.push_back(l - 1);
    sal_inicio_.push_back(static_cast<std::uint32_t>(sal_destino_.size()));
    ent_inicio_.push_back(static_cast<std::uint32_t>(ent_origen_.size()));
    vigia.pasos(sal.size() + ent.size() + 1);
  }
}

Vista::Vista(const AlmacenArcos& arcos, int destino, int inicio, Filtro dentro, const Componente* componente,
             Ronda& vigia)
    : arcos_(arcos), destino_(destino), filtro_(dentro) {
  const auto n = static_cast<std::size_t>(arcos.num_nodos());
  const std::size_t palabras = (n + 63) / 64;
  const bool con_inicio = inicio != AlmacenArcos::kNinguno;

  if (componente && componente->nivel) {
    // Known: the whole component, graded by the caller's levels.
    periodo_ = componente->periodo;
    miembros_ = componente->tamano;
    const Filtro comp{componente->de, componente->comp};
    const auto& niv = *componente->nivel;
    const long long nt = niv[static_cast<std::size_t>(destino)];
    if (static_cast<std::size_t>(componente->tamano) > n / 2) {
      filtro_ = static_cast<std::size_t>(componente->tamano) == n ? Filtro{} : comp;
      if (periodo_ > 1) {
        clase_ = Ceros(n);
        for (std::size_t v = 0; v < n; ++v)
          if (comp(static_cast<int>(v))) clase_[v] = modulo(nt - niv[v], periodo_);
        vigia.pasos(n);
      }
      return;
    }
    std::vector<int> lista;
    Bits en(palabras, 0);
    marcar_atras(destino, comp, en, lista, n, vigia);
    copiar(std::move(lista), vigia);
    if (periodo_ > 1) {
      clase_ = Ceros(global_.size());
      for (std::size_t i = 0; i < global_.size(); ++i)
        clase_[i] = modulo(nt - niv[static_cast<std::size_t>(global_[i])], periodo_);
    }
    return;
  }

  Ceros nivel;  // level + 1 in a search forwards from the target
  Bits vista(palabras, 0);
  std::vector<int> nodos;
  Bits todos;  // the caller's filter as bits; empty for every node
  if (con_inicio) {
    // What the target reaches, graded as it is found.
    nivel = Ceros(n);
    periodo_ = 0;
    if (dentro.tabla) {
      todos.assign(palabras, ~std::uint64_t{0});
      for (std::size_t v = 0; v < n; ++v)
        if (!dentro(static_cast<int>(v))) todos[v / 64] &= ~(std::uint64_t{1} << (v % 64));
      vigia.pasos(n);
    }
    marcar_adelante(destino, todos, vista, nodos, nivel.data(), vigia);
  }
  if (!con_inicio || !tiene(vista, inicio)) {
    // The target does not reach the start, or there is none: the nodes that
    // reach the target, searched backwards.
    nivel = Ceros();
    periodo_ = 1;
    std::vector<int> lista;
    Bits atras(palabras, 0);
    if (con_inicio) {
      // Above the target. When they are most of the graph, the whole store
      // through the caller's filter: a node that does not reach the target
      // is never in any set, so the search need not finish.
      if (!marcar_atras(destino, dentro, atras, lista, n / 2, vigia)) {
        miembros_ = static_cast<int>(n);
        return;
      }
      if (!tiene(atras, inicio)) {
        vacia_ = true;
        copiar({}, vigia);
        return;
      }
      miembros_ = static_cast<int>(lista.size());
      copiar(std::move(lista), vigia);
      return;
    }
    marcar_atras(destino, dentro, atras, lista, n, vigia);
    std::fill(vista.begin(), vista.end(), 0);
    nodos.clear();
    {
      // Graded when they are the target's strongly connected component.
      nivel = Ceros(n);
      periodo_ = 0;
      marcar_adelante(destino, atras, vista, nodos, nivel.data(), vigia);
      if (nodos.size() != lista.size()) {
        nivel = Ceros();
        periodo_ = 1;
        nodos.swap(lista);
        vista.swap(atras);
      }
    }
  }
  todos = {};
  miembros_ = static_cast<int>(nodos.size());
  auto de_nivel = [&](int g) {
    return modulo(1 - static_cast<long long>(nivel[static_cast<std::size_t>(g)]), periodo_);
  };
  if (nodos.size() <= n / 2) {
    copiar(std::move(nodos), vigia);
    if (periodo_ > 1) {
      clase_ = Ceros(global_.size());
      for (std::size_t i = 0; i < global_.size(); ++i) clase_[i] = de_nivel(global_[i]);
    }
    return;
  }
  // Most of the graph: copying it would cost more than it saves.
  if (nodos.size() < n) {
    bits_ = std::move(vista);
    filtro_ = Filtro(bits_);
  } else {
    filtro_ = {};
  }
  if (periodo_ > 1) {
    for (int g : nodos) nivel[static_cast<std::size_t>(g)] = de_nivel(g);
    clase_ = std::move(nivel);
  }
}

}  // namespace senderos
