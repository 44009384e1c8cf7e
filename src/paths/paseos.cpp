#include "paths/paseos.hpp"

#include <optional>

#include "paths/alcance.hpp"

namespace senderos {

namespace {

class CaminoLongitud {
 public:
  CaminoLongitud(const AlmacenArcos& arcos, int inicio, int fin, long long longitud,
                 const std::vector<int>* componente, int comp);
  // The next walk, or nothing.
  std::optional<std::vector<int>> siguiente();

 private:
  struct Nivel {
    int nodo;
    std::size_t proximo;
  };
  const AlmacenArcos& arcos_;
  int inicio_;
  long long longitud_;
  std::optional<Alcance> alcance_;
  std::vector<Nivel> pila_;
  bool empezado_ = false;
};

CaminoLongitud::CaminoLongitud(const AlmacenArcos& arcos, int inicio, int fin, long long longitud,
                               const std::vector<int>* componente, int comp)
    : arcos_(arcos), inicio_(inicio), longitud_(longitud) {
  if (inicio != AlmacenArcos::kNinguno && fin != AlmacenArcos::kNinguno && longitud >= 1)
    alcance_.emplace(arcos, fin, componente, comp);
}

// Depth-first over the arcs in store order, entering only nodes that reach
// fin in exactly the arcs left: every branch entered yields a walk, so no
// time goes into branches that would write nothing. Explicit levels, not
// recursion, since a walk may have tens of thousands of arcs.
std::optional<std::vector<int>> CaminoLongitud::siguiente() {
  if (!alcance_) return std::nullopt;
  if (!empezado_) {
    empezado_ = true;
    pila_.push_back({inicio_, 0});
  }
  while (!pila_.empty()) {
    const long long resto = longitud_ - static_cast<long long>(pila_.size()) + 1;
    Nivel& nivel = pila_.back();
    if (resto == 1) {
      // One answer at most: other copies of the last arc give no other walk.
      bool llega = alcance_->contiene(1, nivel.nodo);
      std::vector<int> camino;
      if (llega) {
        camino.reserve(pila_.size());
        for (const Nivel& v : pila_) camino.push_back(v.nodo);
      }
      pila_.pop_back();
      if (llega) return camino;
      continue;
    }
    auto sal = arcos_.sucesores_de(nivel.nodo);
    bool entrado = false;
    while (nivel.proximo < sal.size()) {
      int z = sal[nivel.proximo++];
      if (alcance_->contiene(resto - 1, z)) {
        pila_.push_back({z, 0});
        entrado = true;
        break;
      }
    }
    if (!entrado) pila_.pop_back();
  }
  return std::nullopt;
}

}  // namespace

void paseos(const AlmacenArcos& arcos, int inicio, int fin, long long longitud,
            const Respuesta<std::span<const int>>& respuesta, const std::vector<int>* componente, int comp) {
  CaminoLongitud caminos(arcos, inicio, fin, longitud, componente, comp);
  while (auto paseo = caminos.siguiente()) respuesta(*paseo);
}

}  // namespace senderos
