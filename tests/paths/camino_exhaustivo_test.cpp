// The path search against the literal one on every arc sequence over a few
// nodes: every pair of ends, answer list for answer list. Both searches look
// at names only to compare them, so a sequence with its nodes renamed gives
// the renamed answers: one sequence per renaming is enough (its nodes first
// appear in the order a, b, c, d).
#include <gtest/gtest.h>

#include "apoyo.hpp"

namespace senderos {
namespace {

using namespace prueba;

const std::vector<nodo> kNombres = {U"a", U"b", U"c", U"d"};

// Each answer as the positions of its names in kNombres.
using Respuestas = std::vector<std::vector<int>>;

Respuestas rapidas(const AlmacenArcos& a, int i, int f) {
  Respuestas r;
  camino(a, a.id(kNombres[static_cast<std::size_t>(i)]), a.id(kNombres[static_cast<std::size_t>(f)]),
         [&](std::span<const int> p) {
           r.emplace_back();
           for (int x : p) r.back().push_back(static_cast<int>(a.texto(x)[0] - 'a'));
         });
  return r;
}

Respuestas literales(const literal::Almacen& a, int i, int f) {
  Respuestas r;
  literal::camino(a, kNombres[static_cast<std::size_t>(i)], kNombres[static_cast<std::size_t>(f)], {},
                  [&](const lista_nodos& p) {
                    r.emplace_back();
                    for (const nodo& x : p) r.back().push_back(static_cast<int>(x[0] - U'a'));
                  });
  return r;
}

// Whether the nodes of the sequence first appear as 0, 1, 2, ...
bool canonica(const std::vector<int>& arcos, int n) {
  int siguiente = 0;
  for (int x : arcos)
    for (int v : {x / n, x % n}) {
      if (v > siguiente) return false;
      if (v == siguiente) ++siguiente;
    }
  return true;
}

// Every sequence of up to `max_arcos` arcs over `n` nodes.
void comparar_todas(int n, int max_arcos) {
  std::vector<int> arcos;  // arc i is (arcos[i] / n, arcos[i] % n)
  long long secuencias = 0;
  for (int m = 0; m <= max_arcos; ++m) {
    arcos.assign(static_cast<std::size_t>(m), 0);
    for (;;) {
      if (canonica(arcos, n)) {
        ++secuencias;
        Pares pares;
        for (int x : arcos)
          pares.push_back(
              {kNombres[static_cast<std::size_t>(x / n)], kNombres[static_cast<std::size_t>(x % n)]});
        AlmacenArcos rapido = almacen(pares);
        literal::Almacen lento = almacen_literal(pares);
        for (int i = 0; i < n; ++i)
          for (int f = 0; f < n; ++f) {
            const Respuestas r = literales(lento, i, f);
            ASSERT_EQ(rapidas(rapido, i, f), r) << testing::PrintToString(pares) << " de " << i << " a " << f;
            // Option 2 counts the same answers without their paths.
            const int ri = rapido.id(kNombres[static_cast<std::size_t>(i)]);
            const int rf = rapido.id(kNombres[static_cast<std::size_t>(f)]);
            std::size_t cuantas = 0;
            caminos_existentes(rapido, ri, rf, [&] { ++cuantas; });
            ASSERT_EQ(cuantas, r.size()) << testing::PrintToString(pares) << " de " << i << " a " << f;
            ASSERT_EQ(hay_camino(rapido, ri, rf), !r.empty()) << testing::PrintToString(pares);
          }
      }
      // The next sequence, as a number in base n * n.
      std::size_t k = 0;
      while (k < arcos.size() && ++arcos[k] == n * n) arcos[k++] = 0;
      if (k == arcos.size()) break;
    }
  }
  EXPECT_GT(secuencias, 1000);
}

TEST(CaminoExhaustivo, TresNodosHastaCincoArcos) { comparar_todas(3, 5); }

TEST(CaminoExhaustivo, CuatroNodosHastaCuatroArcos) { comparar_todas(4, 4); }

}  // namespace
}  // namespace senderos
