#include "cycles/grados.hpp"

#include <array>
#include <utility>

namespace senderos {

namespace {

// Most nodes of most graphs have a few arcs each way: up to kCorta
// successors and kCorta predecessors are counted by comparing each entry
// with those before it, in code unrolled for each pair of sizes and chosen
// from a table, so that no branch depends on the data (loops over the
// entries cost several times more, mispredicted at every end).
constexpr int kCorta = 3;

// Distinct entries of s (NS of them) and e (NE), together; *de_s those of s.
template <int NS, int NE>
long long distintos(const int* s, const int* e, long long* de_s) {
  long long k = 0;
  for (int i = 0; i < NS; ++i) {
    bool nuevo = true;
    for (int j = 0; j < i; ++j) nuevo &= s[j] != s[i];
    k += nuevo;
  }
  *de_s = k;
  for (int i = 0; i < NE; ++i) {
    bool nuevo = true;
    for (int j = 0; j < NS; ++j) nuevo &= s[j] != e[i];
    for (int j = 0; j < i; ++j) nuevo &= e[j] != e[i];
    k += nuevo;
  }
  return k;
}

using Contar = long long (*)(const int*, const int*, long long*);

template <int... I>
constexpr auto tabla(std::integer_sequence<int, I...>) {
  return std::array<Contar, sizeof...(I)>{&distintos<I / (kCorta + 1), I % (kCorta + 1)>...};
}
constexpr auto kContar = tabla(std::make_integer_sequence<int, (kCorta + 1) * (kCorta + 1)>{});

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
  if (marca_.empty()) marca_.assign(static_cast<std::size_t>(arcos_.num_nodos()), 0);
  ++sello_;
}

long long ContadorGrados::grado(int n, long long* sucesores) {
  auto sal = arcos_.sucesores_de(n);
  auto ent = arcos_.predecesores_de(n);
  ronda_.pasos(sal.size() + ent.size() + 1);
  long long s = 0, k = 0;
  if (corta(sal.size()) && corta(ent.size())) {
    k = kContar[sal.size() * (kCorta + 1) + ent.size()](sal.data(), ent.data(), &s);
  } else {
    sellar();
    for (int m : sal) k += contar(m);
    s = k;
    for (int m : ent) k += contar(m);
  }
  if (sucesores) *sucesores = s;
  return k;
}

long long ContadorGrados::num_sucesores(int n) {
  auto sal = arcos_.sucesores_de(n);
  ronda_.pasos(sal.size() + 1);
  long long k = 0;
  if (corta(sal.size())) return kContar[sal.size() * (kCorta + 1)](sal.data(), nullptr, &k);
  sellar();
  for (int m : sal) k += contar(m);
  return k;
}

long long numero_arcos(const AlmacenArcos& arcos, const Vigia& vigia) {
  ContadorGrados contador(arcos, vigia);
  long long total = 0;
  for (int n = 0; n < arcos.num_nodos(); ++n) total += contador.num_sucesores(n);
  return total;
}

int primer_grado_impar(const AlmacenArcos& arcos, const Vigia& vigia, long long* distintos) {
  ContadorGrados contador(arcos, vigia);
  long long total = 0, sucesores = 0;
  for (int n = 0; n < arcos.num_nodos(); ++n) {
    if (contador.grado(n, &sucesores) % 2 != 0) return n;
    total += sucesores;
  }
  if (distintos) *distintos = total;
  return AlmacenArcos::kNinguno;
}

}  // namespace senderos
