#include "cycles/grados.hpp"

namespace senderos {

namespace {

// Lists up to this long are counted by comparing their entries with each
// other, in registers, instead of through the markers: most nodes of most
// graphs have a handful of arcs.
constexpr std::size_t kCorta = 16;

}  // namespace

ContadorGrados::ContadorGrados(const AlmacenArcos& arcos, const Vigia& vigia)
    : arcos_(arcos), ronda_(vigia) {}

int ContadorGrados::contar(int m) {
  unsigned& marca = marca_[static_cast<std::size_t>(m)];
  if (marca == sello_) return 0;
  marca = sello_;
  return 1;
}

// The distinct entries of a (the first `cuantas` of them counted apart, in
// *primeras) over a short list: each entry against those before it.
long long ContadorGrados::contar_corta(const int* a, std::size_t k, std::size_t cuantas,
                                       long long* primeras) {
  long long distintos = 0;
  for (std::size_t i = 0; i < k; ++i) {
    bool nuevo = true;
    for (std::size_t j = 0; j < i; ++j) nuevo &= a[j] != a[i];
    distintos += nuevo;
    if (i + 1 == cuantas) *primeras = distintos;
  }
  if (cuantas == 0) *primeras = 0;
  return distintos;
}

long long ContadorGrados::grado(int n, long long* sucesores) {
  auto sal = arcos_.sucesores_de(n);
  auto ent = arcos_.predecesores_de(n);
  ronda_.pasos(sal.size() + ent.size() + 1);
  if (sal.size() + ent.size() <= kCorta) {
    int a[kCorta];
    std::size_t k = 0;
    for (int m : sal) a[k++] = m;
    for (int m : ent) a[k++] = m;
    long long s = 0;
    const long long g = contar_corta(a, k, sal.size(), &s);
    if (sucesores) *sucesores = s;
    return g;
  }
  if (marca_.empty()) marca_.assign(static_cast<std::size_t>(arcos_.num_nodos()), 0);
  ++sello_;
  long long k = 0;
  for (int m : sal) k += contar(m);
  if (sucesores) *sucesores = k;
  for (int m : ent) k += contar(m);
  return k;
}

long long ContadorGrados::num_sucesores(int n) {
  auto sal = arcos_.sucesores_de(n);
  ronda_.pasos(sal.size() + 1);
  if (sal.size() <= kCorta) {
    long long s = 0;
    return contar_corta(sal.data(), sal.size(), 0, &s);
  }
  if (marca_.empty()) marca_.assign(static_cast<std::size_t>(arcos_.num_nodos()), 0);
  ++sello_;
  long long k = 0;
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
