#include "paths/alcance_cadenas.hpp"

#include <algorithm>

namespace senderos {

// A node with one distinct successor z (among the nodes looked at) is in
// R(j) exactly when z is in R(j-1): it has no choice. Following such nodes
// leads to a vertex, the target or a node with two or more distinct
// successors, after some number of arcs d, and then the node is in R(j)
// exactly when that vertex is in R(j-d) (by induction along the chain); a
// chain that closes on itself without a vertex never meets the target.
// Rings, long cycles through a hub and chains collapse to a handful of
// vertices joined by long weighted arcs: vertex x is in R(j) exactly when x
// is the target and j = 0, or some arc x -> y of weight w (one arc and the
// chain after it) has y in R(j - w).
//
// For each vertex the lengths with which it reaches the target form a bitmap
// over 0..hasta, filled 64 lengths at a time, in order: an arc of weight w >=
// 64 reads a word already finished, so it costs one shift and one or per
// word; arcs shorter than that are followed one length at a time, so that
// the bits of this word they read are already set. The cost is about (long
// arcs + vertices) * hasta / 64 + short arcs * hasta, the memory vertices *
// hasta bits, and the bitmaps are only built when that cost is at most 8 (n
// + m + hasta) and the memory fits the budget: so this engine, when taken,
// costs O(n + m + hasta) on any graph, and a look-up O(1). Where the sets
// themselves change little at each step this loses to the moving set by a
// constant (1.6 to 1.85 times at lengths 1000 and 32767 on
// `anillos_coprimos`, `anillo_transitorio` and `ciclos_por_centro` at 10^6
// arcs: 13 to 15 ms against 8 to 9), and where there are many vertices it
// does not fit; the caller then takes the sets. It is tried first all the same: on a graph of a few hubs
// and long chains of many lengths the moving set's changes can be most of
// the chains at every step, which this never pays. Turning it down costs a
// pass over the nodes' arc counts, or, past that, a pass over the arcs. Its
// memory is three ints per node, and a fourth only where some node has more
// than 64 arcs.

namespace {

// unico[u], besides u's one distinct successor.
constexpr int kVertice = -1;    // the target, or a node of two or more distinct successors
constexpr int kSinSalida = -2;  // no successor among the nodes looked at
// fin_[u] of a node whose chain is being followed.
constexpr int kNuevo = -3;    // not reached yet
constexpr int kEnCurso = -4;  // on the chain being followed now

struct ArcoPesado {
  int desde, hasta;  // vertices
  long long peso;    // the arc and the chain after it
};

}  // namespace

// The steps of intentar(), over one query's view.
class AlcanceCadenas::Constructor {
 public:
  Constructor(const Vista& vista, int destino, long long hasta, std::size_t presupuesto, Ronda& vigia)
      : vista_(vista),
        dentro_(vista.filtro()),
        vigia_(vigia),
        destino_(destino),
        n_(vista.num_nodos()),
        hasta_(std::max(0LL, hasta)),
        palabras_(static_cast<std::size_t>(hasta_) / 64 + 1),
        presupuesto_(presupuesto) {}

  // The engine, or nothing when it does not pay (unless forzar).
  std::unique_ptr<AlcanceCadenas> construir(bool forzar) {
    if (!forzar && !cabe_por_los_arcos()) return nullptr;
    clasificar();
    if (!forzar && !cabe(static_cast<double>(vertices_))) return nullptr;
    r_.reset(new AlcanceCadenas);
    r_->hasta_ = hasta_;
    r_->palabras_ = palabras_;
    seguir_cadenas();
    arcos_entre_vertices();
    if (!forzar && coste() > tope()) return nullptr;
    llenar();
    return std::move(r_);
  }

