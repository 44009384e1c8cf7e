// Edge cases of the reach engines and of the closed-walk search.
#include <gtest/gtest.h>

#include "cycles/ciclo_cerrado.hpp"
#include "graph/componentes.hpp"
#include "oracle/alcance_ingenuo.hpp"
#include "oracle/literal.hpp"
#include "paths/grafos_azar.hpp"
#include "paths/paseos.hpp"

namespace senderos {
namespace {

using Pares = std::vector<std::pair<int, int>>;
using prueba::GrafoAzar;

Alcance::Opciones con(Alcance::Motor m, std::size_t presupuesto = 0) {
  Alcance::Opciones o;
  o.motor = m;
  o.presupuesto = presupuesto;
  return o;
}

void iguales(const AlmacenArcos& a, Alcance& r, const ingenuo::Alcance& ref, long long j) {
  for (int v = 0; v < a.num_nodos(); ++v) ASSERT_EQ(r.contiene(j, v), ref.contiene(j, v)) << j << " " << v;
}

// A ring of n nodes with a chord closing a cycle of n-1: the sets only repeat
// after about n*n steps.
Pares anillo_con_cuerda(int n) {
  Pares p;
  for (int i = 0; i < n; ++i) p.push_back({i, (i + 1) % n});
  p.push_back({n - 2, 0});
  return p;
}

// A query of any length costs what the sets take to repeat: on a dense
// bipartite graph that is a few steps, and then ten million arcs are
// answered at once, each set the one of its parity.
TEST(Alcance, UnaLongitudCualquieraSobreUnBipartitoDenso) {
  Pares p;
  for (int i = 0; i < 6; ++i)
    for (int j = 6; j < 12; ++j) {
      p.push_back({i, j});
      p.push_back({j, i});
    }
  const AlmacenArcos a = GrafoAzar::cargar(p);
  const ingenuo::Alcance ref(a, 0, 6);
  for (Alcance::Motor m : {Alcance::Motor::automatico, Alcance::Motor::conjuntos}) {
    long long llamadas = 0;
    Alcance::Opciones o = con(m);
    o.vigia = [&] { ++llamadas; };
    Alcance r(a, 0, 10000000, o);
    for (long long j : {9999999LL, 10000000LL, 29999LL, 30000LL, 5LL, 0LL, 1LL, 2LL})
      for (int v = 0; v < a.num_nodos(); ++v)
        ASSERT_EQ(r.contiene(j, v), ref.contiene(j % 2 == 0 && j > 0 ? 2 : j % 2 ? 1 : 0, v)) << j;
    EXPECT_LE(llamadas, 1);
  }
}

TEST(Alcance, BloquesRecalculadosConPocaMemoria) {
  const AlmacenArcos a = GrafoAzar::cargar(anillo_con_cuerda(31));
  const int t = a.id(GrafoAzar::nombre(5));
  const long long hasta = 700;  // inside the transient: every length only from 31 * 30 - 61 on
  ingenuo::Alcance ref(a, t, hasta);
  Alcance amplio(a, t, hasta, con(Alcance::Motor::conjuntos));
  // Blocks of 16 changes: the log is computed again from restart points
  // on the way down, many times.
  Alcance estrecho(a, t, hasta, con(Alcance::Motor::conjuntos, 64));
  for (long long j = hasta; j >= 0; --j) iguales(a, estrecho, ref, j);
  // Up again and about: the same sets.
  for (long long j : {0LL, 350LL, 349LL, 351LL, 700LL, 1LL, 699LL}) iguales(a, estrecho, ref, j);
  for (long long j = 0; j <= hasta; j += 7) iguales(a, amplio, ref, j);
}

// Once the transient is over, however long the length: every set is the
// whole graph, found as the transient ends and not by going on.
TEST(Alcance, TrasUnTransitorioLargoCualquierLongitud) {
  const AlmacenArcos a = GrafoAzar::cargar(anillo_con_cuerda(9));
  // Lengths 9 and 8: every length from 56 on closes, so from there on every
  // node is in every set.
  const long long hasta = 10000000;
  ingenuo::Alcance ref(a, 0, 200);
  for (std::size_t presupuesto : {std::size_t{0}, std::size_t{48}}) {
    long long llamadas = 0;
    Alcance::Opciones o = con(Alcance::Motor::conjuntos, presupuesto);
    o.vigia = [&] { ++llamadas; };
    Alcance r(a, 0, hasta, o);
    for (long long j = 200; j >= 0; --j) iguales(a, r, ref, j);
    for (int v = 0; v < a.num_nodos(); ++v) EXPECT_TRUE(r.contiene(hasta, v));
    EXPECT_LE(llamadas, 1) << presupuesto;
  }
}

// A target on no cycle, above cycles it reaches: no set but R(0) holds
// anything. The slots of its first steps are all equal ({t}) though they
// are not a repeat, since the target's slot empties at step q; a repeat
// taken without its phase, or an empty change below q taken for one, keeps
// t in R(q), R(2q), ...
TEST(Alcance, DestinoFueraDeLosCiclosQueAlcanza) {
  const std::vector<std::pair<const char*, Pares>> casos = {
      {"periodo 3", {{0, 1}, {1, 2}, {2, 3}, {3, 1}}},
      {"periodo 2", {{0, 1}, {1, 2}, {2, 1}}},
      {"periodo 4 y una cola", {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}, {4, 5}}},
  };
  for (const auto& [que, pares] : casos) {
    SCOPED_TRACE(que);
    const AlmacenArcos a = GrafoAzar::cargar(pares);
    const int t = a.id(GrafoAzar::nombre(0));
    const ingenuo::Alcance ref(a, t, 40);
    // A budget of 64 bytes keeps no log in memory after the first steps: the
    // repeat is then Brent's.
    for (auto [motor, presupuesto] : {std::pair{Alcance::Motor::automatico, std::size_t{0}},
                                      std::pair{Alcance::Motor::conjuntos, std::size_t{0}},
                                      std::pair{Alcance::Motor::conjuntos, std::size_t{64}},
                                      std::pair{Alcance::Motor::cadenas, std::size_t{0}},
                                      std::pair{Alcance::Motor::capas, std::size_t{0}}}) {
      Alcance::Opciones o = con(motor, presupuesto);
      o.inicio = a.id(GrafoAzar::nombre(1));
      Alcance r(a, t, 40, o);
      for (long long j = 0; j <= 40; ++j) iguales(a, r, ref, j);
    }
  }
}

// Walk answers that go back up across block boundaries again and again.
TEST(Alcance, RetrocesoEntreBloques) {
  Pares p = anillo_con_cuerda(11);
  p.push_back({3, 7});
  p.push_back({7, 3});
  const AlmacenArcos a = GrafoAzar::cargar(p);
  for (long long l : {60LL, 131LL, 250LL}) {
    const auto esperado = ingenuo::paseos(a, 0, 4, l, 300);
    ASSERT_FALSE(esperado.empty());
    for (std::size_t presupuesto : {std::size_t{32}, std::size_t{200}}) {
      // One more than expected: the search has no further walk.
      auto r = literal::primeras<std::vector<int>>(esperado.size() + 1, [&](const auto& resp) {
        paseos(
            a, 0, 4, l, [&](std::span<const int> w) { resp(std::vector<int>(w.begin(), w.end())); },
            con(Alcance::Motor::conjuntos, presupuesto));
      });
      if (esperado.size() == 300) r.resize(300);
      ASSERT_EQ(r, esperado) << l;
    }
  }
}

TEST(Alcance, AnillosLargosPorUnCentro) {
  // Ten cycles of lengths 100 .. 109 through node 0.
  Pares p;
  int n = 1;
  for (int c = 0; c < 10; ++c) {
    int l = 100 + c;
    p.push_back({0, n});
    for (int i = 0; i < l - 2; ++i) p.push_back({n + i, n + i + 1});
    p.push_back({n + l - 2, 0});
    n += l - 1;
  }
  const AlmacenArcos a = GrafoAzar::cargar(p);
  Alcance r(a, 0, 3000);
  ingenuo::Alcance ref(a, 0, 3000);
  for (long long j : {3000LL, 2999LL, 1000LL, 209LL, 200LL, 100LL, 99LL, 0LL}) iguales(a, r, ref, j);
}

// Sets that double into the whole graph (de Bruijn), that run round a torus
// and that grow by a node a step (a ring with chords): the same sets as the
// reference, whichever engine takes them.
TEST(Alcance, DeBruijnToroYAnilloConCuerdas) {
  GrafoAzar azar(31);
  struct Caso {
    const char* que;
    Pares arcos;
    int destino;
  };
  Pares cuerdas;
  for (int i = 0; i < 20000; ++i) {
    cuerdas.push_back({i, (i + 1) % 20000});
    cuerdas.push_back({i, (i + 2) % 20000});
  }
  const Caso casos[] = {
      {"de Bruijn B(2, 12)", azar.de_bruijn(2, 12), 1365},
      {"toro 40 x 40", azar.toro(40, 40), 0},
      {"anillo de 20000 con cuerdas", cuerdas, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const AlmacenArcos a = GrafoAzar::cargar(c.arcos);
    const int t = a.id(GrafoAzar::nombre(c.destino));
    const long long hasta = 5000;
    Alcance r(a, t, hasta);
    const ingenuo::Alcance ref(a, t, 200);
    for (long long j : {0LL, 1LL, 11LL, 12LL, 13LL, 79LL, 80LL, 81LL, 199LL, 200LL}) iguales(a, r, ref, j);
  }
}

struct CasoCiclo {
  const char* que;
  Pares arcos;
  std::vector<int> candidatos;  // node numbers as typed
  long long k;
};

TEST(Alcance, CiclosCerrados) {
  // A figure eight through 0: cycles 0-1-2 and 0-3-4-5-6.
  const Pares ocho = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 0}};
  const std::vector<CasoCiclo> casos = {
      {"eslabon que hereda de su cadena", ocho, {4, 0}, 8},
      {"eslabon sin paseo, luego otro que si", ocho, {1, 4}, 5},
      {"cadenas de un mismo origen, respuestas distintas", ocho, {2, 5, 0}, 3},
      {"ninguno", ocho, {1, 4, 0}, 7},
      {"ciclo simple", {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}, {2}, 10},
      {"ciclo simple y k que no es multiplo", {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}, {2}, 7},
      {"periodo 2 y k impar", {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 3}, {3, 0}}, {0, 1, 2, 3}, 9},
      {"periodo 2 y k par", {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 3}, {3, 0}}, {3, 1}, 10},
      {"fuera de todo ciclo", {{0, 1}, {1, 2}, {2, 1}}, {0, 1}, 4},
      {"lazo", {{0, 0}, {0, 1}, {1, 0}}, {1}, 5},
  };
  for (const auto& caso : casos) {
    const AlmacenArcos a = GrafoAzar::cargar(caso.arcos);
    std::vector<int> cand;
    for (int v : caso.candidatos) cand.push_back(a.id(GrafoAzar::nombre(v)));
    EXPECT_EQ(primer_ciclo_cerrado(a, cand, caso.k), ingenuo::ciclo_cerrado(a, cand, caso.k)) << caso.que;
  }
  // And what they are, for a few.
  const AlmacenArcos a = GrafoAzar::cargar(ocho);
  auto nombres = [&](const std::optional<std::vector<int>>& p) {
    std::vector<int> r;
    if (p)
      for (int v : *p) r.push_back(std::stoi(std::string(a.texto(v).substr(1))));
    return r;
  };
  auto en = [&](std::vector<int> v) {
    for (int& x : v) x = a.id(GrafoAzar::nombre(x));
    return v;
  };
  EXPECT_EQ(nombres(primer_ciclo_cerrado(a, en({4, 0}), 8)), (std::vector<int>{4, 5, 6, 0, 1, 2, 0, 3}));
  EXPECT_EQ(nombres(primer_ciclo_cerrado(a, en({1, 4}), 5)), (std::vector<int>{4, 5, 6, 0, 3}));
  EXPECT_EQ(nombres(primer_ciclo_cerrado(a, en({1, 4, 0}), 7)), std::vector<int>{});
}

