#include "paths/paseos.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace senderos {

// Depth-first over the arcs in store order, entering only nodes that reach
// the end in exactly the arcs left: every branch entered yields a walk, so no
// time goes into branches that would write nothing. Explicit levels, not
// recursion, since a walk may have millions of arcs. The first walk costs
// its L levels, each a look-up per successor tried (see Alcance::siguiente
// for why a node of many arcs costs them once where the sets are whole
// classes); each later one, the levels it goes back up and down again.
void paseos(const AlmacenArcos& arcos, int inicio, long long longitud, Alcance& alcance,
            const Respuesta<std::span<const int>>& respuesta) {
  if (inicio == AlmacenArcos::kNinguno || longitud < 1 || alcance.vacia()) return;
  std::vector<int> camino;             // x0 .. the current level
  std::vector<std::uint32_t> proximo;  // per level, the next arc to try
  // Address space only until a level is reached: growing by copies would
  // touch a long walk's pages twice and more.
  camino.reserve(static_cast<std::size_t>(longitud));
  proximo.reserve(static_cast<std::size_t>(longitud));
  camino.push_back(inicio);
  proximo.push_back(0);
  // How far: the walk's depth, of its length (the first walk goes down
  // without coming back).
  Ronda& ronda = alcance.ronda();
  const std::function<Avance()> medida = [&] {
    return Avance{camino.size(), static_cast<std::uint64_t>(longitud)};
  };
  ronda.medir(&medida);
  struct Olvidar {
    Ronda& r;
    ~Olvidar() { r.medir(nullptr); }
  } olvidar{ronda};
  while (!camino.empty()) {
    const long long resto = longitud - static_cast<long long>(camino.size()) + 1;
    const int x = camino.back();
    if (resto == 1) {
      // One answer at most: other copies of the last arc give no other walk.
      if (alcance.contiene(1, x)) respuesta(camino);
      camino.pop_back();
      proximo.pop_back();
      continue;
    }
    auto sal = arcos.sucesores_de(x);
    std::uint32_t& i = proximo.back();
    const bool entrado = i == 0 && camino.size() > 1;
    i = alcance.siguiente(x, sal, i, resto - 1);
    if (i < sal.size()) {
      const int z = sal[i++];
      camino.push_back(z);
      proximo.push_back(0);
    } else {
      // A node entered is in R(resto), so one of its successors is in
      // R(resto - 1). None is only where the sets, made from the
      // predecessors, are not those of the successors; each such end
      // would be one more branch that yields nothing.
      if (entrado) arcos.no_cuadra(x);
      camino.pop_back();
      proximo.pop_back();
    }
  }
}

void paseos(const AlmacenArcos& arcos, int inicio, int fin, long long longitud,
            const Respuesta<std::span<const int>>& respuesta, Alcance::Opciones opciones) {
  if (inicio == AlmacenArcos::kNinguno || fin == AlmacenArcos::kNinguno || longitud < 1) return;
  opciones.inicio = inicio;
  // The sets, then the walk over them: half of how far each, as both go
  // through some L levels.
  const Vigia vigia = std::move(opciones.vigia);
  opciones.vigia = vigia.parte(0, 2);
  Alcance alcance(arcos, fin, std::max(1LL, longitud - 1), std::move(opciones));
  alcance.vigilar(vigia.parte(1, 2));
  paseos(arcos, inicio, longitud, alcance, respuesta);
}

}  // namespace senderos
