// The plain form of DOT, read by the program's own reader, against cgraph:
// the same arcs in the same order, the same nodes and the same error, on
// one thread and on several, whatever the blocks; and what is not of the
// form left to cgraph.
#include <gtest/gtest.h>

#include <random>

#include "graph/cargar_dot.hpp"
#include "graph/lectura.hpp"

namespace senderos {
namespace {

struct Resultado {
  FinCarga fin = FinCarga::error;
  std::string error;
  std::vector<std::pair<std::string, std::string>> arcos;
  std::vector<std::string> nodos;
  bool operator==(const Resultado&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Resultado& r) {
  o << (r.fin == FinCarga::cargado ? "cargado"
        : r.fin == FinCarga::error ? "error"
                                   : "ajeno")
    << " [" << r.error << "]";
  for (const auto& [x, y] : r.arcos) o << " " << x << "->" << y;
  return o;
}

// One reader on the text: the plain form's (`propio`) or cgraph's.
Resultado leer(std::string_view texto, bool propio, unsigned hilos = 1, std::size_t bloque = 1 << 20,
               const Limites& limites = {}) {
  FuenteTexto fuente(texto, 7);
  OpcionesCarga o;
  o.hilos = hilos;
  o.bloque = bloque;
  o.limites = limites;
  Lectura lectura(fuente, o.bloque, o.progreso);
  AlmacenArcos a;
  Resultado r;
  try {
    r.fin = propio
                ? cargar_dot_plano(lectura, "g.dot", a, r.error, o)
                : (cargar_dot_cgraph(lectura, "g.dot", a, r.error, o) ? FinCarga::cargado : FinCarga::error);
  } catch (const GrafoDemasiadoGrande& e) {
    r.error = "más de " + std::to_string(e.limite()) + " " + e.que();
    return r;
  }
  if (r.fin != FinCarga::cargado) return r;
  for (const auto& x : a.arcos()) r.arcos.emplace_back(a.texto(x.desde), a.texto(x.hasta));
  for (int i = 0; i < a.num_nodos(); ++i) r.nodos.emplace_back(a.texto(i));
  return r;
}

// The plain reader reads it, on 1 and 3 threads in blocks of every size,
// as cgraph does.
void como_cgraph(const std::string& texto, const Limites& limites = {}) {
  const Resultado cgraph = leer(texto, false, 1, 1 << 20, limites);
  for (unsigned hilos : {1U, 3U})
    for (std::size_t bloque : {std::size_t{5}, std::size_t{64}, std::size_t{1} << 20}) {
      const Resultado propio = leer(texto, true, hilos, bloque, limites);
      // Tiny blocks may leave a statement past a window: cgraph's then.
      if (propio.fin == FinCarga::ajeno && bloque < 64) continue;
      ASSERT_NE(propio.fin, FinCarga::ajeno) << texto;
      EXPECT_EQ(propio, cgraph) << hilos << " hilos, bloque " << bloque << ": " << texto;
    }
}

TEST(DotPlano, LoQueLeeEsLoQueLeeCgraph) {
  for (const std::string& texto : std::vector<std::string>{
           "digraph { a -> b; b -> c; a -> b }",
           "digraph G {\n  a -> b\n  b -> c\n  c -> a\n}\n",
           "DiGraph \"nombre raro\" { x -> y -> z -> x }",
           "digraph { a -> b -> c [color=red, label=\"x -> y\"]; c -> a [weight=2][style=dotted] }",
           "digraph {\n  graph [rankdir=LR];\n  node [shape=box; color=\"#ff0000\"]\n  edge "
           "[arrowhead=none]\n"
           "  rankdir = TB\n  a\n  b [label=<<b>negrita</b>>]\n  a -> b\n}",
           "digraph {\n 1 -> 2\n -3 -> 4.5\n .5 -> 7.\n \"1\" -> 1\n}",
           "digraph { \"con blancos\" -> \"y más: é\" }",
           "digraph {\n// comentario -> no\n/* tampoco\n -> nada */ a -> b\n}",
           "digraph {\n# línea de preprocesador\na -> b\n}\n// final\n/* final */\n",
           "digraph { a -> a; a -> a }",
           "digraph {}",
           "digraph {\r\n  a -> b\r\n}\r\n",
           "digraph { a\n -> b\n -> c\n [color=red]\n c ->\n d }",
           "digraph { a -> b }   \n\n  # fin\n",
           "digraph { a -> b # x -> y\n c -> d }",
           "digraph { \"\" -> b }",
           "digraph { a -> \"e\xCC\x81\" -> \"\xC3\xA9\" }",
           "digraph { a -> \"\xFF\" }",
           "digraph { a -> b; \"\x01\" -> c }",
           "digraph { a -> b c -> d e f -> g }",
       })
    como_cgraph(texto);
  // A name past 127 characters, in one window.
  const std::string largo = "digraph { a -> \"" + std::string(128, 'x') + "\" }";
  EXPECT_EQ(leer(largo, true), leer(largo, false));
  EXPECT_EQ(leer(largo, true).fin, FinCarga::error);
}

TEST(DotPlano, LoQueNoEsDeLaFormaEsDeCgraph) {
  for (const std::string& texto : std::vector<std::string>{
           "strict digraph { a -> b }",
           "graph { a -- b }",
           "digraph { a -- b }",
           "digraph { subgraph s { a -> b } }",
           "digraph { a -> { b c } }",
           "digraph { { a } -> b }",
           "digraph { a:p -> b }",
           "digraph { a -> b:n:s }",
           "digraph { <html> -> b }",
           "digraph { \"a\\\"b\" -> c }",
           "digraph { \"a\" + \"b\" -> c }",
           "digraph { a -> b [key=x] }",
           "digraph { charset=latin1; a -> b }",
           "digraph { graph [charset=\"latin1\"] a -> b }",
           "digraph { a -> node }",
           "digraph { node -> b }",
           "digraph { 1a -> b }",
           "digraph { a -> 1.2.3 }",
           "digraph { a -> b } digraph { c -> d }",
           "digraph { a -> b }  x",
           "digraph { a -> b;; c -> d }",
           "digraph { ; a -> b }",
           "digraph { a -> b [x=1;;y=2] }",
           "digraph { a -> b",
           "digraph { a -> }",
           "digraph { a -> b [color] }",
           "digraph { a -> b /* sin fin ",
           std::string("digraph { a\0 -> b }", 20),
           "  a -> b",
           "",
       })
    EXPECT_EQ(leer(texto, true).fin, FinCarga::ajeno) << texto;
}

// The first problem in the text's order is the load's, as cgraph's reader
// says it: a name before a limit, a limit before a name; and a problem only
// once the rest of the text is of the form (else cgraph's word is the one).
TEST(DotPlano, ElPrimerProblema) {
  como_cgraph("digraph { a -> b; c -> d; e -> \"\x01\"; f -> g }", {2, 100, 100});
  como_cgraph("digraph { a -> b; c -> d; e -> \"\x01\"; f -> g }", {3, 100, 100});
  como_cgraph("digraph { a -> b; c -> d; e -> \"\x01\"; f -> g }", {100, 3, 100});
  como_cgraph("digraph { a -> b; c -> \"\x01\"; e -> \"\x02\" }");
  const std::string luego_ajeno = "digraph { a -> \"\x01\"; b -> c; subgraph { d -> e } }";
  EXPECT_EQ(leer(luego_ajeno, true).fin, FinCarga::ajeno);
  const std::string limite_luego_ajeno = "digraph { a -> b; c -> d; e -> f; g -- h }";
  EXPECT_EQ(leer(limite_luego_ajeno, true, 1, 1 << 20, {1, 100, 100}).fin, FinCarga::ajeno);
}

// Plain texts made at random, in windows and parts of every size.
TEST(DotPlano, AlAzarComoCgraph) {
  std::mt19937_64 azar(31);
  static const std::vector<std::string> nombres = {
      "a",       "b",    "n1",  "n22",   "7",        "-3",   "2.5",           ".5",
      "\"x y\"", "\"\"", "_z9", "\"é\"", "\"a->b\"", "Nodo", "\"e\xCC\x81\"", "\"\x7F\""};
  static const std::vector<std::string> atributos = {"", " [color=red]", " [label=\"a\\\"b\", w=2]",
                                                     " [x=<<i>y</i>>][z=1]", " [a=b;c=d,]"};
  static const std::vector<std::string> blancos = {" ",    "\n",        "  ",      "\t",
                                                   "\n  ", " /* c */ ", " // c\n", "\r\n"};
  auto nombre = [&] { return nombres[azar() % nombres.size()]; };
  auto blanco = [&] { return blancos[azar() % blancos.size()]; };
  for (int caso = 0; caso < 60; ++caso) {
    std::string t = "digraph G {" + blanco();
    for (auto n = azar() % 120; n > 0; --n) {
      switch (azar() % 10) {
        case 0: t += "node [shape=box]"; break;
        case 1: t += nombre() + atributos[azar() % atributos.size()]; break;
        case 2: t += "rankdir=LR"; break;
        default: {
          t += nombre();
          for (auto k = 1 + azar() % 3; k > 0; --k) t += blanco() + "->" + blanco() + nombre();
          t += atributos[azar() % atributos.size()];
        }
      }
      t += azar() % 2 ? ";" : "";
      t += blanco();
      if (azar() % 3 == 0) t += "\n";
    }
    t += "}\n";
    Limites limites;
    if (azar() % 4 == 0) limites.arcos = azar() % 80;
    if (azar() % 4 == 0) limites.nodos = azar() % 16;
    como_cgraph(t, limites);
  }
}

// A text read whole by the plain reader and found, at its end, not of the
// form is read again, by cgraph, from its start.
TEST(DotPlano, DeCgraphSiAlFinalNoEsDeLaForma) {
  std::string t = "digraph {\n";
  for (int i = 0; i < 20000; ++i)
    t += "n" + std::to_string(i) + " -> n" + std::to_string(i * 7 % 1000) + "\n";
  const std::string llano = t + "}\n", con_subgrafo = t + "subgraph s { x -> y }\n}\n";
  for (const std::string& texto : {llano, con_subgrafo}) {
    FuenteTexto fuente(texto, 4096);
    OpcionesCarga o;
    o.hilos = 3;
    o.bloque = 1 << 12;
    Lectura lectura(fuente, o.bloque, o.progreso);
    AlmacenArcos a;
    std::string error;
    ASSERT_TRUE(cargar_dot(lectura, "g.dot", a, error, o)) << error;
    EXPECT_EQ(a.num_arcos(), texto == llano ? 20000U : 20001U);
    const Resultado cgraph = leer(texto, false);
    ASSERT_EQ(cgraph.arcos.size(), a.num_arcos());
    for (std::size_t i = 0; i < a.num_arcos(); ++i) {
      EXPECT_EQ(a.texto(a.arcos()[i].desde), cgraph.arcos[i].first);
      EXPECT_EQ(a.texto(a.arcos()[i].hasta), cgraph.arcos[i].second);
    }
  }
}

}  // namespace
}  // namespace senderos