TEST(Alcance, LaVigiaPuedeParar) {
  // A ring with chords: i -> i+1 and i -> i+2.
  Pares cuerdas;
  for (int i = 0; i < 3000; ++i) {
    cuerdas.push_back({i, (i + 1) % 3000});
    cuerdas.push_back({i, (i + 2) % 3000});
  }
  const AlmacenArcos a = GrafoAzar::cargar(cuerdas);
  const AlmacenArcos b = GrafoAzar::cargar(anillo_con_cuerda(3000));
  int llamadas = 0;
  struct Basta {};
  auto vigia = [&] {
    if (++llamadas == 1) throw Basta{};
  };
  Alcance::Opciones o = con(Alcance::Motor::conjuntos);
  o.vigia = vigia;
  EXPECT_THROW(paseos(
                   a, 0, 0, 32767, [](std::span<const int>) {}, o),
               Basta);
  EXPECT_EQ(llamadas, 1);
  llamadas = 0;
  std::vector<int> todos(3000);
  for (int v = 0; v < 3000; ++v) todos[static_cast<std::size_t>(v)] = v;
  EXPECT_THROW(primer_ciclo_cerrado(b, todos, 5000000, vigia), Basta);
  EXPECT_EQ(llamadas, 1);
  // Without a hook the same search ends.
  llamadas = 0;
  auto p = primera<std::vector<int>>([&](const auto& r) {
    paseos(
        a, 0, 0, 32767, [&](std::span<const int> w) { r(std::vector<int>(w.begin(), w.end())); },
        con(Alcance::Motor::conjuntos));
  });
  ASSERT_TRUE(p);
  EXPECT_EQ(p->size(), 32767U);
  EXPECT_EQ(llamadas, 0);
}

