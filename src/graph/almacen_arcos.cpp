#include "graph/almacen_arcos.hpp"

#include <algorithm>
#include <new>

#include "shell/texto/utf8.hpp"

namespace senderos {

void AlmacenArcos::guardar_arco(const nodo& desde, const nodo& hasta) {
  guardar_arco_utf8(a_utf8(desde), a_utf8(hasta));
}

void AlmacenArcos::guardar_arco_utf8(std::string_view desde, std::string_view hasta) {
  if (arcos_.size() >= 0xFFFFFFFFU) throw std::bad_alloc();  // the index is 32-bit
  int d = nombres_.insertar(desde).first;
  int h = nombres_.insertar(hasta).first;
  arcos_.push_back({d, h});
  indexado_ = false;
}

void AlmacenArcos::guardar_arcos_utf8(std::span<const std::string_view> nombres) {
  assert(nombres.size() % 2 == 0);
  constexpr std::size_t kTramo = 1024;
  int numeros[kTramo];
  for (std::size_t base = 0; base < nombres.size(); base += kTramo) {
    const std::size_t n = std::min(kTramo, nombres.size() - base);
    if (arcos_.size() + n / 2 > 0xFFFFFFFFU) throw std::bad_alloc();
    nombres_.insertar_lote(nombres.subspan(base, n), numeros);
    for (std::size_t i = 0; i < n; i += 2) arcos_.push_back({numeros[i], numeros[i + 1]});
    indexado_ = false;
  }
}

// Counting sort by each end keeps store order within every node. Each
// start array counts into the slot after its node, becomes the starts by a
// running sum, serves as the cursors of the scatter (which moves every
// start to the next node's) and is shifted back.
void AlmacenArcos::indexar() {
  if (indexado_) return;
  const auto n = static_cast<std::size_t>(num_nodos());
  sal_inicio_.assign(n + 1, 0);
  ent_inicio_.assign(n + 1, 0);
  for (const Arco& a : arcos_) {
    ++sal_inicio_[static_cast<std::size_t>(a.desde) + 1];
    ++ent_inicio_[static_cast<std::size_t>(a.hasta) + 1];
  }
  for (std::size_t i = 0; i < n; ++i) {
    sal_inicio_[i + 1] += sal_inicio_[i];
    ent_inicio_[i + 1] += ent_inicio_[i];
  }
  sal_destino_.assign(arcos_.size(), 0);
  ent_origen_.assign(arcos_.size(), 0);
  for (const Arco& a : arcos_) sal_destino_[sal_inicio_[static_cast<std::size_t>(a.desde)]++] = a.hasta;
  for (const Arco& a : arcos_) ent_origen_[ent_inicio_[static_cast<std::size_t>(a.hasta)]++] = a.desde;
  for (auto* inicio : {&sal_inicio_, &ent_inicio_}) {
    std::copy_backward(inicio->begin(), inicio->end() - 1, inicio->end());
    (*inicio)[0] = 0;
  }
  nombres_.ajustar();
  arcos_.shrink_to_fit();
  indexado_ = true;
}

void AlmacenArcos::borrar_arcos() {
  std::vector<Arco>().swap(arcos_);
  nombres_.vaciar();
  VectorGrande<std::uint32_t>{0}.swap(sal_inicio_);
  VectorGrande<std::uint32_t>{0}.swap(ent_inicio_);
  VectorGrande<int>().swap(sal_destino_);
  VectorGrande<int>().swap(ent_origen_);
  indexado_ = true;
}

int AlmacenArcos::id(const nodo& n) const { return nombres_.buscar(a_utf8(n)); }

nodo AlmacenArcos::nombre(int id) const { return de_utf8(texto(id)); }

void AlmacenArcos::hay_arco(const nodo& desde, const nodo& hasta, const Respuesta<>& respuesta) const {
  int d = id(desde), h = id(hasta);
  if (d == kNinguno || h == kNinguno) return;
  for (int z : sucesores_de(d))
    if (z == h) respuesta();
}

void AlmacenArcos::sucesores(const nodo& desde, const Respuesta<const nodo&>& respuesta) const {
  int d = id(desde);
  if (d == kNinguno) return;
  for (int z : sucesores_de(d)) respuesta(nombre(z));
}

void AlmacenArcos::predecesores(const nodo& hasta, const Respuesta<const nodo&>& respuesta) const {
  int h = id(hasta);
  if (h == kNinguno) return;
  for (int x : predecesores_de(h)) respuesta(nombre(x));
}

void AlmacenArcos::cada_arco(const Respuesta<const arco&>& respuesta) const {
  for (const Arco& a : arcos_) respuesta(arco{nombre(a.desde), nombre(a.hasta)});
}

std::size_t AlmacenArcos::bytes_usados() const {
  return arcos_.capacity() * sizeof(Arco) + nombres_.bytes_usados() +
         (sal_inicio_.capacity() + ent_inicio_.capacity()) * sizeof(std::uint32_t) +
         (sal_destino_.capacity() + ent_origen_.capacity()) * sizeof(int);
}

}  // namespace senderos
