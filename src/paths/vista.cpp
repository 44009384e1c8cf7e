#include "paths/vista.hpp"

#include <algorithm>
#include <numeric>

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

Vista::Vista(const AlmacenArcos& arcos, int destino, int inicio, Filtro dentro, const Componente* componente,
             Ronda& vigia)
    : arcos_(arcos), destino_(destino), filtro_(dentro) {
  if (componente && componente->nivel) {
    de_componente(*componente, vigia);
  } else if (inicio == AlmacenArcos::kNinguno) {
    sin_inicio(dentro, vigia);
  } else if (!desde_el_destino(inicio, dentro, vigia)) {
    hacia_el_destino(inicio, dentro, vigia);
  }
}

Vista::Vista(const Vista& base, long long retardo, Ronda& vigia)
    : arcos_(base.arcos_), destino_(base.destino_), base_(&base) {
  cubrir(retardo, vigia);
}

// The caller's component, whole, graded by the caller's levels.
void Vista::de_componente(const Componente& c, Ronda& vigia) {
  const auto n = static_cast<std::size_t>(arcos_.num_nodos());
  periodo_ = c.periodo;
  miembros_ = c.tamano;
  const Filtro comp{c.de, c.comp};
  const std::vector<int>& nivel = *c.nivel;
  const long long nt = nivel[static_cast<std::size_t>(destino_)];
  if (static_cast<std::size_t>(c.tamano) > n / 2) {
    filtro_ = static_cast<std::size_t>(c.tamano) == n ? Filtro{} : comp;
    if (periodo_ > 1) {
      clase_ = Ceros(n);
      for (std::size_t v = 0; v < n; ++v)
        if (comp(static_cast<int>(v))) clase_[v] = modulo(nt - nivel[v], periodo_);
      vigia.pasos(n);
    }
    return;
  }
  // Its nodes, found from the target (every one reaches it).
  Hallados h;
  h.en.assign((n + 63) / 64, 0);
  marcar_atras(comp, h, n, vigia);
  copiar(std::move(h.lista), vigia);
  if (periodo_ > 1) {
    clase_ = Ceros(global_.size());
    for (std::size_t i = 0; i < global_.size(); ++i)
      clase_[i] = modulo(nt - nivel[static_cast<std::size_t>(global_[i])], periodo_);
  }
}

// What the target reaches, graded as it is found; false, with nothing taken,
// when that does not include the start.
bool Vista::desde_el_destino(int inicio, Filtro dentro, Ronda& vigia) {
  const auto n = static_cast<std::size_t>(arcos_.num_nodos());
  Hallados h;
  h.en.assign((n + 63) / 64, 0);
  h.nivel = Ceros(n);
  Bits permitidos;  // the caller's filter as bits; empty for every node
  if (dentro.tabla || dentro.bits) {
    permitidos.assign((n + 63) / 64, ~std::uint64_t{0});
    for (std::size_t v = 0; v < n; ++v)
      if (!dentro(static_cast<int>(v))) permitidos[v / 64] &= ~(std::uint64_t{1} << (v % 64));
    vigia.pasos(n);
  }
  periodo_ = 0;
  marcar_adelante(permitidos, h, vigia);
  if (!tiene(h.en, inicio)) return false;
  Bits().swap(permitidos);
  tomar(std::move(h), vigia);
  return true;
}

// The start lies above the target: the nodes that reach the target,
// searched backwards, without classes. When they are most of the graph, the
// whole store through the caller's filter: a node that does not reach the
// target is never in any set, so the search need not finish.
void Vista::hacia_el_destino(int inicio, Filtro dentro, Ronda& vigia) {
  const auto n = static_cast<std::size_t>(arcos_.num_nodos());
  periodo_ = 1;
  Hallados h;
  h.en.assign((n + 63) / 64, 0);
  if (!marcar_atras(dentro, h, n / 2, vigia)) {
    miembros_ = static_cast<int>(n);
    return;
  }
  if (!tiene(h.en, inicio)) {
    vacia_ = true;
    copiar({}, vigia);
    return;
  }
  miembros_ = static_cast<int>(h.lista.size());
  copiar(std::move(h.lista), vigia);
}

