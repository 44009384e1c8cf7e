// The fast walk searches against the reference that builds every reach set
// from scratch, and against the literal search where it finishes, on random
// graphs with long transients and periodic components.
#include "paths/paseos.hpp"

#include <gtest/gtest.h>

#include "apoyo.hpp"
#include "cycles/ciclo_cerrado.hpp"
#include "cycles/grados.hpp"
#include "graph/componentes.hpp"
#include "oracle/alcance_ingenuo.hpp"
#include "oracle/literal.hpp"
#include "paths/grafos_azar.hpp"

namespace senderos {
namespace {

using prueba::GrafoAzar;

std::vector<std::vector<int>> primeros(const AlmacenArcos& a, int i, int f, long long l, std::size_t tope,
                                       Alcance::Opciones o = {}) {
  return literal::primeras<std::vector<int>>(tope, [&](const auto& r) {
    paseos(
        a, i, f, l, [&](std::span<const int> p) { r(std::vector<int>(p.begin(), p.end())); }, o);
  });
}

// The same arcs in the literal store, and a literal list back as numbers.
literal::Almacen literal_de(const std::vector<std::pair<int, int>>& pares) {
  literal::Almacen l;
  for (auto [x, y] : pares) l.guardar_arco(GrafoAzar::nombre(x), GrafoAzar::nombre(y));
  return l;
}
std::vector<int> numeros(const AlmacenArcos& a, const lista_nodos& l) {
  std::vector<int> r;
  for (const nodo& x : l) r.push_back(a.id(x));
  return r;
}

Alcance::Opciones con(Alcance::Motor m, std::size_t presupuesto = 0) {
  Alcance::Opciones o;
  o.motor = m;
  o.presupuesto = presupuesto;
  return o;
}

// The chain engine tells distinct successors apart three ways, by the
// number of arcs: one or two, up to 64, more. Hubs of each size, their arcs
// repeated and some leading outside the part the walks can use.
TEST(Paseos, CadenasConCentrosDeTodoTamano) {
  GrafoAzar azar(777);
  for (int caso = 0; caso < 12; ++caso) {
    std::vector<std::pair<int, int>> pares;
    const int centros = 1 + caso % 3, grado = caso < 6 ? 40 : 90;
    int siguiente = centros;
    for (int c = 0; c < centros; ++c)
      for (int k = 0; k < grado; ++k) {
        // A chain of k + 1 nodes from hub c to hub (c + 1) mod centros, its
        // first arc sometimes twice: every length once, so that no arc of a
        // hub can be lost without changing some set.
        const int largo = k + 1;
        pares.push_back({c, siguiente});
        if (azar.entre(0, 3) == 0) pares.push_back({c, siguiente});
        for (int i = 1; i < largo; ++i, ++siguiente) pares.push_back({siguiente, siguiente + 1});
        pares.push_back({siguiente++, (c + 1) % centros});
      }
    pares.push_back({0, siguiente});  // a dead end
    const AlmacenArcos a = GrafoAzar::cargar(pares);
    SCOPED_TRACE(caso);
    for (long long l : {3LL, 8LL, 31LL, 200LL}) {
      const int i = a.id(GrafoAzar::nombre(0)), f = a.id(GrafoAzar::nombre(centros > 1 ? 1 : 0));
      const auto esperado = ingenuo::paseos(a, i, f, l, 20);
      ASSERT_EQ(primeros(a, i, f, l, 20, con(Alcance::Motor::cadenas)), esperado) << l;
    }
  }
}

TEST(Paseos, LosPrimerosVeinteComoLaReferencia) {
  GrafoAzar azar(4321);
  for (int caso = 0; caso < 250; ++caso) {
    const auto pares = azar.pares(caso % 2 ? 12 : 40);
    const AlmacenArcos a = GrafoAzar::cargar(pares);
    const int n = a.num_nodos();
    SCOPED_TRACE(caso);
    for (int q = 0; q < 3; ++q) {
      const int i = azar.entre(0, n - 1), f = azar.entre(0, n - 1);
      const long long l = azar.entre(0, 3) == 0 ? azar.entre(1, 8) : azar.entre(1, 300);
      const auto esperado = ingenuo::paseos(a, i, f, l, 20);
      ASSERT_EQ(primeros(a, i, f, l, 20), esperado) << l;
      // Each engine alone, the moving set with a budget that splits it into
      // many blocks.
      ASSERT_EQ(primeros(a, i, f, l, 20, con(Alcance::Motor::conjuntos, 200)), esperado) << l;
      ASSERT_EQ(primeros(a, i, f, l, 20, con(Alcance::Motor::cadenas)), esperado) << l;
      ASSERT_EQ(primeros(a, i, f, l, 20, con(Alcance::Motor::capas)), esperado) << l;
      if (l <= 6 && n <= 16) {
        auto lit = literal::primeras<std::vector<int>>(20, [&](const auto& r) {
          literal::camino_longitud(literal_de(pares), a.nombre(i), a.nombre(f), l,
                                   [&](const lista_nodos& p) { r(numeros(a, p)); });
        });
        ASSERT_EQ(esperado, lit) << l;
      }
    }
  }
}

TEST(Paseos, CicloCerradoComoLaReferencia) {
  GrafoAzar azar(97);
  for (int caso = 0; caso < 300; ++caso) {
    const auto pares = azar.pares(caso % 2 ? 10 : 30);
    const AlmacenArcos a = GrafoAzar::cargar(pares);
    std::vector<int> candidatos(static_cast<std::size_t>(a.num_nodos()));
    for (int v = 0; v < a.num_nodos(); ++v) candidatos[static_cast<std::size_t>(v)] = v;
    if (caso % 3 == 0) std::shuffle(candidatos.begin(), candidatos.end(), azar.gen);
    SCOPED_TRACE(caso);
    const literal::Almacen lento = literal_de(pares);
    const long long distintos = literal::numero_arcos(lento, lento.nodos_del_grafo());
    for (long long k :
         {distintos, static_cast<long long>(azar.entre(1, 300)), static_cast<long long>(azar.entre(1, 6))}) {
      const auto esperado = ingenuo::ciclo_cerrado(a, candidatos, k);
      ASSERT_EQ(primer_ciclo_cerrado(a, candidatos, k), esperado) << k;
      if (k <= 6 && a.num_nodos() <= 14) {
        lista_nodos l;
        for (int v : candidatos) l.push_back(a.nombre(v));
        auto lit = literal::mostrar_ciclo(lento, l, k);
        ASSERT_EQ(lit.has_value(), esperado.has_value());
        if (lit) {
          ASSERT_EQ(numeros(a, *lit), *esperado);
        }
      }
    }
  }
}

// The families the engines are shaped by, small: tori, de Bruijn graphs and
// graphs of periods 2 to 12 (strongly connected, now and then with a piece of
// another period above or below them). The first 20 walks, with lengths
// chosen so that most queries have walks, over each engine and over a
// budget that splits the sets into blocks and leaves the period without
// phases; every set asked from a start, for the nodes it reaches; and the
// closed walk of option 7.
TEST(Paseos, ToroDeBruijnYPeriodicosComoLaReferencia) {
  GrafoAzar azar(2024);
  for (int caso = 0; caso < 120; ++caso) {
    std::vector<std::pair<int, int>> pares;
    if (caso % 3 == 0)
      pares = azar.toro(azar.entre(2, 9), azar.entre(2, 9));
    else if (caso % 3 == 1)
      pares = azar.de_bruijn(azar.entre(2, 3), azar.entre(1, 4));
    else
      pares = azar.periodico(2 + caso / 3 % 11, azar.entre(1, 5));
    const AlmacenArcos a = GrafoAzar::cargar(pares);
    const int n = a.num_nodos();
    SCOPED_TRACE(caso);
    for (int q = 0; q < 2; ++q) {
      const int i = azar.entre(0, n - 1), f = azar.entre(0, n - 1);
      const long long hasta = 300;
      const ingenuo::Alcance ref(a, f, hasta);
      std::vector<long long> con_paseo;
      for (long long l = 1; l <= hasta; ++l)
        if (ref.contiene(l, i)) con_paseo.push_back(l);
      const long long l =
          !con_paseo.empty() && azar.entre(0, 3) != 0
              ? con_paseo[static_cast<std::size_t>(azar.entre(0, static_cast<int>(con_paseo.size()) - 1))]
              : azar.entre(1, static_cast<int>(hasta));
      const auto esperado = ingenuo::paseos(a, i, f, l, 20);
      ASSERT_EQ(primeros(a, i, f, l, 20), esperado) << l;
      ASSERT_EQ(primeros(a, i, f, l, 20, con(Alcance::Motor::conjuntos, 200)), esperado) << l;
      ASSERT_EQ(primeros(a, i, f, l, 20, con(Alcance::Motor::cadenas)), esperado) << l;
      ASSERT_EQ(primeros(a, i, f, l, 20, con(Alcance::Motor::capas)), esperado) << l;

      Alcance::Opciones o = con(Alcance::Motor::conjuntos, q == 0 ? 0 : 200);
      o.inicio = i;
      Alcance r(a, f, hasta, o);
      std::vector<char> alcanzado(static_cast<std::size_t>(n), 0);
      std::vector<int> cola{i};
      alcanzado[static_cast<std::size_t>(i)] = 1;
      for (std::size_t k = 0; k < cola.size(); ++k)
        for (int z : a.sucesores_de(cola[k]))
          if (!alcanzado[static_cast<std::size_t>(z)]) {
            alcanzado[static_cast<std::size_t>(z)] = 1;
            cola.push_back(z);
          }
      for (long long j = hasta; j >= 0; j -= azar.entre(1, 3))
        for (int v : cola) ASSERT_EQ(r.contiene(j, v), ref.contiene(j, v)) << j << " " << v;
    }
    std::vector<int> candidatos(static_cast<std::size_t>(n));
    for (int v = 0; v < n; ++v) candidatos[static_cast<std::size_t>(v)] = v;
    if (caso % 2 == 0) std::shuffle(candidatos.begin(), candidatos.end(), azar.gen);
    for (long long k : {numero_arcos(a), static_cast<long long>(azar.entre(1, 300))})
      ASSERT_EQ(primer_ciclo_cerrado(a, candidatos, k), ingenuo::ciclo_cerrado(a, candidatos, k)) << k;
  }
}

// Every set of each engine, whole graph or one component, in the orders the
// walk search asks for them.
TEST(Paseos, LosConjuntosComoLaReferencia) {
  GrafoAzar azar(555);
  for (int caso = 0; caso < 150; ++caso) {
    const AlmacenArcos a = GrafoAzar::cargar(azar.pares(30));
    const Componentes c = componentes(a);
    const int n = a.num_nodos();
    const int t = azar.entre(0, n - 1);
    const long long hasta = azar.entre(1, 300);
    const bool restringido = caso % 2 == 1;
    SCOPED_TRACE(caso);
    ingenuo::Alcance ref(a, t, hasta, restringido ? &c.de : nullptr, c.de[static_cast<std::size_t>(t)]);
    for (auto [motor, presupuesto] : {std::pair{Alcance::Motor::conjuntos, std::size_t{0}},
                                      std::pair{Alcance::Motor::conjuntos, std::size_t{100}},
                                      std::pair{Alcance::Motor::cadenas, std::size_t{0}},
                                      std::pair{Alcance::Motor::capas, std::size_t{0}}}) {
      Alcance::Opciones o = con(motor, presupuesto);
      if (restringido) {
        o.componente.de = &c.de;
        o.componente.comp = c.de[static_cast<std::size_t>(t)];
      }
      Alcance r(a, t, hasta, o);
      std::vector<long long> orden;
      for (long long j = hasta; j >= 0; --j) orden.push_back(j);
      for (int k = 0; k < 40; ++k) orden.push_back(azar.entre(0, static_cast<int>(hasta)));
      for (long long j : orden)
        for (int v = 0; v < n; ++v) ASSERT_EQ(r.contiene(j, v), ref.contiene(j, v)) << j << " " << v;
    }
  }
}

// The moving set run on a cover of the view by any lag (a multiple of the
// view's period, as the cover makes it): the same sets, for every node and
// in the orders the walk search asks for them, the same first walks, and
// the same closed walks of option 7 over a component. On random graphs,
// tori, de Bruijn graphs and graphs of periods 2 to 7.
TEST(Paseos, SobreUnaCubiertaComoLaReferencia) {
  GrafoAzar azar(8080);
  for (int caso = 0; caso < 160; ++caso) {
    std::vector<std::pair<int, int>> pares;
    switch (caso % 4) {
      case 0: pares = azar.pares(20); break;
      case 1: pares = azar.toro(azar.entre(2, 6), azar.entre(2, 6)); break;
      case 2: pares = azar.de_bruijn(2, azar.entre(1, 4)); break;
      default: pares = azar.periodico(2 + caso / 4 % 6, azar.entre(1, 4)); break;
    }
    const AlmacenArcos a = GrafoAzar::cargar(pares);
    const int n = a.num_nodos();
    const long long retardo = azar.entre(1, 6);
    SCOPED_TRACE(caso);
    SCOPED_TRACE(retardo);
    Alcance::Opciones o = con(Alcance::Motor::conjuntos, caso % 3 == 0 ? 200 : 0);
    o.retardo = retardo;
    const int t = azar.entre(0, n - 1);
    const long long hasta = azar.entre(1, 200);
    const ingenuo::Alcance ref(a, t, hasta);
    {
      Alcance r(a, t, hasta, o);
      std::vector<long long> orden;
      for (long long j = hasta; j >= 0; --j) orden.push_back(j);
      for (int k = 0; k < 30; ++k) orden.push_back(azar.entre(0, static_cast<int>(hasta)));
      for (long long j : orden)
        for (int v = 0; v < n; ++v) ASSERT_EQ(r.contiene(j, v), ref.contiene(j, v)) << j << " " << v;
    }
    const int i = azar.entre(0, n - 1);
    const long long l = azar.entre(1, static_cast<int>(hasta));
    ASSERT_EQ(primeros(a, i, t, l, 20, o), ingenuo::paseos(a, i, t, l, 20)) << l;
    const ComponentesConPeriodo c = componentes_y_periodos(a);
    const int comp = c.de[static_cast<std::size_t>(i)];
    const long long p = c.periodo[static_cast<std::size_t>(comp)];
    if (p > 0) {
      o.componente = {&c.de, comp, &c.nivel, p, static_cast<int>(std::count(c.de.begin(), c.de.end(), comp))};
      Alcance r(a, i, hasta, o);
      const ingenuo::Alcance enc(a, i, hasta, &c.de, comp);
      for (long long j = hasta; j >= 0; --j)
        for (int v = 0; v < n; ++v) {
          if (c.de[static_cast<std::size_t>(v)] != comp) continue;
          ASSERT_EQ(r.contiene(j, v), enc.contiene(j, v)) << j;
        }
    }
  }
}

// Rings with one chord a node, v -> v+1 and v -> v+s: for lengths below
// the time their sets take to settle, the sets slide against the set one
// period before, and from 8 times the graph and the length in work the
// moving set takes a cover by the chord's slack. The same walks and sets either way.
TEST(Paseos, AnillosConUnaCuerdaComoLaReferencia) {
  GrafoAzar azar(1919);
  struct Caso {
    int n, s;
    long long l;
  };
  std::vector<Caso> casos = {{2000, 7, 1500}, {2001, 3, 1999}, {1000, 5, 901}, {3000, 9, 1201}};
  for (int k = 0; k < 40; ++k) {
    const int s = azar.entre(2, 12);
    casos.push_back({azar.entre(s + 2, 300), s, azar.entre(1, 600)});
  }
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.n);
    SCOPED_TRACE(c.s);
    std::vector<std::pair<int, int>> pares;
    for (int v = 0; v < c.n; ++v) {
      pares.push_back({v, (v + 1) % c.n});
      pares.push_back({v, (v + c.s) % c.n});
    }
    const AlmacenArcos a = GrafoAzar::cargar(pares);
    const int i = a.id(GrafoAzar::nombre(0));
    // An end that a walk of l arcs reaches, when there is one.
    const ingenuo::Alcance ref(a, i, c.l);
    int f = a.id(GrafoAzar::nombre(azar.entre(0, c.n - 1)));
    for (int v = 0; v < c.n; ++v)
      if (ref.contiene(c.l, v) && azar.entre(0, 3) == 0) f = v;
    ASSERT_EQ(primeros(a, i, f, c.l, 5), ingenuo::paseos(a, i, f, c.l, 5)) << c.l;
    Alcance::Opciones o;
    o.inicio = i;
    Alcance r(a, f, c.l, o);
    const ingenuo::Alcance hacia(a, f, c.l);
    for (long long j = c.l; j >= 0; j -= azar.entre(1, 5))
      for (int v = 0; v < c.n; ++v) ASSERT_EQ(r.contiene(j, v), hacia.contiene(j, v)) << j << " " << v;
  }
}

}  // namespace
}  // namespace senderos