// The work of a query as the hook counts it (one call every Ronda::kCada
// units, arcs and nodes looked at) stays within a few times the graph and the
// length where it used to grow with their product: on a torus whose sets of
// the period do not fit the budget as bitmaps, which a walk moved length by
// length, and at a node with many arcs before the one the walk takes, visited
// at every level.
TEST(Alcance, TrabajoLinealEnToroYNodoDeMuchosArcos) {
  const int lado = 200;
  auto en = [&](int i, int j) { return (i % lado) * lado + j % lado; };
  Pares toro;
  for (int i = 0; i < lado; ++i)
    for (int j = 0; j < lado; ++j) {
      toro.push_back({en(i, j), en(i, j + 1)});
      toro.push_back({en(i, j), en(i + 1, j)});
    }
  const AlmacenArcos t = GrafoAzar::cargar(toro);
  Pares centro;
  for (int k = 0; k < 5000; ++k) centro.push_back({0, 2 + k});
  centro.push_back({0, 0});
  centro.push_back({0, 1});
  const AlmacenArcos c = GrafoAzar::cargar(centro);
  auto id = [](const AlmacenArcos& a, int v) { return a.id(GrafoAzar::nombre(v)); };

  long long llamadas = 0;
  const Vigia vigia = [&] { ++llamadas; };
  auto paseo = [&](const AlmacenArcos& a, int i, int f, long long l, std::size_t presupuesto) {
    Alcance::Opciones o = con(Alcance::Motor::conjuntos, presupuesto);
    o.vigia = vigia;
    return primera<std::vector<int>>([&](const auto& r) {
      paseos(
          a, i, f, l, [&](std::span<const int> w) { r(std::vector<int>(w.begin(), w.end())); }, o);
    });
  };
  auto cota = [](const AlmacenArcos& a, long long l) {
    return 16 * (static_cast<long long>(a.num_nodos() + a.num_arcos()) + l) / Ronda::kCada + 2;
  };
  // 32767 = 167 mod 200: a walk to a node 167 arcs away.
  auto p = paseo(t, id(t, 0), id(t, en(80, 87)), 32767, 1 << 16);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->size(), 32767U);
  EXPECT_LE(llamadas, cota(t, 32767)) << "opcion 6 en el toro";
  llamadas = 0;
  std::vector<int> todos(static_cast<std::size_t>(t.num_nodos()));
  for (int v = 0; v < t.num_nodos(); ++v) todos[static_cast<std::size_t>(v)] = v;
  const long long k = 2 * lado * lado;
  auto cerrado = primer_ciclo_cerrado(t, todos, k, vigia);
  ASSERT_TRUE(cerrado);
  EXPECT_EQ(cerrado->size(), static_cast<std::size_t>(k));
  EXPECT_LE(llamadas, cota(t, k)) << "opcion 7 en el toro";
  llamadas = 0;
  p = paseo(c, id(c, 0), id(c, 1), 30000, 0);
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, std::vector<int>(30000, id(c, 0)));
  EXPECT_LE(llamadas, cota(c, 30000)) << "nodo de muchos arcos";
}