 private:
  // Bitmaps for `vertices` fit the budget.
  bool cabe(double vertices) const {
    return vertices * static_cast<double>(palabras_) * 8 <= static_cast<double>(presupuesto_);
  }
  double tope() const {
    return 8.0 *
           (static_cast<double>(n_) + static_cast<double>(vista_.num_arcos()) + static_cast<double>(hasta_));
  }
  // Stored arcs bound the distinct successors from above, so a graph with too
  // many nodes of two or more arcs, or too many arcs out of them, is turned
  // down before any arc is read (repeated arcs could make it fit after all;
  // the sets are exact too).
  bool cabe_por_los_arcos() const {
    const Filtro dentro = dentro_;
    double cota = 1, arcos_cota = 0;
    for (int u = 0; u < n_; ++u) {
      const std::size_t k = vista_.sucesores_de(u).size();
      if (k >= 2 && dentro(u)) {
        ++cota;
        arcos_cota += static_cast<double>(k);
      }
    }
    vigia_.pasos(static_cast<std::size_t>(n_));
    return cabe(cota) && arcos_cota * static_cast<double>(palabras_) <= tope();
  }

  // The distinct successors of u inside, each once, to `cada`. Most nodes
  // have one or two arcs, and they are compared; a few more are sorted; only
  // many need a table of one mark per node, made the first time it is needed
  // (its pages cost memory and time on the graphs that never do); `marca`
  // must differ from every earlier call's. `dentro` is the view's filter,
  // held by the caller where the stores of the loop cannot touch it.
  template <class F>
  [[gnu::always_inline]] void distintos(int u, int marca, Filtro dentro, F cada) {
    auto sal = vista_.sucesores_de(u);
    vigia_.pasos(sal.size() + 1);
    if (sal.size() <= 2) {
      int previo = -1;
      for (int z : sal)
        if (dentro(z) && z != previo) {
          cada(z);
          previo = z;
        }
    } else if (sal.size() <= 64) {
      pocos_.clear();
      for (int z : sal)
        if (dentro(z)) pocos_.push_back(z);
      std::sort(pocos_.begin(), pocos_.end());
      for (std::size_t i = 0; i < pocos_.size(); ++i)
        if (i == 0 || pocos_[i] != pocos_[i - 1]) cada(pocos_[i]);
    } else {
      if (sello_.empty()) sello_.assign(static_cast<std::size_t>(n_), -1);
      for (int z : sal) {
        if (!dentro(z) || sello_[static_cast<std::size_t>(z)] == marca) continue;
        sello_[static_cast<std::size_t>(z)] = marca;
        cada(z);
      }
    }
  }

  // unico[u] for every node inside: its one distinct successor, kVertice or
  // kSinSalida; and the number of vertices.
  void clasificar() {
    const Filtro dentro = dentro_;
    unico_.assign(static_cast<std::size_t>(n_), kSinSalida);
    for (int u = 0; u < n_; ++u) {
      if (!dentro(u)) continue;
      int cuantos = 0, z0 = -1;
      distintos(u, u, dentro, [&](int z) {
        if (++cuantos == 1) z0 = z;
      });
      int& x = unico_[static_cast<std::size_t>(u)];
      if (u == destino_ || cuantos >= 2) {
        x = kVertice;
        ++vertices_;
      } else if (cuantos == 1) {
        x = z0;
      }
    }
  }

  // fin_ and retraso_ of every node: each chain is followed twice, without a
  // stack, first to where it ends, counting its nodes, then again to write
  // each one's delay (rings of millions of forced nodes are common). Until
  // its chain is done a forced node's fin_ says where it stands.
  void seguir_cadenas() {
    std::vector<int>& fin = r_->fin_;
    std::vector<int>& retraso = r_->retraso_;
    const auto un = static_cast<std::size_t>(n_);
    fin.assign(un, kNunca);
    retraso.assign(un, 0);
    int k = 0;
    for (std::size_t u = 0; u < un; ++u) {
      if (unico_[u] == kVertice) fin[u] = k++;
      if (unico_[u] >= 0) fin[u] = kNuevo;
    }
    for (int u0 = 0; u0 < n_; ++u0) {
      if (fin[static_cast<std::size_t>(u0)] != kNuevo) continue;
      int u = u0;
      long long largo = 0;
      while (fin[static_cast<std::size_t>(u)] == kNuevo) {
        fin[static_cast<std::size_t>(u)] = kEnCurso;
        ++largo;
        u = unico_[static_cast<std::size_t>(u)];
      }
      // u is a vertex, a node that never reaches, one already done, or one of
      // this chain (which then closes on itself).
      const auto iu = static_cast<std::size_t>(u);
      const int f = fin[iu] >= 0 ? fin[iu] : kNunca;
      long long d = f != kNunca ? retraso[iu] + largo : 0;
      for (int w = u0; largo > 0; --largo, w = unico_[static_cast<std::size_t>(w)]) {
        fin[static_cast<std::size_t>(w)] = f;
        retraso[static_cast<std::size_t>(w)] = f != kNunca ? static_cast<int>(d--) : 0;
      }
      vigia_.pasos(1);
    }
  }

