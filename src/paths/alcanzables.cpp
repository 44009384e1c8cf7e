#include "paths/alcanzables.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "graph/anchura.hpp"

namespace senderos {

namespace {

// The answers a few nodes behind the search, the name of each fetched as it
// is found: a caller writes each by its name, and in a large graph each name
// is a cache miss or two of its own, which one after another cost more than
// the search (bench/dependencias_bench, aleatorio/10000000/alcanzables: 35 %
// less with them fetched ahead). All are given at each of the search's
// checks and at its end, so that none waits for long.
class Retraso {
 public:
  Retraso(const AlmacenArcos& arcos, const Respuesta<int>& respuesta)
      : arcos_(arcos), respuesta_(respuesta) {}
  void dar(int v) {
    __builtin_prefetch(arcos_.texto(v).data());
    if (cuantos_ == kRetraso) soltar_uno();
    pendientes_[(primero_ + cuantos_++) % kRetraso] = v;
  }
  void soltar() {
    while (cuantos_ > 0) soltar_uno();
  }

 private:
  void soltar_uno() {
    const int v = pendientes_[primero_];
    primero_ = (primero_ + 1) % kRetraso;
    --cuantos_;
    respuesta_(v);
  }
  static constexpr std::size_t kRetraso = 16;
  const AlmacenArcos& arcos_;
  const Respuesta<int>& respuesta_;
  // The nodes found and not yet given, oldest first from primero_.
  std::array<int, kRetraso> pendientes_{};
  std::size_t primero_ = 0, cuantos_ = 0;
};

// The start is followed first and left unmarked, so that the first arc back
// into it, if any, gives it as an answer like any other node.
template <Sentido kSentido>
void buscar(const AlmacenArcos& arcos, int inicio, const Respuesta<int>& respuesta, const Vigia& vigia) {
  if (inicio == AlmacenArcos::kNinguno) return;
  Retraso retraso(arcos, respuesta);
  const Vigia comprobar = vigia ? Vigia([&](const Avance& a) {
    retraso.soltar();
    vigia(a);
  })
                                : Vigia();
  Ronda ronda(comprobar);
  // Each node once, with its arcs.
  ronda.trabajo(arcos.num_arcos() + static_cast<std::uint64_t>(arcos.num_nodos()));
  Marcas vistos(arcos.num_nodos());
  en_anchura<kSentido>(arcos, inicio, ronda, [&](int w) {
    if (!vistos.marcar(w)) return false;
    retraso.dar(w);
    return true;
  });
  retraso.soltar();
}

}  // namespace

void alcanzables(const AlmacenArcos& arcos, int desde, const Respuesta<int>& respuesta, const Vigia& vigia) {
  buscar<Sentido::adelante>(arcos, desde, respuesta, vigia);
}

void antecesores(const AlmacenArcos& arcos, int hasta, const Respuesta<int>& respuesta, const Vigia& vigia) {
  buscar<Sentido::atras>(arcos, hasta, respuesta, vigia);
}

}  // namespace senderos