// Ten long rings through one node, asked for lengths far below the time
// their sets take to settle: the sets move round the rings at every step,
// about twenty nodes in and out, while only the centre has a choice. A
// query costs a few times the graph and the length, not the length times
// the rings; and the closed walk of option 7 from the centre the same.
TEST(Alcance, TrabajoLinealEnAnillosPorUnCentro) {
  Pares p;
  int n = 1;
  for (int c = 0; c < 10; ++c) {
    const int l = 1000 + c;
    p.push_back({0, n});
    for (int i = 0; i < l - 2; ++i) p.push_back({n + i, n + i + 1});
    p.push_back({n + l - 2, 0});
    n += l - 1;
  }
  const AlmacenArcos a = GrafoAzar::cargar(p);
  const long long hasta = 100000;
  const long long cota =
      (8 * static_cast<long long>(a.num_nodos() + a.num_arcos()) + hasta / 2) / Ronda::kCada;
  long long llamadas = 0;
  Alcance::Opciones o;
  o.vigia = [&] { ++llamadas; };
  {
    Alcance r(a, 0, hasta, o);
    EXPECT_TRUE(r.contiene(hasta, 0));  // a hundred times round the first ring
    EXPECT_FALSE(r.contiene(1999, 0));  // two rings make 2000 at least
  }
  EXPECT_LE(llamadas, cota) << "los conjuntos";
  llamadas = 0;
  const std::vector<int> centro{0};
  const auto cerrado = primer_ciclo_cerrado(a, centro, hasta, o.vigia);
  ASSERT_TRUE(cerrado);
  EXPECT_EQ(cerrado->size(), static_cast<std::size_t>(hasta));
  EXPECT_LE(llamadas, cota + 2 * hasta / Ronda::kCada) << "el paseo cerrado";
}