// Every node that reaches the target; graded when they are the target's
// strongly connected component, that is, when the target reaches them all.
void Vista::sin_inicio(Filtro dentro, Ronda& vigia) {
  const auto n = static_cast<std::size_t>(arcos_.num_nodos());
  Hallados atras;
  atras.en.assign((n + 63) / 64, 0);
  marcar_atras(dentro, atras, n, vigia);
  Hallados adelante;
  adelante.en.assign((n + 63) / 64, 0);
  adelante.nivel = Ceros(n);
  periodo_ = 0;
  marcar_adelante(atras.en, adelante, vigia);
  if (adelante.lista.size() == atras.lista.size()) {
    tomar(std::move(adelante), vigia);
    return;
  }
  periodo_ = 1;
  adelante = {};
  tomar(std::move(atras), vigia);
}

// The nodes found become the view: a copy of their arcs when they are at
// most half the store, the store through a filter of their bits otherwise;
// with a period, their classes from their levels.
void Vista::tomar(Hallados h, Ronda& vigia) {
  const auto n = static_cast<std::size_t>(arcos_.num_nodos());
  miembros_ = static_cast<int>(h.lista.size());
  auto clase_de = [&](int g) {
    return modulo(1 - static_cast<long long>(h.nivel[static_cast<std::size_t>(g)]), periodo_);
  };
  if (h.lista.size() <= n / 2) {
    copiar(std::move(h.lista), vigia);
    if (periodo_ > 1) {
      clase_ = Ceros(global_.size());
      for (std::size_t i = 0; i < global_.size(); ++i) clase_[i] = clase_de(global_[i]);
    }
    return;
  }
  // Most of the graph: copying it would cost more than it saves.
  if (h.lista.size() < n) {
    bits_ = std::move(h.en);
    filtro_ = Filtro(bits_);
  } else {
    filtro_ = {};
  }
  if (periodo_ > 1) {
    // The table of levels becomes the table of classes, entry by entry: one
    // table of one int per node, touched only where there is a node.
    for (int g : h.lista) h.nivel[static_cast<std::size_t>(g)] = clase_de(g);
    clase_ = std::move(h.nivel);
  }
}

// Marks in h.en, and lists, the nodes of `dentro` that reach the target;
// false, half done, as soon as they are more than `tope`.
bool Vista::marcar_atras(Filtro dentro, Hallados& h, std::size_t tope, Ronda& vigia) const {
  std::vector<int>& lista = h.lista;
  lista.push_back(destino_);
  poner(h.en, destino_);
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
      if (!tiene(h.en, u) && dentro(u)) {
        lista.push_back(u);
        poner(h.en, u);
      }
    vigia.pasos(pred.size() + 1);
  }
  return lista.size() <= tope;
}

// Marks in h.en, and lists, the nodes of `dentro` (every node when it is
// empty) that the target reaches through them, with their breadth-first
// levels + 1 in h.nivel and the gcd of the grading in periodo_ (see
// vista.hpp).
void Vista::marcar_adelante(const Bits& dentro, Hallados& h, Ronda& vigia) {
  std::vector<int>& lista = h.lista;
  int* nivel = h.nivel.data();
  lista.push_back(destino_);
  poner(h.en, destino_);
  nivel[destino_] = 1;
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
      if (!tiene(h.en, z)) {
        if (!dentro.empty() && !tiene(dentro, z)) continue;
        poner(h.en, z);
        lista.push_back(z);
        // Once the period is 1 the levels are not needed any more.
        if (periodo_ != 1) nivel[z] = nivel[u] + 1;
      } else if (periodo_ != 1) {
        sumar_al_periodo(periodo_, static_cast<long long>(nivel[u]) + 1 - nivel[z]);
      }
    }
    vigia.pasos(sal.size() + 1);
  }
}

