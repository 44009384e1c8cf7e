#include "paths/alcance_marcha.hpp"

#include <algorithm>
#include <cstring>

namespace senderos {

namespace {

std::size_t palabras_de(std::size_t n) { return (n + 63) / 64; }

// Slots of 0 or 1, eight at a time: the multiplication gathers the low bit of
// each byte of a word into its top byte, in order.
std::vector<std::uint64_t> bits_de(const std::vector<std::uint8_t>& v) {
  std::vector<std::uint64_t> b(palabras_de(v.size()), 0);
  const std::size_t enteras = v.size() / 8;
  for (std::size_t i = 0; i < enteras; ++i) {
    std::uint64_t x;
    std::memcpy(&x, v.data() + 8 * i, 8);
    b[i / 8] |= ((x * 0x0102040810204080ULL) >> 56) << (8 * (i % 8));
  }
  for (std::size_t u = 8 * enteras; u < v.size(); ++u)
    if (v[u]) b[u / 64] |= std::uint64_t{1} << (u % 64);
  return b;
}

}  // namespace

Marcha::Marcha(const Vista& vista, int destino, Ronda& vigia)
    : vista_(vista),
      dentro_(vista.filtro()),
      vigia_(vigia),
      destino_(destino),
      q_(std::max(1LL, vista.periodo())) {
  const auto n = static_cast<std::size_t>(vista.num_nodos());
  en_.assign(n, 0);
  cuenta_.assign(n, 0);
  marca_.assign(palabras_de(n), 0);
  en_[static_cast<std::size_t>(destino)] = 1;
  cambio_.assign(1, destino);
}

// D(j) counted into the counts of its predecessors, which become the
// candidates; the arcs read.
[[gnu::always_inline]] inline std::size_t Marcha::contar(bool lista) {
  std::size_t trabajo = 0;
  // The predecessors of the changes ahead, fetched while these are counted:
  // on large changes every look is a miss otherwise.
  constexpr std::size_t kAdelante = 8;
  for (std::size_t i = 0; i < cambio_.size(); ++i) {
    if (i + 2 * kAdelante < cambio_.size()) vista_.anticipar(cambio_[i + 2 * kAdelante]);
    if (i + kAdelante < cambio_.size())
      for (int u : vista_.predecesores_de(cambio_[i + kAdelante]))
        __builtin_prefetch(&cuenta_[static_cast<std::size_t>(u)], 1);
    const int v = cambio_[i];
    const int s = en_[static_cast<std::size_t>(v)] ? 1 : -1;
    auto pred = vista_.predecesores_de(v);
    trabajo += pred.size();
    for (int u : pred) {
      if (!dentro_(u)) continue;
      cuenta_[static_cast<std::size_t>(u)] += s;
      marcar(u, lista);
    }
  }
  return trabajo;
}

// The candidates whose slot their count turns over go into nuevo_, and the
// marks are cleared; the work beyond the candidates.
[[gnu::always_inline]] inline std::size_t Marcha::decidir(bool lista) {
  auto decidir = [&](std::size_t iu) {
    if ((cuenta_[iu] > 0) != (en_[iu] != 0)) nuevo_.push_back(static_cast<int>(iu));
  };
  if (lista && candidatos_.size() * 64 < en_.size()) {
    for (int u : candidatos_) {
      const auto iu = static_cast<std::size_t>(u);
      marca_[iu / 64] = 0;
      decidir(iu);
    }
    return 0;
  }
  // Many: in node order, so that the next step reads their arcs in store
  // order instead of scattered (see ordenar_capa in vista.cpp).
  for (std::size_t w = 0; w < marca_.size(); ++w) {
    for (std::uint64_t x = marca_[w]; x; x &= x - 1)
      decidir(w * 64 + static_cast<std::size_t>(__builtin_ctzll(x)));
    marca_[w] = 0;
  }
  return marca_.size();
}

// Step j + 1 decides the slots of class j + 1 mod q, the only ones it can
// change: a node u is in R(j+1) when it has an arc into R(j), which its count
// tells once D(j) is counted in, and only the predecessors of D(j) have a new
// count. The one slot that is not a set made from the one before, the
// target's R(0), is decided again at step q, where it first holds R(q).
void Marcha::paso() {
  nuevo_.clear();
  candidatos_.clear();
  // Many changes: their predecessors are found again from the bitmap, in
  // node order (see decidir), and need no list.
  const bool lista = cambio_.size() * 64 < en_.size();
  if (j_ + 1 == q_) marcar(destino_, lista);
  std::size_t trabajo = 1 + contar(lista);
  trabajo += decidir(lista);
  for (int u : nuevo_) {
    auto& e = en_[static_cast<std::size_t>(u)];
    e ^= 1;
    unos_ += e ? 1 : -1;
  }
  cambio_.swap(nuevo_);
  ++j_;
  trabajo_ += trabajo;
  vigia_.pasos(trabajo);
}

Hito Marcha::hito(std::size_t volumen) const { return Hito{j_, volumen, bits_de(en_), cambio_}; }

std::vector<std::uint64_t> Marcha::ranuras() const { return bits_de(en_); }

void Marcha::reiniciar(const Hito& h) {
  j_ = h.j;
  cambio_ = h.cambio;
  std::fill(en_.begin(), en_.end(), 0);
  std::fill(cuenta_.begin(), cuenta_.end(), 0);
  for (std::size_t w = 0; w < h.ranuras.size(); ++w)
    for (std::uint64_t x = h.ranuras[w]; x; x &= x - 1)
      en_[w * 64 + static_cast<std::size_t>(__builtin_ctzll(x))] = 1;
  // The counts are into the slots before D(j): counted with D(j) undone.
  for (int v : cambio_) en_[static_cast<std::size_t>(v)] ^= 1;
  std::size_t trabajo = en_.size() / 8;
  for (std::size_t v = 0; v < en_.size(); ++v) {
    if (!en_[v]) continue;
    auto pred = vista_.predecesores_de(static_cast<int>(v));
    trabajo += pred.size();
    for (int u : pred)
      if (dentro_(u)) ++cuenta_[static_cast<std::size_t>(u)];
  }
  for (int v : cambio_) en_[static_cast<std::size_t>(v)] ^= 1;
  unos_ = static_cast<int>(std::count(en_.begin(), en_.end(), 1));
  vigia_.pasos(trabajo);
}

}  // namespace senderos
