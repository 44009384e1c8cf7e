// Long computations call their caller's check often, and stop as soon as it
// throws; every option hands its session's check down.
#include <gtest/gtest.h>

#include <functional>

#include "apoyo.hpp"
#include "cycles/ciclo_cerrado.hpp"
#include "cycles/ciclos.hpp"
#include "cycles/circuito_euleriano.hpp"
#include "cycles/grados.hpp"
#include "cycles/orden_topologico.hpp"
#include "cycles/semiconexo.hpp"
#include "graph/componentes.hpp"
#include "graph/lista_componentes.hpp"
#include "paths/alcance.hpp"
#include "paths/alcanzables.hpp"
#include "paths/mas_corto.hpp"
#include "paths/paseos.hpp"

namespace senderos {
namespace {

using namespace prueba;

constexpr int kNodos = 40000;

std::string n(int i) { return "n" + std::to_string(i); }

// n0 -> n1 -> ... with a chord i -> i+2, and y -> z -> n0: no cycle, and z
// is reached from nowhere the search from n0 goes, so it looks at every arc.
AlmacenArcos escalera(bool indexado = true) {
  AlmacenArcos a;
  a.guardar_arco_utf8("z", n(0));
  a.guardar_arco_utf8("y", "z");
  for (int i = 0; i + 2 < kNodos; ++i) {
    a.guardar_arco_utf8(n(i), n(i + 1));
    a.guardar_arco_utf8(n(i), n(i + 2));
  }
  if (indexado) a.indexar();
  return a;
}
const AlmacenArcos& escalera_indexada() {
  static const AlmacenArcos a = escalera();
  return a;
}

// The same steps closed into a ring: every degree is 4, and one component.
AlmacenArcos anillo() {
  AlmacenArcos a;
  for (int i = 0; i < kNodos; ++i) {
    a.guardar_arco_utf8(n(i), n((i + 1) % kNodos));
    a.guardar_arco_utf8(n(i), n((i + 2) % kNodos));
  }
  a.indexar();
  return a;
}
const AlmacenArcos& anillo_indexado() {
  static const AlmacenArcos a = anillo();
  return a;
}

struct Alto {};

TEST(Vigia, CadaBusquedaLargaSeParaCuandoLaComprobacionLanza) {
  static const AlmacenArcos& e = escalera_indexada();
  static const AlmacenArcos& r = anillo_indexado();
  struct Caso {
    const char* nombre;
    std::function<void(const Vigia&)> correr;
  };
  const std::vector<Caso> casos = {
      {"indexar",
       [](const Vigia& v) {
         AlmacenArcos a = escalera(false);
         a.indexar(v);
       }},
      {"camino",
       [](const Vigia& v) {
         camino(
             e, e.id_utf8(n(0)), e.id_utf8("z"), [](auto) {}, v);
       }},
      {"hay_camino", [](const Vigia& v) { hay_camino(e, e.id_utf8(n(0)), e.id_utf8("z"), v); }},
      {"existen_ciclos", [](const Vigia& v) { existen_ciclos(e, v); }},
      {"componentes", [](const Vigia& v) { componentes(e, v); }},
      {"componentes_y_periodos", [](const Vigia& v) { componentes_y_periodos(e, v); }},
      {"componentes_y_periodos de un anillo", [](const Vigia& v) { componentes_y_periodos(r, v); }},
      {"semiconexo", [](const Vigia& v) { semiconexo(e, v); }},
      {"numero_arcos", [](const Vigia& v) { numero_arcos(r, v); }},
      {"primer_grado_impar", [](const Vigia& v) { primer_grado_impar(r, v); }},
      {"alcanzables",
       [](const Vigia& v) {
         alcanzables(
             e, e.id_utf8(n(0)), [](int) {}, v);
       }},
      {"antecesores",
       [](const Vigia& v) {
         antecesores(
             e, e.id_utf8(n(kNodos - 1)), [](int) {}, v);
       }},
      {"cada_componente",
       [](const Vigia& v) {
         cada_componente(
             r, [](auto) {}, v);
       }},
      {"componente_de",
       [](const Vigia& v) {
         componente_de(
             r, 0, [](auto) {}, v);
       }},
      {"orden_topologico", [](const Vigia& v) { orden_topologico(e, v); }},
  };
  for (const auto& caso : casos) {
    // Often enough: about once every 2^14 arcs or nodes looked at.
    int llamadas = 0;
    caso.correr([&] { ++llamadas; });
    EXPECT_GE(llamadas, 2 * kNodos / static_cast<int>(Ronda::kCada) - 1) << caso.nombre;
    // And nothing more once it throws.
    llamadas = 0;
    EXPECT_THROW(caso.correr([&] {
      if (++llamadas == 2) throw Alto{};
    }),
                 Alto)
        << caso.nombre;
    EXPECT_EQ(llamadas, 2) << caso.nombre;
  }
}

// The check is told how far the computation said it was at its last step.
TEST(Vigia, LaRondaDiceElUltimoAvance) {
  std::vector<Avance> vistos;
  const Vigia v = [&](const Avance& a) { vistos.push_back(a); };
  Ronda r(v);
  for (unsigned i = 0; i < 3 * Ronda::kCada; ++i) {
    if (i % 1000 == 0) r.avance(i / 1000, 50);
    r.paso();
  }
  // The checks at steps 2^14, 2 * 2^14 and 3 * 2^14.
  const std::vector<Avance> esperados = {{16, 50}, {32, 50}, {49, 50}};
  EXPECT_EQ(vistos, esperados);
  EXPECT_DOUBLE_EQ(vistos[1].fraccion(), 32.0 / 50);
  EXPECT_LT(Avance{}.fraccion(), 0);
  EXPECT_DOUBLE_EQ((Avance{70, 50}).fraccion(), 1.0);
}

// A search of bounded work is as far as the part of that work counted so
// far, units of pasos included, whatever the check falls on.
TEST(Vigia, ElTrabajoContadoEsElAvance) {
  std::vector<Avance> vistos;
  const Vigia v = [&](const Avance& a) { vistos.push_back(a); };
  Ronda r(v);
  r.trabajo(4 * Ronda::kCada);
  for (unsigned i = 0; i < Ronda::kCada; ++i) r.paso();
  r.pasos(Ronda::kCada - 10);
  r.pasos(30);                // ends the round 20 units past it
  r.pasos(3 * Ronda::kCada);  // more than it said: never past the whole
  const std::vector<Avance> esperados = {{Ronda::kCada, 4 * Ronda::kCada},
                                         {2 * Ronda::kCada + 20, 4 * Ronda::kCada},
                                         {4 * Ronda::kCada, 4 * Ronda::kCada}};
  EXPECT_EQ(vistos, esperados);
  // What the search says itself comes first.
  vistos.clear();
  r.avance(1, 3);
  r.pasos(Ronda::kCada);
  EXPECT_EQ(vistos, (std::vector<Avance>{Avance{1, 3}}));
}

TEST(Vigia, UnaComprobacionSinAvanceYUnaVacia) {
  int llamadas = 0;
  const Vigia v = [&] { ++llamadas; };
  ASSERT_TRUE(v);
  v(Avance{1, 2});
  v();
  EXPECT_EQ(llamadas, 2);
  EXPECT_FALSE(Vigia{});
  EXPECT_FALSE(Vigia(std::function<void()>{}));
  EXPECT_FALSE(Vigia{}.parte(1, 2));
}

// A part's progress is the whole's, within the part's unit.
TEST(Vigia, UnaParteCuentaDentroDeSuUnidad) {
  struct Caso {
    std::uint64_t hecho, total;  // the part, of the whole
    Avance hijo;                 // what the part says
    double fraccion;             // what the whole's check is told
  };
  const std::vector<Caso> casos = {
      {2, 4, {1, 2}, 2.5 / 4}, {2, 4, {0, 0}, 2.0 / 4},       {0, 3, {3, 3}, 1.0 / 3},
      {3, 4, {9, 3}, 4.0 / 4}, {0, 1, {1, 1024}, 1.0 / 1024}, {2, 0, {1, 2}, -1.0},
  };
  for (const auto& caso : casos) {
    double visto = -2;
    const Vigia todo = [&](const Avance& a) { visto = a.fraccion(); };
    todo.parte(caso.hecho, caso.total)(caso.hijo);
    EXPECT_DOUBLE_EQ(visto, caso.fraccion) << caso.hecho << "/" << caso.total;
  }
  // Parts of parts.
  double visto = -2;
  const Vigia todo = [&](const Avance& a) { visto = a.fraccion(); };
  todo.parte(1, 2).parte(1, 2)(Avance{0, 0});
  EXPECT_DOUBLE_EQ(visto, 0.75);
}

// The reach sets to n1, by the engine asked for.
void alcance(const AlmacenArcos& a, Alcance::Motor motor, long long hasta, const Vigia& v) {
  Alcance::Opciones o;
  o.motor = motor;
  o.vigia = v;
  Alcance al(a, a.id_utf8(n(1)), hasta, o);
}

// The searches that know their size say how far they are: at every check
// the same total, and a part done that never goes back nor past it.
TEST(Vigia, LasBusquedasDicenCuantoLlevan) {
  static const AlmacenArcos& e = escalera_indexada();
  static const AlmacenArcos& r = anillo_indexado();
  struct Caso {
    const char* nombre;
    std::function<void(const Vigia&)> correr;
    double al_final;  // at least this part done at the last check
  };
  const std::vector<Caso> casos = {
      {"camino",
       [](const Vigia& v) {
         camino(
             e, e.id_utf8(n(0)), e.id_utf8("z"), [](auto) {}, v);
       },
       0.9},
      {"hay_camino", [](const Vigia& v) { hay_camino(e, e.id_utf8(n(0)), e.id_utf8("z"), v); }, 0.9},
      {"existen_ciclos", [](const Vigia& v) { existen_ciclos(e, v); }, 0.9},
      {"numero_arcos", [](const Vigia& v) { numero_arcos(r, v); }, 0.7},
      {"primer_grado_impar", [](const Vigia& v) { primer_grado_impar(r, v); }, 0.7},
      {"mas_corto",
       [](const Vigia& v) {
         mas_corto(
             e, e.id_utf8(n(0)), e.id_utf8("z"), [](auto) {}, v);
       },
       0.9},
      {"circuito_euleriano", [](const Vigia& v) { circuito_euleriano(r, v); }, 0.7},
      {"componentes", [](const Vigia& v) { componentes(e, v); }, 0.7},
      {"componentes_y_periodos", [](const Vigia& v) { componentes_y_periodos(e, v); }, 0.7},
      {"componentes_y_periodos fuerte", [](const Vigia& v) { componentes_y_periodos(r, v); }, 0.3},
      {"alcance cadenas", [](const Vigia& v) { alcance(r, Alcance::Motor::cadenas, 1000, v); }, 0.7},
      {"alcance capas", [](const Vigia& v) { alcance(r, Alcance::Motor::capas, 2000, v); }, 0.7},
      {"alcance conjuntos", [](const Vigia& v) { alcance(r, Alcance::Motor::conjuntos, 32767, v); }, 0.3},
      {"paseos",
       [](const Vigia& v) {
         Alcance::Opciones o;
         o.vigia = v;
         struct Basta {};  // the first walk: there are very many
         try {
           paseos(
               r, r.id_utf8(n(0)), r.id_utf8(n(1)), 32767, [](auto) { throw Basta{}; }, o);
         } catch (const Basta&) {
         }
       },
       0.5},
      // No candidate has a closed walk of 3 arcs: every one is tried.
      {"primer_ciclo_cerrado",
       [](const Vigia& v) {
         const std::vector<int> candidatos = {0, 1, 2, 3, 4, 5, 6, 7};
         primer_ciclo_cerrado(r, candidatos, 3, v);
       },
       0.8},
      {"alcanzables",
       [](const Vigia& v) {
         alcanzables(
             e, e.id_utf8(n(0)), [](int) {}, v);
       },
       0.9},
      {"antecesores",
       [](const Vigia& v) {
         antecesores(
             e, e.id_utf8(n(kNodos - 1)), [](int) {}, v);
       },
       0.9},
      {"cada_componente",
       [](const Vigia& v) {
         cada_componente(
             r, [](auto) {}, v);
       },
       0.7},
      {"componente_de",
       [](const Vigia& v) {
         componente_de(
             r, 0, [](auto) {}, v);
       },
       0.8},
      {"orden_topologico", [](const Vigia& v) { orden_topologico(e, v); }, 0.8},
      // A cycle: the order stops early and the walk back is what is left.
      {"orden_topologico con ciclo", [](const Vigia& v) { orden_topologico(r, v); }, 0.0},
  };
  for (const auto& caso : casos) {
    std::vector<Avance> vistos;
    caso.correr([&](const Avance& a) { vistos.push_back(a); });
    ASSERT_GE(vistos.size(), 2U) << caso.nombre;
    const std::uint64_t total = vistos.back().total;
    EXPECT_GT(total, 0U) << caso.nombre;
    for (std::size_t i = 0; i < vistos.size(); ++i) {
      EXPECT_LE(vistos[i].hecho, total) << caso.nombre;
      if (i > 0) {
        EXPECT_GE(vistos[i].fraccion(), vistos[i - 1].fraccion()) << caso.nombre << " " << i;
      }
    }
    EXPECT_GE(vistos.back().fraccion(), caso.al_final) << caso.nombre;
  }
}

// A closed walk found at the first of many candidates: its reach sets and
// its walk move the line, which a share per candidate would have kept at
// the first candidate's 1/40000th.
TEST(Vigia, ElPrimerCandidatoMueveLaLinea) {
  static const AlmacenArcos& r = anillo_indexado();
  std::vector<int> candidatos(static_cast<std::size_t>(r.num_nodos()));
  for (int v = 0; v < r.num_nodos(); ++v) candidatos[static_cast<std::size_t>(v)] = v;
  double mas = 0;
  ASSERT_TRUE(primer_ciclo_cerrado(r, candidatos, 30000,
                                   [&](const Avance& a) { mas = std::max(mas, a.fraccion()); }));
  EXPECT_GT(mas, 0.75);
}

TEST(Vigia, IndexarParadoSeRehaceEntero) {
  AlmacenArcos a = escalera(false);
  EXPECT_THROW(a.indexar([] { throw Alto{}; }), Alto);
  a.indexar();
  EXPECT_EQ(a.sucesores_de(a.id_utf8(n(7))).size(), 2U);
  EXPECT_EQ(a.predecesores_de(a.id_utf8(n(0)))[0], a.id_utf8("z"));
}

// The options give the session's check to their searches: a check that
// says "stop" at its first call ends the program as a lost terminal does.
TEST(Vigia, CadaOpcionPasaLaComprobacion) {
  struct Caso {
    int opcion;
    std::vector<std::u32string> lineas;
    bool anillo;
  };
  const std::vector<Caso> casos = {
      {2, {U"n0", U"z"}, false},
      {3, {U"n0", U"z"}, false},
      {4, {U"n0"}, false},
      {5, {}, false},
      {6, {U"32767", U"n0", U"n1"}, true},
      {7, {}, true},
  };
  for (const auto& caso : casos) {
    Guion g = elegir(caso.opcion, Guion{}.car(U' '));
    for (const auto& l : caso.lineas) g.linea(l);
    TerminalGuion t(g.teclas, false);
    Programa p(t, tabla_menu(false));
    p.sesion().arcos = caso.anillo ? anillo_indexado() : escalera_indexada();
    int llamadas = 0;
    p.sesion().vigia = [&] {
      ++llamadas;
      throw TerminalPerdido{};
    };
    EXPECT_EQ(p.arranque(), 1) << caso.opcion;
    EXPECT_EQ(llamadas, 1) << caso.opcion;
    EXPECT_EQ(t.leidas(), g.teclas.size()) << caso.opcion;
  }
  // Option 1 indexes the graph it has read.
  Guion g = elegir(1, Guion{}.car(U' '));
  for (int i = 0; i < 9000; ++i) g.linea(U"a").linea(U"b");
  g.enter().enter();
  TerminalGuion t(g.teclas, false);
  t.pegar(true);
  Programa p(t, tabla_menu(false));
  int llamadas = 0;
  p.sesion().vigia = [&] {
    ++llamadas;
    throw TerminalPerdido{};
  };
  EXPECT_EQ(p.arranque(), 1);
  EXPECT_EQ(llamadas, 1);
  EXPECT_EQ(t.leidas(), g.teclas.size());
}

}  // namespace
}  // namespace senderos