// A cover by Q = r q of a view graded mod q: its node (v, i), numbered i nb
// + v, stands for v in the sets R(j) with j = c(v) + q i mod Q, which is
// its class. An arc u -> w of the view gives the arc (u, i') -> (w, i), with
// i' = i, or i + 1 mod r when c(w) = q - 1 (c(u) is then 0): the class goes
// down by one mod Q along every arc, and the target (t, 0) is of class 0.
// So a walk of the view from v of j arcs to t is one walk of the cover from
// (v, i) to (t, 0), the one i of class j mod Q, and (v, i) is in the cover's
// R(j) exactly when v is in the view's R(j) and j = c(v) + q i mod Q. The
// moving set (alcance_conjuntos.cpp) keeps the r slots of v apart, and
// compares each set with the one Q steps before it.
void Vista::cubrir(long long retardo, Ronda& vigia) {
  const Vista& b = *base_;
  q_base_ = std::max(1LL, b.periodo_);
  periodo_ = retardo;
  const int r = static_cast<int>(retardo / q_base_);
  nb_ = b.num_nodos();
  const auto nb = static_cast<std::size_t>(nb_);
  const Filtro dentro = b.filtro();
  propia_ = true;
  miembros_ = r * b.miembros_;
  clase_ = Ceros(static_cast<std::size_t>(r) * nb);
  ent_inicio_.reserve(static_cast<std::size_t>(r) * nb + 1);
  ent_inicio_.push_back(0);
  for (int i = 0; i < r; ++i)
    for (std::size_t w = 0; w < nb; ++w) {
      const int c = b.clase(static_cast<int>(w));
      clase_[static_cast<std::size_t>(i) * nb + w] = c + static_cast<int>(q_base_) * i;
      const auto desde = static_cast<std::size_t>(c == q_base_ - 1 ? (i + 1) % r : i) * nb;
      if (dentro(static_cast<int>(w))) {
        auto ent = b.predecesores_de(static_cast<int>(w));
        for (int u : ent)
          if (dentro(u)) ent_origen_.push_back(static_cast<int>(desde) + u);
        vigia.pasos(ent.size() + 1);
      }
      ent_inicio_.push_back(static_cast<std::uint32_t>(ent_origen_.size()));
    }
}

// A lag that makes the sets settle where they slide. On a ring of n nodes
// with arcs v -> v+1 and v -> v+7, R(j) is the nodes at the distances j + 6b
// for 0 <= b <= j: some j nodes in steps of 6, of which the set two steps
// before (its period is 2) shares none until they wrap round the ring, so
// that every step changes twice the set; the set six steps before differs
// in a dozen nodes. Six is the slack level(w) + 1 - level(u) of the arcs u ->
// w that close a short cycle against a longer way, in a breadth-first search
// back from the target: seven arcs of one against one of seven. So the lag
// taken is the slack most arcs have, among those that are multiples of the
// period with 2 to kCopias copies; 0 when none is.
long long Vista::retardo_para_cubrir(Ronda& vigia) const {
  constexpr long long kCopias = 8;
  const long long q = std::max(1LL, periodo_);
  const auto n = static_cast<std::size_t>(num_nodos());
  const Filtro dentro = filtro();
  Ceros nivel(n);  // level + 1
  std::vector<int> cola{destino()};
  nivel[static_cast<std::size_t>(destino())] = 1;
  std::vector<std::size_t> arcos(static_cast<std::size_t>(kCopias) + 1, 0);
  for (std::size_t k = 0; k < cola.size(); ++k) {
    const int w = cola[k];
    auto ent = predecesores_de(w);
    for (int u : ent) {
      if (!dentro(u)) continue;
      int& nu = nivel[static_cast<std::size_t>(u)];
      if (nu == 0) {
        nu = nivel[static_cast<std::size_t>(w)] + 1;
        cola.push_back(u);
        continue;
      }
      const long long holgura = nivel[static_cast<std::size_t>(w)] + 1 - nu;
      if (holgura % q == 0 && holgura / q >= 2 && holgura / q <= kCopias)
        ++arcos[static_cast<std::size_t>(holgura / q)];
    }
    vigia.pasos(ent.size() + 1);
  }
  const auto mas = std::max_element(arcos.begin(), arcos.end());
  return *mas == 0 ? 0 : q * (mas - arcos.begin());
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

}  // namespace senderos
