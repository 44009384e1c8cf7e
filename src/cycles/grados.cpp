#include "cycles/grados.hpp"

namespace senderos {

ContadorGrados::ContadorGrados(const AlmacenArcos& arcos, const Vigia& vigia)
    : arcos_(arcos), ronda_(vigia), marca_(static_cast<std::size_t>(arcos.num_nodos()), 0) {}

int ContadorGrados::contar(int m) {
  ronda_.paso();
  unsigned& marca = marca_[static_cast<std::size_t>(m)];
  if (marca == sello_) return 0;
  marca = sello_;
  return 1;
}

long long ContadorGrados::num_sucesores(int n) {
  ++sello_;
  long long k = 0;
  for (int m : arcos_.sucesores_de(n)) k += contar(m);
  return k;
}

long long ContadorGrados::grado(int n) {
  long long k = num_sucesores(n);
  for (int m : arcos_.predecesores_de(n)) k += contar(m);
  return k;
}

long long numero_arcos(const AlmacenArcos& arcos, const Vigia& vigia) {
  ContadorGrados contador(arcos, vigia);
  long long total = 0;
  for (int n = 0; n < arcos.num_nodos(); ++n) total += contador.num_sucesores(n);
  return total;
}

int primer_grado_impar(const AlmacenArcos& arcos, const Vigia& vigia) {
  ContadorGrados contador(arcos, vigia);
  for (int n = 0; n < arcos.num_nodos(); ++n)
    if (contador.grado(n) % 2 != 0) return n;
  return AlmacenArcos::kNinguno;
}

}  // namespace senderos
