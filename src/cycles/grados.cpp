#include "cycles/grados.hpp"

#include <algorithm>

namespace senderos {

namespace {

// Most nodes of most graphs have a few arcs each way: up to kCorta
// successors and kCorta predecessors are counted by comparing each entry
// with those before it, in code unrolled for each pair of sizes, so that no
// branch depends on the entries (loops over them cost several times more,
// mispredicted at every end). One switch on the pair of sizes picks the
// code, inlined into the loop over the nodes: on a graph whose nodes mostly
// have the same sizes that jump is foreseen, and the count costs a few
// compares.
constexpr int kCorta = 3;

// Distinct entries of s (NS of them) and e (NE), together; de_s those of s.
template <int NS, int NE>
[[gnu::always_inline]] inline long long distintos(const int* s, const int* e, long long& de_s) {
  long long k = 0;
  for (int i = 0; i < NS; ++i) {
    bool nuevo = true;
    for (int j = 0; j < i; ++j) nuevo &= s[j] != s[i];
    k += nuevo;
  }
  de_s = k;
  for (int i = 0; i < NE; ++i) {
    bool nuevo = true;
    for (int j = 0; j < NS; ++j) nuevo &= s[j] != e[i];
    for (int j = 0; j < i; ++j) nuevo &= e[j] != e[i];
    k += nuevo;
  }
  return k;
}

// distintos for ns successors and ne predecessors, both at most kCorta.
[[gnu::always_inline]] inline long long distintos_cortas(std::size_t ns, std::size_t ne, const int* s,
                                                         const int* e, long long& de_s) {
  static_assert(kCorta == 3, "one case for each pair of sizes");
  switch (ns * (kCorta + 1) + ne) {
    case 0: return distintos<0, 0>(s, e, de_s);
    case 1: return distintos<0, 1>(s, e, de_s);
    case 2: return distintos<0, 2>(s, e, de_s);
    case 3: return distintos<0, 3>(s, e, de_s);
    case 4: return distintos<1, 0>(s, e, de_s);
    case 5: return distintos<1, 1>(s, e, de_s);
    case 6: return distintos<1, 2>(s, e, de_s);
    case 7: return distintos<1, 3>(s, e, de_s);
    case 8: return distintos<2, 0>(s, e, de_s);
    case 9: return distintos<2, 1>(s, e, de_s);
    case 10: return distintos<2, 2>(s, e, de_s);
    case 11: return distintos<2, 3>(s, e, de_s);
    case 12: return distintos<3, 0>(s, e, de_s);
    case 13: return distintos<3, 1>(s, e, de_s);
    case 14: return distintos<3, 2>(s, e, de_s);
    default: return distintos<3, 3>(s, e, de_s);
  }
}

// distintos for ns successors alone, at most kCorta.
[[gnu::always_inline]] inline long long distintos_cortos(std::size_t ns, const int* s) {
  long long k = 0;
  switch (ns) {
    case 0: return distintos<0, 0>(s, nullptr, k);
    case 1: return distintos<1, 0>(s, nullptr, k);
    case 2: return distintos<2, 0>(s, nullptr, k);
    default: return distintos<3, 0>(s, nullptr, k);
  }
}

bool corta(std::size_t k) { return k <= static_cast<std::size_t>(kCorta); }

}  // namespace

ContadorGrados::ContadorGrados(const AlmacenArcos& arcos, const Vigia& vigia)
    : arcos_(arcos), ronda_(vigia) {}

int ContadorGrados::contar(int m) {
  unsigned& marca = marca_[static_cast<std::size_t>(m)];
  if (marca == sello_) return 0;
  marca = sello_;
  return 1;
}

void ContadorGrados::sellar() {
  if (!marca_) marca_ = TablaCeros<unsigned>(static_cast<std::size_t>(arcos_.num_nodos()));
  ++sello_;
}

ContadorGrados::Cuenta ContadorGrados::grado_largo(std::span<const int> sal, std::span<const int> ent) {
  ronda_.pasos(sal.size() + ent.size() + 1);
  sellar();
  Cuenta c;
  for (int m : sal) c.sucesores += contar(m);
  c.grado = c.sucesores;
  for (int m : ent) c.grado += contar(m);
  return c;
}

// The short lists' work is counted in `pasos`, handed to the check by the
// caller now and then: kept in a register, not in the check's counter.
[[gnu::always_inline]] inline long long ContadorGrados::grado_de(int n, long long& s, std::size_t& pasos) {
  auto sal = arcos_.sucesores_de(n);
  auto ent = arcos_.predecesores_de(n);
  if (!corta(sal.size()) || !corta(ent.size())) {
    const Cuenta c = grado_largo(sal, ent);
    s = c.sucesores;
    return c.grado;
  }
  pasos += sal.size() + ent.size() + 1;
  return distintos_cortas(sal.size(), ent.size(), sal.data(), ent.data(), s);
}

[[gnu::always_inline]] inline long long ContadorGrados::sucesores_de(int n, std::size_t& pasos) {
  auto sal = arcos_.sucesores_de(n);
  if (!corta(sal.size())) return grado_largo(sal, {}).grado;
  pasos += sal.size() + 1;
  return distintos_cortos(sal.size(), sal.data());
}

long long ContadorGrados::grado(int n, long long* sucesores) {
  long long s = 0;
  std::size_t pasos = 0;
  const long long k = grado_de(n, s, pasos);
  ronda_.pasos(pasos);
  if (sucesores) *sucesores = s;
  return k;
}

long long ContadorGrados::num_sucesores(int n) {
  std::size_t pasos = 0;
  const long long k = sucesores_de(n, pasos);
  ronda_.pasos(pasos);
  return k;
}

// A block of short lists is at most kBloque * (2 * kCorta + 1) units of
// work, well within one round of the check.
constexpr int kBloque = 1024;

long long numero_arcos(const AlmacenArcos& arcos, const Vigia& vigia) {
  ContadorGrados contador(arcos, vigia);
  long long total = 0;
  for (int base = 0, nodos = arcos.num_nodos(); base < nodos; base += kBloque) {
    std::size_t pasos = 0;
    for (int n = base; n < std::min(nodos, base + kBloque); ++n) total += contador.sucesores_de(n, pasos);
    contador.ronda_.avance(static_cast<std::uint64_t>(base), static_cast<std::uint64_t>(nodos));
    contador.ronda_.pasos(pasos);
  }
  return total;
}

int primer_grado_impar(const AlmacenArcos& arcos, const Vigia& vigia, long long* distintos) {
  ContadorGrados contador(arcos, vigia);
  long long total = 0;
  for (int base = 0, nodos = arcos.num_nodos(); base < nodos; base += kBloque) {
    std::size_t pasos = 0;
    for (int n = base; n < std::min(nodos, base + kBloque); ++n) {
      long long sucesores = 0;
      if (contador.grado_de(n, sucesores, pasos) % 2 != 0) return n;
      total += sucesores;
    }
    contador.ronda_.avance(static_cast<std::uint64_t>(base), static_cast<std::uint64_t>(nodos));
    contador.ronda_.pasos(pasos);
  }
  if (distintos) *distintos = total;
  return AlmacenArcos::kNinguno;
}

}  // namespace senderos
