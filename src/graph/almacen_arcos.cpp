#include "graph/almacen_arcos.hpp"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

#include "graph/grafo_mapeado.hpp"
#include "texto/utf8.hpp"

namespace senderos {

namespace {

// Arcs sent away at a time (a megabyte).
constexpr std::size_t kTramoDerrame = std::size_t{1} << 17;

}  // namespace

void AlmacenArcos::guardar_arco(const nodo& desde, const nodo& hasta) {
  guardar_arco_utf8(a_utf8(desde), a_utf8(hasta));
}

void AlmacenArcos::guardar_arco_utf8(std::string_view desde, std::string_view hasta) {
  if (num_arcos() >= limites_.arcos) throw GrafoDemasiadoGrande(limites_.arcos, "arcos");
  assert(!mapa_);
  int d = nombres_.insertar(desde).first;
  int h = nombres_.insertar(hasta).first;
  arcos_.push_back({d, h});
  indexado_ = false;
  if (derrame_ && arcos_.size() >= kTramoDerrame) derramar();
}

void AlmacenArcos::guardar_arcos_utf8(std::span<const std::string_view> nombres) {
  assert(nombres.size() % 2 == 0);
  constexpr std::size_t kTramo = 1024;
  int numeros[kTramo];
  for (std::size_t base = 0; base < nombres.size(); base += kTramo) {
    const std::size_t n = std::min(kTramo, nombres.size() - base);
    if (num_arcos() + n / 2 > limites_.arcos) throw GrafoDemasiadoGrande(limites_.arcos, "arcos");
    assert(!mapa_);
    nombres_.insertar_lote(nombres.subspan(base, n), numeros);
    for (std::size_t i = 0; i < n; i += 2) arcos_.push_back({numeros[i], numeros[i + 1]});
    indexado_ = false;
    if (derrame_ && arcos_.size() >= kTramoDerrame) derramar();
  }
}

void AlmacenArcos::derramar() {
  derrame_->escribir(arcos_);
  fuera_ += arcos_.size();
  arcos_.clear();
}

AlmacenArcos::Arco* AlmacenArcos::anadir_arcos(std::size_t n) {
  // Those of the call before are written by now.
  if (derrame_ && arcos_.size() >= kTramoDerrame) derramar();
  if (num_arcos() + n > limites_.arcos) throw GrafoDemasiadoGrande(limites_.arcos, "arcos");
  const std::size_t antes = arcos_.size();
  arcos_.resize(antes + n);
  indexado_ = false;
  return arcos_.data() + antes;
}

namespace {

// A stable counting sort of the arcs by one end (clave), giving each node's
// start in `inicio` and the other ends (valor) in `otro`. On a large graph
// both the counts and the places are far apart in memory, so it goes in two
// steps that stay in cache: the arcs are first spread, in order, into at
// most 1024 runs by the high bits of the end, and each run, a small range
// of nodes, is then counted and placed on its own.
template <class Clave, class Valor>
void ordenar_por(std::span<const AlmacenArcos::Arco> arcos, std::size_t n,
                 VectorGrande<std::uint32_t>& inicio, VectorGrande<int>& otro,
                 VectorGrande<AlmacenArcos::Arco>& tramos, Clave clave, Valor valor, Ronda& ronda,
                 Hilos* hilos) {
  unsigned corte = 0;  // nodes k and j share a run when k >> corte == j >> corte
  while ((n >> corte) > 1024) ++corte;
  const std::size_t runs = (n >> corte) + 1;
  // On threads, each spreads a slice of the arcs, in order, into the runs'
  // parts for its slice: the runs hold the arcs in store order still.
  const std::size_t partes = hilos && arcos.size() >= (1U << 16) ? 4 * std::size_t{hilos->cuantos()} : 1;
  auto en_paralelo = [&](std::size_t cuantas, const Hilos::Trabajo& f) {
    if (partes > 1)
      hilos->para_cada(cuantas, f);
    else
      for (std::size_t i = 0; i < cuantas; ++i) f(i, 0);
  };
  auto rebanada = [&](std::size_t p) {
    return std::pair{arcos.size() * p / partes, arcos.size() * (p + 1) / partes};
  };
  // cursor[p * (runs + 1) + r]: where part p of run r goes.
  std::vector<std::uint32_t> cursor(partes * (runs + 1), 0), comienzo(runs + 1, 0);
  en_paralelo(partes, [&](std::size_t p, unsigned) {
    std::uint32_t* c = cursor.data() + p * (runs + 1);
    const auto [desde, hasta] = rebanada(p);
    for (std::size_t i = desde; i < hasta; ++i) ++c[(static_cast<std::size_t>(clave(arcos[i])) >> corte) + 1];
  });
  std::uint32_t lugar = 0;
  for (std::size_t r = 0; r < runs; ++r) {
    comienzo[r] = lugar;
    for (std::size_t p = 0; p < partes; ++p) lugar += std::exchange(cursor[p * (runs + 1) + r + 1], lugar);
  }
  comienzo[runs] = lugar;
  tramos.resize(arcos.size());
  en_paralelo(partes, [&](std::size_t p, unsigned) {
    std::uint32_t* c = cursor.data() + p * (runs + 1) + 1;
    const auto [desde, hasta] = rebanada(p);
    for (std::size_t i = desde; i < hasta; ++i)
      tramos[c[static_cast<std::size_t>(clave(arcos[i])) >> corte]++] = {clave(arcos[i]), valor(arcos[i])};
  });
  ronda.pasos(2 * arcos.size());
  inicio.assign(n + 1, 0);
  otro.resize(arcos.size());
  // Each run, a small range of nodes, counted and placed on its own.
  std::vector<std::vector<std::uint32_t>> cuentas(partes > 1 ? hilos->cuantos() : 1);
  const std::size_t grupos = partes > 1 ? std::min(runs, 4 * cuentas.size()) : runs;
  en_paralelo(grupos, [&](std::size_t g, unsigned hilo) {
    std::vector<std::uint32_t>& cuenta = cuentas[hilo];
    cuenta.resize(std::size_t{1} << corte);
    for (std::size_t r = runs * g / grupos; r < runs * (g + 1) / grupos; ++r) {
      const std::size_t primero = r << corte, ultimo = std::min(n, (r + 1) << corte);
      if (primero >= ultimo) break;
      if (partes == 1) ronda.pasos(2 * (comienzo[r + 1] - comienzo[r]) + (ultimo - primero));
      std::fill(cuenta.begin(), cuenta.end(), 0);
      for (std::uint32_t i = comienzo[r]; i < comienzo[r + 1]; ++i)
        ++cuenta[static_cast<std::size_t>(tramos[i].desde) - primero];
      std::uint32_t sitio = comienzo[r];
      for (std::size_t k = primero; k < ultimo; ++k) {
        inicio[k] = sitio;
        sitio += std::exchange(cuenta[k - primero], sitio);  // the count becomes the cursor
      }
      for (std::uint32_t i = comienzo[r]; i < comienzo[r + 1]; ++i)
        otro[cuenta[static_cast<std::size_t>(tramos[i].desde) - primero]++] = tramos[i].hasta;
    }
  });
  inicio[n] = static_cast<std::uint32_t>(arcos.size());
}

}  // namespace

void AlmacenArcos::indexar(const Vigia& vigia, Hilos* hilos) {
  if (derrame_) {
    // The index of a graph sent away is built where it went.
    if (!arcos_.empty()) derramar();
    nombres_.ajustar();
    return;
  }
  if (indexado_) return;
  // An oversized name table is given back before the index and its runs
  // are there too (the peak of a large load). The arrays' spare room
  // stays: never touched, it is address space, not memory, and giving it
  // back would copy them.
  nombres_.ajustar();
  const auto n = static_cast<std::size_t>(num_nodos());
  Ronda ronda(vigia);
  VectorGrande<Arco> tramos;
  ordenar_por(
      arcos_, n, sal_inicio_, sal_destino_, tramos, [](const Arco& a) { return a.desde; },
      [](const Arco& a) { return a.hasta; }, ronda, hilos);
  if (hilos && vigia) vigia();
  ordenar_por(
      arcos_, n, ent_inicio_, ent_origen_, tramos, [](const Arco& a) { return a.hasta; },
      [](const Arco& a) { return a.desde; }, ronda, hilos);
  indexado_ = true;
}

void AlmacenArcos::borrar_arcos() {
  mapa_.reset();
  nodos_mapa_ = 0;
  fuera_ = 0;
  derrame_ = nullptr;
  VectorGrande<Arco>().swap(arcos_);
  nombres_.vaciar();
  VectorGrande<std::uint32_t>{0}.swap(sal_inicio_);
  VectorGrande<std::uint32_t>{0}.swap(ent_inicio_);
  VectorGrande<int>().swap(sal_destino_);
  VectorGrande<int>().swap(ent_origen_);
  indexado_ = true;
}

void AlmacenArcos::usar_mapa(std::shared_ptr<const GrafoMapeado> mapa) {
  borrar_arcos();
  fuera_ = mapa->num_arcos();
  nodos_mapa_ = mapa->num_nodos();
  mapa_ = std::move(mapa);
}

void AlmacenArcos::vigilar() const {
  if (mapa_) mapa_->vigilar();
}

void AlmacenArcos::no_cuadra(int nodo) const {
  if (mapa_) mapa_->no_cuadra(nodo);
  std::abort();  // the index of a store in memory is made from its arcs
}

// Out of line, so that the searches' loops stay as small as for a store in
// memory; GrafoMapeado::lista is inline here.
std::span<const int> AlmacenArcos::lista_mapeada(bool salida, int n) const {
  return salida ? mapa_->sucesores(n) : mapa_->predecesores(n);
}

std::string_view AlmacenArcos::texto_mapeado(int id) const { return mapa_->texto(id); }

int AlmacenArcos::id_utf8(std::string_view n) const { return mapa_ ? mapa_->buscar(n) : nombres_.buscar(n); }

int AlmacenArcos::id(const nodo& n) const { return id_utf8(a_utf8(n)); }

std::size_t AlmacenArcos::bytes_de_nombres() const {
  return mapa_ ? mapa_->bytes_de_nombres() : nombres_.bytes_de_texto();
}

std::size_t AlmacenArcos::bytes_antes(int id) const {
  return mapa_ ? mapa_->bytes_antes(id) : nombres_.bytes_antes(id);
}

bool AlmacenArcos::nombres_imprimibles() const {
  return mapa_ ? mapa_->imprimibles() : nombres_.imprimibles();
}

std::span<const AlmacenArcos::Arco> AlmacenArcos::arcos() const {
  assert(!derrame_);
  if (mapa_) return mapa_->arcos();
  return arcos_;
}

Nombres::Partes AlmacenArcos::partes_de_nombres() const {
  if (!mapa_) return nombres_.partes();
  return {mapa_->bytes_nombres(), mapa_->inicio_nombres(), mapa_->tabla(), mapa_->bits_tabla(),
          mapa_->imprimibles()};
}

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
  for (const Arco& a : arcos()) respuesta(arco{nombre(a.desde), nombre(a.hasta)});
}

std::size_t AlmacenArcos::bytes_usados() const {
  return arcos_.size() * sizeof(Arco) + nombres_.bytes_usados() +
         (sal_inicio_.size() + ent_inicio_.size()) * sizeof(std::uint32_t) +
         (sal_destino_.size() + ent_origen_.size()) * sizeof(int);
}

}  // namespace senderos