// A ring with a chord of seven at every node, asked for lengths below the
// time its sets take to settle (about half the ring): the nodes that reach
// the end in j arcs are some j nodes six apart, none of them in the set two
// steps before, so the sets change by twice their size at every step.
// Option 6 at 32767 arcs and option 7's closed walk cost some times the
// graph and the length (the sets first tried as they are, up to 8 times the
// graph and the length), where they used to grow with their product.
TEST(Alcance, TrabajoLinealEnUnAnilloConCuerdas) {
  const int n = 20000;
  Pares p;
  for (int v = 0; v < n; ++v) {
    p.push_back({v, (v + 1) % n});
    p.push_back({v, (v + 7) % n});
  }
  const AlmacenArcos a = GrafoAzar::cargar(p);
  auto id = [&](int v) { return a.id(GrafoAzar::nombre(v)); };
  long long llamadas = 0;
  const Vigia vigia = [&] { ++llamadas; };
  auto cota = [&](long long l) {
    return 16 * (static_cast<long long>(a.num_nodos() + a.num_arcos()) + l) / Ronda::kCada + 2;
  };
  Alcance::Opciones o;
  o.vigia = vigia;
  const auto paseo = primera<std::vector<int>>([&](const auto& r) {
    paseos(
        a, id(0), id(5), 32767, [&](std::span<const int> w) { r(std::vector<int>(w.begin(), w.end())); }, o);
  });
  ASSERT_TRUE(paseo);
  EXPECT_EQ(paseo->size(), 32767U);
  EXPECT_LE(llamadas, cota(32767)) << "opcion 6";
  llamadas = 0;
  const std::vector<int> primero{id(0)};
  const auto cerrado = primer_ciclo_cerrado(a, primero, 2 * n, vigia);
  ASSERT_TRUE(cerrado);
  EXPECT_EQ(cerrado->size(), static_cast<std::size_t>(2 * n));
  EXPECT_LE(llamadas, cota(2 * n)) << "opcion 7";
}

}  // namespace
}  // namespace senderos

namespace senderos {
namespace {

// Walks one after another: between two answers the search goes back up a
// few levels and down again, and the sets it passes through must not be
// rebuilt from their changes each time. On a random graph the sets below
// the repeat differ by most of the nodes from one length to the next.
TEST(Alcance, MuchasRespuestasNoRehacenLosConjuntos) {
  std::mt19937 azar(5);
  const int n = 20000;
  Pares p;
  for (int i = 0; i < 4 * n; ++i)
    p.push_back({std::uniform_int_distribution<int>(0, n - 1)(azar),
                 std::uniform_int_distribution<int>(0, n - 1)(azar)});
  const AlmacenArcos a = GrafoAzar::cargar(p);
  long long llamadas = 0;
  Alcance::Opciones o = con(Alcance::Motor::conjuntos);
  o.vigia = [&] { ++llamadas; };
  long long dadas = 0;
  struct Basta {};
  try {
    paseos(
        a, a.id(GrafoAzar::nombre(p[0].first)), a.id(GrafoAzar::nombre(p[1].second)), 20,
        [&](std::span<const int>) {
          if (++dadas == 2000) throw Basta{};
        },
        o);
  } catch (const Basta&) {
  }
  EXPECT_EQ(dadas, 2000);
  // The graph, and each answer's levels, a few times over; moving the set
  // through its changes at every answer took 20 times this.
  EXPECT_LE(
      llamadas,
      16 * (a.num_nodos() + static_cast<long long>(a.num_arcos()) + 20 + dadas * 20) / Ronda::kCada + 2);
}

}  // namespace
}  // namespace senderos
