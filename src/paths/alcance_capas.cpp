#include "paths/alcance_capas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "paths/ceros.hpp"

namespace senderos {

// R(j+1) is the set of nodes with an arc into R(j); made from R(j) alone it
// costs the arcs into R(j). Where the sets become whole classes of the
// view's period within a few steps and stay so (walks that mix fast: de
// Bruijn graphs, random graphs, tori, whose sets are whole classes after
// about their diameter), the arcs into all the sets until then are a small
// multiple of the graph, and the first set equal to the one q steps before
// it (q the view's period) ends the computation: from there on they repeat
// with q. Each set is kept whole, as a list in node order or, from n/32
// nodes on, a bitmap, so that a look-up is a binary search or a bit. No
// counts per node and no changes: where the sets double at each step this
// reads the arcs into each set once, a few passes less than the sets engine.
//
// It is only taken while, until a set repeats, each set is half as large
// again as the one before and 63 in 64 of the arcs read lead to distinct
// nodes: sets that grow slowly, or that begin to fill the view without
// repeating (arcs into nodes already in), cost the moving set only their
// changes. On a de Bruijn graph no two arcs read lead to the same node
// until the sets are whole; on a random graph the second test gives up
// once the sets hold a few percent of the view. Also while a step reads at
// most 8 arcs per node of the view (more, and the set they lead to could
// hardly grow), and within bounds that keep it O(n + m): at most
// 64 + 4 sqrt(n) sets, four times the view's arcs and nodes in arcs read,
// its sets within 4 bytes a node and half the budget. Past any of these it
// is given up, having cost at most that, and the caller takes the moving
// set, whose bound holds for any graph.
std::unique_ptr<AlcanceCapas> AlcanceCapas::intentar(const Vista& arcos, int destino, long long hasta,
                                                     std::size_t presupuesto, bool forzar, Ronda& vigia) {
  const auto n = static_cast<std::size_t>(arcos.num_nodos());
  const Filtro dentro = arcos.filtro();
  std::unique_ptr<AlcanceCapas> r(new AlcanceCapas);
  r->hasta_ = std::max(0LL, hasta);
  r->q_ = std::max(1LL, arcos.periodo());
  r->palabras_ = (n + 63) / 64;
  const std::size_t palabras = r->palabras_;
  constexpr auto kSin = std::numeric_limits<std::size_t>::max();
  const std::size_t tope_capas =
      forzar ? kSin : 64 + 4 * static_cast<std::size_t>(std::sqrt(static_cast<double>(arcos.miembros())));
  const std::size_t tope_trabajo = forzar ? kSin : 4 * (arcos.num_arcos() + n) + 64;
  const std::size_t tope_bytes = forzar ? kSin : std::min(4 * n + 65536, presupuesto / 2);

  std::vector<std::size_t> tamano;
  r->inicio_ = {0};
  // Mapped apart: an attempt given up after a few small sets, as on the
  // many candidates option 7 may try, pays only the pages it marked.
  const TablaCeros<std::uint64_t> marca(palabras);
  std::vector<int> nuevo;
  std::size_t trabajo = 0;
  // The set in marca (and in nuevo when small) kept, by the same rule for
  // every set, so that two equal sets are kept the same way.
  auto guardar = [&](std::size_t cuantos) {
    tamano.push_back(cuantos);
    if (cuantos * 32 <= n) {
      std::sort(nuevo.begin(), nuevo.end());
      r->lista_.insert(r->lista_.end(), nuevo.begin(), nuevo.end());
      r->mapa_.push_back(-1);
      for (int u : nuevo) marca[static_cast<std::size_t>(u) / 64] = 0;
    } else {
      r->mapa_.push_back(static_cast<int>(r->bits_.size() / palabras));
      r->bits_.insert(r->bits_.end(), marca.data(), marca.data() + palabras);
      std::fill(marca.data(), marca.data() + palabras, 0);
    }
    r->inicio_.push_back(r->lista_.size());
  };
  marca[static_cast<std::size_t>(destino) / 64] |= std::uint64_t{1}
                                                   << (static_cast<std::size_t>(destino) % 64);
  nuevo.push_back(destino);
  guardar(1);
  auto igual = [&](std::size_t a, std::size_t b) {
    if (tamano[a] != tamano[b]) return false;
    if (r->mapa_[a] >= 0)
      return std::memcmp(r->bits_.data() + static_cast<std::size_t>(r->mapa_[a]) * palabras,
                         r->bits_.data() + static_cast<std::size_t>(r->mapa_[b]) * palabras,
                         palabras * sizeof(std::uint64_t)) == 0;
    return std::equal(r->lista_.begin() + static_cast<std::ptrdiff_t>(r->inicio_[a]),
                      r->lista_.begin() + static_cast<std::ptrdiff_t>(r->inicio_[a + 1]),
                      r->lista_.begin() + static_cast<std::ptrdiff_t>(r->inicio_[b]));
  };

  // Many arcs into few nodes: the next set can hardly grow, and reading
  // them would be lost when it does not; a step is given up past this.
  const std::size_t tope_paso = forzar ? kSin : 8 * n + 64;
  std::size_t j = 0;
  for (; static_cast<long long>(j) < r->hasta_; ++j) {
    if (j + 1 >= tope_capas) return nullptr;
    // R(j + 1) in marca, and listed while it is small. The step counts its
    // own work (paso, added to trabajo after it) and its lambdas are
    // inlined, so that its counters stay in registers around nuevo's stores.
    nuevo.clear();
    std::size_t cuantos = 0;
    std::size_t leidos = 0;  // arcs read from nodes of the view
    std::size_t paso = 0;
    const auto marcar = [&](int u) __attribute__((always_inline)) {
      const auto iu = static_cast<std::size_t>(u);
      std::uint64_t& w = marca[iu / 64];
      const std::uint64_t b = std::uint64_t{1} << (iu % 64);
      if (w & b) return;
      w |= b;
      if (++cuantos * 32 <= n) nuevo.push_back(u);
    };
    const auto entrar = [&](int v) __attribute__((always_inline)) {
      const auto pred = arcos.predecesores_de(v);
      paso += pred.size() + 1;
      for (int u : pred) {
        if (!dentro(u)) continue;
        ++leidos;
        marcar(u);
      }
    };
    if (!dentro.tabla && !dentro.bits && tamano[j] == n) {
      // R(j) is the whole view: R(j + 1) is every node with an arc, which
      // the successor counts tell without reading the arcs.
      for (std::size_t u = 0; u < n; ++u)
        if (!arcos.sucesores_de(static_cast<int>(u)).empty()) marcar(static_cast<int>(u));
      leidos = cuantos;
      paso = n;
    } else if (r->mapa_[j] >= 0) {
      const std::uint64_t* b = r->bits_.data() + static_cast<std::size_t>(r->mapa_[j]) * palabras;
      for (std::size_t w = 0; w < palabras; ++w) {
        for (std::uint64_t x = b[w]; x; x &= x - 1)
          entrar(static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(x))));
        if (paso > tope_paso) return nullptr;
      }
      paso += palabras;
    } else {
      for (std::size_t i = r->inicio_[j]; i < r->inicio_[j + 1]; ++i) {
        entrar(r->lista_[i]);
        if (paso > tope_paso) return nullptr;
      }
    }
    vigia.pasos(paso);
    trabajo += paso;
    if (trabajo > tope_trabajo) return nullptr;
    if (cuantos == 0) break;  // empty, and so every set after it
    // Only while the sets grow by half at least at each step, and the arcs
    // read lead to distinct nodes, 63 in 64 at least: sets that grow
    // slowly, or that begin to fill the view without repeating (arcs into
    // nodes already in), are cheaper as their changes (checked after the
    // set is compared with the one q before it, which ends this first).
    const bool crece = 2 * cuantos >= 3 * tamano[j] && 64 * cuantos >= 63 * leidos;

