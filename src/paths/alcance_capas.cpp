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
// it (q the view's period) ends the computation: R(k) = R(k - q) gives
// R(k + i) = R(k - q + i) for every i >= 0, since each set is made from the
// one before alone. Each set is kept whole, as a list in node order or, from
// n/32 nodes on, a bitmap, so that a look-up is a binary search or a bit. No
// counts per node and no changes: where the sets double at each step this
// reads the arcs into each set once, a few passes less than the moving set.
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

namespace {

constexpr auto kSinTope = std::numeric_limits<std::size_t>::max();

}  // namespace

// The steps of intentar(), over one query's view.
class AlcanceCapas::Constructor {
 public:
  Constructor(const Vista& vista, int destino, long long hasta, std::size_t presupuesto, bool forzar,
              Ronda& vigia)
      : vista_(vista),
        dentro_(vista.filtro()),
        vigia_(vigia),
        n_(static_cast<std::size_t>(vista.num_nodos())),
        palabras_((n_ + 63) / 64),
        forzar_(forzar),
        marca_(palabras_),
        r_(new AlcanceCapas) {
    r_->hasta_ = std::max(0LL, hasta);
    r_->q_ = std::max(1LL, vista.periodo());
    r_->palabras_ = palabras_;
    r_->inicio_ = {0};
    if (!forzar) {
      topes_.capas = 64 + 4 * static_cast<std::size_t>(std::sqrt(static_cast<double>(vista.miembros())));
      topes_.trabajo = 4 * (vista.num_arcos() + n_) + 64;
      topes_.bytes = std::min(4 * n_ + 65536, presupuesto / 2);
      topes_.paso = 8 * n_ + 64;
    }
    marcar(destino);
    nuevo_.push_back(destino);
    guardar(1);
  }

  std::unique_ptr<AlcanceCapas> construir() {
    for (std::size_t j = 0; static_cast<long long>(j) < r_->hasta_; ++j) {
      vigia_.avance(j, static_cast<std::uint64_t>(r_->hasta_));
      if (j + 1 >= topes_.capas) return nullptr;
      const Paso p = siguiente(j);
      if (p.cuantos == kSinTope) return nullptr;
      trabajo_ += p.trabajo;
      if (trabajo_ > topes_.trabajo) return nullptr;
      if (p.cuantos == 0) break;  // empty, and so every set after it
      // Only while the sets grow by half at least at each step, and the arcs
      // read lead to distinct nodes, 63 in 64 at least (checked after the
      // set is compared with the one q before it, which ends this first).
      const bool crece = 2 * p.cuantos >= 3 * tamano_[j] && 64 * p.cuantos >= 63 * p.leidos;
      guardar(p.cuantos);
      if (bytes() > topes_.bytes) return nullptr;
      const std::size_t k = j + 1, q = static_cast<std::size_t>(r_->q_);
      const bool repite = k >= q && igual(k, k - q);
      if (repite) {
        cerrar_periodo(k);
        break;
      }
      if (!crece && !forzar_) return nullptr;
    }
    r_->ultima_ = static_cast<long long>(r_->mapa_.size()) - 1;
    if (r_->periodica_) unir_el_periodo();
    return std::move(r_);
  }

 private:
  // Bounds of the attempt; none when forced.
  struct Topes {
    std::size_t capas = kSinTope, trabajo = kSinTope, bytes = kSinTope, paso = kSinTope;
  };
  // One step: the nodes of the new set (kSinTope when given up), the arcs read
  // from nodes of the view, and the work.
  struct Paso {
    std::size_t cuantos = 0, leidos = 0, trabajo = 0;
  };

  void marcar(int u) {
    const auto iu = static_cast<std::size_t>(u);
    marca_[iu / 64] |= std::uint64_t{1} << (iu % 64);
  }
  std::size_t bytes() const {
    return (r_->lista_.size() + 2 * r_->bits_.size() + 2 * r_->inicio_.size()) * 4;
  }

