// Long computations call their caller's check often, and stop as soon as it
// throws; every option hands its session's check down.
#include <gtest/gtest.h>

#include <functional>

#include "apoyo.hpp"
#include "cycles/ciclos.hpp"
#include "cycles/grados.hpp"
#include "cycles/semiconexo.hpp"
#include "graph/componentes.hpp"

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
      {"periodos", [](const Vigia& v) { periodos(r, componentes(r), v); }},
      {"semiconexo", [](const Vigia& v) { semiconexo(e, v); }},
      {"numero_arcos", [](const Vigia& v) { numero_arcos(r, v); }},
      {"primer_grado_impar", [](const Vigia& v) { primer_grado_impar(r, v); }},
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