    guardar(cuantos);
    if ((r->lista_.size() + 2 * r->bits_.size() + 2 * r->inicio_.size()) * 4 > tope_bytes) return nullptr;

    const std::size_t k = j + 1;
    const bool repite = k >= static_cast<std::size_t>(r->q_) && igual(k, k - static_cast<std::size_t>(r->q_));
    if (!repite && !crece && !forzar) return nullptr;
    if (repite) {
      // Kept once: R(k) is R(k - q).
      r->periodica_ = true;
      r->ancla_ = static_cast<long long>(k) - r->q_;
      if (r->mapa_.back() >= 0) r->bits_.resize(r->bits_.size() - palabras);
      r->mapa_.pop_back();
      r->inicio_.pop_back();
      r->lista_.resize(r->inicio_.back());
      break;
    }
  }
  r->ultima_ = static_cast<long long>(r->mapa_.size()) - 1;
  if (r->periodica_) {
    r->base_.assign(palabras, 0);
    for (long long c = r->ancla_; c <= r->ultima_; ++c) {
      const auto ic = static_cast<std::size_t>(c);
      if (r->mapa_[ic] >= 0) {
        const std::uint64_t* b = r->bits_.data() + static_cast<std::size_t>(r->mapa_[ic]) * palabras;
        for (std::size_t w = 0; w < palabras; ++w) r->base_[w] |= b[w];
      } else {
        for (std::size_t i = r->inicio_[ic]; i < r->inicio_[ic + 1]; ++i) {
          const auto iu = static_cast<std::size_t>(r->lista_[i]);
          r->base_[iu / 64] |= std::uint64_t{1} << (iu % 64);
        }
      }
    }
    vigia.pasos(palabras * static_cast<std::size_t>(r->q_));
  }
  return r;
}

bool AlcanceCapas::en_capa(std::size_t j, int v) const {
  const auto iv = static_cast<std::size_t>(v);
  if (mapa_[j] >= 0)
    return (bits_[static_cast<std::size_t>(mapa_[j]) * palabras_ + iv / 64] >> (iv % 64)) & 1U;
  return std::binary_search(lista_.begin() + static_cast<std::ptrdiff_t>(inicio_[j]),
                            lista_.begin() + static_cast<std::ptrdiff_t>(inicio_[j + 1]), v);
}

}  // namespace senderos