  // The arcs between vertices, each weighted by the chain it stands for.
  void arcos_entre_vertices() {
    const Filtro dentro = dentro_;
    const std::vector<int>& fin = r_->fin_;
    const std::vector<int>& retraso = r_->retraso_;
    for (int u = 0; u < n_; ++u) {
      const auto iu = static_cast<std::size_t>(u);
      if (unico_[iu] != kVertice) continue;
      distintos(u, n_ + u, dentro, [&](int z) {
        const auto iz = static_cast<std::size_t>(z);
        if (fin[iz] == kNunca) return;
        ArcoPesado a{fin[iu], fin[iz], 1 + static_cast<long long>(retraso[iz])};
        (a.peso >= 64 ? largos_ : cortos_).push_back(a);
      });
    }
  }

  double coste() const {
    return static_cast<double>(cortos_.size()) * static_cast<double>(hasta_) +
           static_cast<double>(largos_.size() + static_cast<std::size_t>(vertices_)) *
               static_cast<double>(palabras_);
  }

  std::uint64_t* fila(int x) { return r_->bits_.data() + static_cast<std::size_t>(x) * palabras_; }
  // Bits p .. p+63 of a vertex's bitmap, zero below 0.
  std::uint64_t ventana(int y, long long p) {
    const std::uint64_t* f = fila(y);
    if (p <= -64) return 0;
    if (p < 0) return f[0] << (-p);
    const auto q = static_cast<std::size_t>(p / 64);
    const auto s = static_cast<unsigned>(p % 64);
    std::uint64_t w = f[q] >> s;
    if (s != 0 && q + 1 < palabras_) w |= f[q + 1] << (64 - s);
    return w;
  }

  // Word q of every vertex's bitmap, for q = 0, 1, ...: lengths 64q .. 64q+63.
  void llenar() {
    r_->bits_.assign(static_cast<std::size_t>(vertices_) * palabras_, 0);
    const int t = r_->fin_[static_cast<std::size_t>(destino_)];
    for (std::size_t q = 0; q < palabras_; ++q) {
      const long long base = static_cast<long long>(q) * 64;
      for (const ArcoPesado& a : largos_) fila(a.desde)[q] |= ventana(a.hasta, base - a.peso);
      if (q == 0) fila(t)[0] |= 1;
      if (!cortos_.empty()) {
        for (long long l = std::max(1LL, base); l < base + 64 && l <= hasta_; ++l)
          for (const ArcoPesado& a : cortos_) {
            const long long p = l - a.peso;
            if (p >= 0 && ((fila(a.hasta)[static_cast<std::size_t>(p) / 64] >> (p % 64)) & 1U))
              fila(a.desde)[q] |= std::uint64_t{1} << (l - base);
          }
      }
      vigia_.avance(q + 1, palabras_);  // 64 lengths a word
      vigia_.pasos(largos_.size() + cortos_.size() * 64 + 1);
    }
  }

  const Vista& vista_;
  Filtro dentro_;
  Ronda& vigia_;
  int destino_, n_;
  long long hasta_;
  std::size_t palabras_, presupuesto_;
  std::vector<int> unico_;
  int vertices_ = 0;
  std::vector<ArcoPesado> largos_, cortos_;
  std::vector<int> sello_, pocos_;  // distintos()'s
  std::unique_ptr<AlcanceCadenas> r_;
};

std::unique_ptr<AlcanceCadenas> AlcanceCadenas::intentar(const Vista& vista, int destino, long long hasta,
                                                         std::size_t presupuesto, bool forzar, Ronda& vigia) {
  return Constructor(vista, destino, hasta, presupuesto, vigia).construir(forzar);
}

}  // namespace senderos