  // R(j + 1) in marca_, and listed in nuevo_ while it is small. Its lambdas
  // are inlined, so that its counters stay in registers around nuevo_'s
  // stores.
  Paso siguiente(std::size_t j) {
    nuevo_.clear();
    Paso p;
    const auto poner = [&](int u) __attribute__((always_inline)) {
      const auto iu = static_cast<std::size_t>(u);
      std::uint64_t& w = marca_[iu / 64];
      const std::uint64_t b = std::uint64_t{1} << (iu % 64);
      if (w & b) return;
      w |= b;
      if (++p.cuantos * 32 <= n_) nuevo_.push_back(u);
    };
    const auto entrar = [&](int v) __attribute__((always_inline)) {
      const auto pred = vista_.predecesores_de(v);
      p.trabajo += pred.size() + 1;
      for (int u : pred) {
        if (!dentro_(u)) continue;
        ++p.leidos;
        poner(u);
      }
    };
    const std::vector<int>& mapa = r_->mapa_;
    if (!dentro_.tabla && !dentro_.bits && tamano_[j] == n_) {
      // R(j) is the whole view: R(j + 1) is every node with an arc, which
      // the successor counts tell without reading the arcs.
      for (std::size_t u = 0; u < n_; ++u)
        if (!vista_.sucesores_de(static_cast<int>(u)).empty()) poner(static_cast<int>(u));
      p.leidos = p.cuantos;
      p.trabajo = n_;
    } else if (mapa[j] >= 0) {
      const std::uint64_t* b = r_->bits_.data() + static_cast<std::size_t>(mapa[j]) * palabras_;
      for (std::size_t w = 0; w < palabras_; ++w) {
        for (std::uint64_t x = b[w]; x; x &= x - 1)
          entrar(static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(x))));
        // Many arcs into few nodes: the next set can hardly grow, and
        // reading them would be lost when it does not.
        if (p.trabajo > topes_.paso) return Paso{kSinTope};
      }
      p.trabajo += palabras_;
    } else {
      for (std::size_t i = r_->inicio_[j]; i < r_->inicio_[j + 1]; ++i) {
        entrar(r_->lista_[i]);
        if (p.trabajo > topes_.paso) return Paso{kSinTope};
      }
    }
    vigia_.pasos(p.trabajo);
    return p;
  }

  // The set in marca_ (and in nuevo_ when small) kept, marca_ emptied.
  void guardar(std::size_t cuantos) {
    tamano_.push_back(cuantos);
    if (cuantos * 32 <= n_) {
      std::sort(nuevo_.begin(), nuevo_.end());
      r_->lista_.insert(r_->lista_.end(), nuevo_.begin(), nuevo_.end());
      r_->mapa_.push_back(-1);
      for (int u : nuevo_) marca_[static_cast<std::size_t>(u) / 64] = 0;
    } else {
      r_->mapa_.push_back(static_cast<int>(r_->bits_.size() / palabras_));
      r_->bits_.insert(r_->bits_.end(), marca_.data(), marca_.data() + palabras_);
      std::fill(marca_.data(), marca_.data() + palabras_, 0);
    }
    r_->inicio_.push_back(r_->lista_.size());
  }

  bool igual(std::size_t a, std::size_t b) const {
    if (tamano_[a] != tamano_[b]) return false;
    const AlcanceCapas& r = *r_;
    if (r.mapa_[a] >= 0)
      return std::memcmp(r.bits_.data() + static_cast<std::size_t>(r.mapa_[a]) * palabras_,
                         r.bits_.data() + static_cast<std::size_t>(r.mapa_[b]) * palabras_,
                         palabras_ * sizeof(std::uint64_t)) == 0;
    return std::equal(r.lista_.begin() + static_cast<std::ptrdiff_t>(r.inicio_[a]),
                      r.lista_.begin() + static_cast<std::ptrdiff_t>(r.inicio_[a + 1]),
                      r.lista_.begin() + static_cast<std::ptrdiff_t>(r.inicio_[b]));
  }

  // R(k) = R(k - q): R(k) is not kept, the sets repeat from k - q.
  void cerrar_periodo(std::size_t k) {
    AlcanceCapas& r = *r_;
    r.periodica_ = true;
    r.ancla_ = static_cast<long long>(k) - r.q_;
    if (r.mapa_.back() >= 0) r.bits_.resize(r.bits_.size() - palabras_);
    r.mapa_.pop_back();
    r.inicio_.pop_back();
    r.lista_.resize(r.inicio_.back());
  }

  void unir_el_periodo() {
    AlcanceCapas& r = *r_;
    r.base_.assign(palabras_, 0);
    for (long long c = r.ancla_; c <= r.ultima_; ++c) {
      const auto ic = static_cast<std::size_t>(c);
      if (r.mapa_[ic] >= 0) {
        const std::uint64_t* b = r.bits_.data() + static_cast<std::size_t>(r.mapa_[ic]) * palabras_;
        for (std::size_t w = 0; w < palabras_; ++w) r.base_[w] |= b[w];
      } else {
        for (std::size_t i = r.inicio_[ic]; i < r.inicio_[ic + 1]; ++i) {
          const auto iu = static_cast<std::size_t>(r.lista_[i]);
          r.base_[iu / 64] |= std::uint64_t{1} << (iu % 64);
        }
      }
    }
    vigia_.pasos(palabras_ * static_cast<std::size_t>(r.q_));
  }

  const Vista& vista_;
  Filtro dentro_;
  Ronda& vigia_;
  std::size_t n_, palabras_;
  bool forzar_;
  Topes topes_;
  // Mapped apart: an attempt given up after a few small sets, as on the
  // many candidates option 7 may try, pays only the pages it marked.
  const TablaCeros<std::uint64_t> marca_;
  std::vector<int> nuevo_;
  std::vector<std::size_t> tamano_;
  std::size_t trabajo_ = 0;
  std::unique_ptr<AlcanceCapas> r_;
};

std::unique_ptr<AlcanceCapas> AlcanceCapas::intentar(const Vista& vista, int destino, long long hasta,
                                                     std::size_t presupuesto, bool forzar, Ronda& vigia) {
  return Constructor(vista, destino, hasta, presupuesto, forzar, vigia).construir();
}

bool AlcanceCapas::en_capa(std::size_t j, int v) const {
  const auto iv = static_cast<std::size_t>(v);
  if (mapa_[j] >= 0)
    return (bits_[static_cast<std::size_t>(mapa_[j]) * palabras_ + iv / 64] >> (iv % 64)) & 1U;
  return std::binary_search(lista_.begin() + static_cast<std::ptrdiff_t>(inicio_[j]),
                            lista_.begin() + static_cast<std::ptrdiff_t>(inicio_[j + 1]), v);
}

}  // namespace senderos
