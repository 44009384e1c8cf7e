/*
 * Checks loading of edge lists and DOT text into an arc store, by comparing names, order and exact
 * error lines with tables of expected values. Small helpers run a load and hand back its result,
 * store and error together; the tables are read again in blocks and pieces of several sizes, so
 * that a cut in an awkward place cannot change the outcome. Later tests cover failed or abandoned
 * loads, character sets, bounds on memory and time, files and pipes. The last one replays the same
 * keys over a loaded graph and a typed one and compares the screens.
 */
#include "graph/carga.hpp"

#include <graphviz/cgraph.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "apoyo.hpp"
#include "graph/cargar_dot.hpp"
#include "graph/lectura.hpp"
#include "graph/limites_dot.hpp"
#include "graph/nombre_leido.hpp"
#include "locale_latino.hpp"
#include "sanitizador.hpp"

namespace senderos {
namespace {

using Arcos = std::vector<std::pair<std::string, std::string>>;
using Nodos = std::vector<std::string>;

// Replaces the node numbers of each arc with their names, keeping order and repeated arcs, so a
// comparison does not depend on how the nodes were numbered.
Arcos arcos_de(const AlmacenArcos& a) {
  Arcos r;
  for (const auto& x : a.arcos()) r.emplace_back(a.texto(x.desde), a.texto(x.hasta));
  return r;
}
// Names by node number from 0, isolated from the arcs: comparing two of these lists compares the
// numbering itself.
Nodos nodos_de(const AlmacenArcos& a) {
  Nodos r;
  for (int i = 0; i < a.num_nodos(); ++i) r.emplace_back(a.texto(i));
  return r;
}

// Overwrites the character at `i`, which must be inside `s`, with a NUL. A literal holding one
// would be cut there on becoming a std::string, so the tables write a placeholder instead: in "a
// bXc d\n" index 3 is the X, reported as column 4.
std::string con_nulo(std::string s, std::size_t i) {
  s[i] = '\0';
  return s;
}

// `ok` has no initial value; the helpers below assign it from the load's result before they
// return.
struct Carga {
  bool ok;
  AlmacenArcos arcos;
  std::string error;
};
// Gives the text whole to the loader that takes a string_view. The error comes back empty after a
// load that succeeds, which CargasSeguidasEmpiezanDeNuevo relies on.
Carga cargar_texto(std::string_view texto, Formato f, std::string_view fichero = "g.txt",
                   const OpcionesCarga& o = {}) {
  Carga c;
  c.ok = cargar(texto, f, fichero, c.arcos, c.error, o);
  return c;
}

// The same text read in blocks of `bloque` bytes, from a source that gives
// at most `trozo` at a time (a pipe's way).
Carga cargar_en_bloques(std::string_view texto, Formato f, std::size_t bloque, std::size_t trozo,
                        std::string_view fichero = "g.txt") {
  Carga c;
  FuenteTexto fuente(texto, trozo);
  // Only the block size differs from the default options, so a different result can come only from
  // where the text was cut.
  OpcionesCarga o;
  o.bloque = bloque;
  c.ok = cargar(fuente, f, fichero, c.arcos, c.error, o);
  return c;
}

// How the tables below are read besides whole: lines cut anywhere, longer
// than the block, given a byte at a time.
struct Bloques {
  // `bloque` is the size the loader reads by, `trozo` the most the source hands over at once; the
  // two need not divide each other.
  std::size_t bloque, trozo;
};
// {5, 2} and {13, 5} make pieces that do not fit a block evenly; {1 << 20, 1} has room for a whole
// table text in one block but receives it byte by byte.
const std::vector<Bloques> kBloques = {{1, 1}, {2, 3},  {3, 1},  {5, 2},
                                       {8, 8}, {13, 5}, {64, 7}, {1 << 20, 1}};

// ---- Edge lists ----

struct CasoLista {
  // The arcs are expected in file order, with names in UTF-8 after NFC, so they may differ in
  // bytes from the text.
  std::string texto;
  Arcos arcos;
};

// A tab in a line makes tabs its separators and keeps blanks as part of the names: " a \t b \n"
// gives " a " and " b ". Without a tab, runs of blanks separate. Fields past the second are
// ignored, and # or % starts a comment only as the first thing on the line after blanks, so "a#b
// %c" is an arc.
TEST(CargaAristas, Formatos) {
  // Both names sit exactly at the limit of 127. The second has 381 bytes as written and 254 once
  // composed, so counting bytes, or counting before NFC, would refuse it.
  const std::string largo(127, 'a'), largo_nfd = [] {
    std::string s;
    for (int i = 0; i < 127; ++i) s += "e\xCC\x81";  // 254 characters before NFC, 127 after
    return s;
  }();
  std::string largo_nfc;
  for (int i = 0; i < 127; ++i) largo_nfc += "\xC3\xA9";
  // Some literals are split in two because a hex escape takes in as many hex digits as follow:
  // \xBF joined to the next "a" would be read as one longer escape.
  const std::vector<CasoLista> casos = {
      {"a b\nb c\n", {{"a", "b"}, {"b", "c"}}},
      {"\xEF\xBB\xBF"
       "a b\n",
       {{"a", "b"}}},
      {"  a   b  \n", {{"a", "b"}}},
      {"a x\tb y\n", {{"a x", "b y"}}},
      {" a \t b \n", {{" a ", " b "}}},
      {" \t \n", {{" ", " "}}},
      {"a b 3.5 x\na\tb\tpeso\t7\n", {{"a", "b"}, {"a", "b"}}},
      {"# c\n% c\n\n   \n  # sangrado\n\t% tras un tab\na b\n", {{"a", "b"}}},
      {"a#b %c\n", {{"a#b", "%c"}}},
      {"a b\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a b\nc d", {{"a", "b"}, {"c", "d"}}},
      {"a b\na b\nc c\n", {{"a", "b"}, {"a", "b"}, {"c", "c"}}},
      {"e\xCC\x81 x\n\xC3\xA9 y\n", {{"\xC3\xA9", "x"}, {"\xC3\xA9", "y"}}},
      {"a\xC2\xA0"
       "b c\n",
       {{"a\xC2\xA0"
         "b",
         "c"}}},
      {"Ca\xC3\xB1"
       "a \xE2\x86\x92\n",
       {{"Ca\xC3\xB1"
         "a",
         "\xE2\x86\x92"}}},
      {largo + " " + largo_nfd + "\n", {{largo, largo_nfc}}},
      {"", {}},
      {"# solo comentarios\n\n", {}},
  };
  // The whole text goes first, as the plain case; then each pair of sizes must give the same arcs.
  // A failed load stops the test, as its arcs would mean nothing.
  for (const auto& c : casos) {
    auto r = cargar_texto(c.texto, Formato::aristas);
    ASSERT_TRUE(r.ok) << c.texto << ": " << r.error;
    EXPECT_EQ(arcos_de(r.arcos), c.arcos) << c.texto;
    for (const auto [bloque, trozo] : kBloques) {
      r = cargar_en_bloques(c.texto, Formato::aristas, bloque, trozo);
      ASSERT_TRUE(r.ok) << c.texto << ": " << r.error << " (bloque " << bloque << ")";
      EXPECT_EQ(arcos_de(r.arcos), c.arcos) << c.texto << " (bloque " << bloque << ")";
    }
  }
}

// An empty `error` stands for a text that must load, as used in CargasSeguidasEmpiezanDeNuevo.
struct CasoError {
  std::string texto;
  std::string error;
};

// Lines and columns count from 1. Blank and comment lines count as lines, so the bad one after "#
// c", an empty line and "a b" is number 4. Leading blanks count as columns, but a byte order mark
// does not. Comments are checked for bad bytes too, and a carriage return that is not at the
// line's end is a character of the name.
TEST(CargaAristas, CadaErrorConSuLinea) {
  // One character past the limit. The second string takes 256 bytes for its 128 characters, and
  // the message must say 128.
  const std::string largo(128, 'a');
  std::string largo_utf8;
  for (int i = 0; i < 128; ++i) largo_utf8 += "\xC3\xB1";
  const std::vector<CasoError> casos = {
      {"a b\nsolo\n", "g.txt:2: la línea tiene un solo nombre"},
      {"  solo   \n", "g.txt:1: la línea tiene un solo nombre"},
      {"a\t\n", "g.txt:1: el segundo nombre está vacío"},
      {"\tb\n", "g.txt:1: el primer nombre está vacío"},
      {"a b\nx\xFF y\n", "g.txt:2: byte no válido en UTF-8 (0xff) en la columna 2"},
      {"a \xC0\x80\n", "g.txt:1: byte no válido en UTF-8 (0xc0) en la columna 3"},          // overlong
      {"a \xED\xA0\x80\n", "g.txt:1: byte no válido en UTF-8 (0xed) en la columna 3"},      // surrogate
      {"a \xF4\x90\x80\x80\n", "g.txt:1: byte no válido en UTF-8 (0xf4) en la columna 3"},  // past U+10FFFF
      {"a \xE2\x82\n", "g.txt:1: byte no válido en UTF-8 (0xe2) en la columna 3"},          // cut short
      {"# \xE9\n", "g.txt:1: byte no válido en UTF-8 (0xe9) en la columna 3"},
      {con_nulo("a bXc d\n", 3), "g.txt:1: byte nulo en la columna 4"},
      {con_nulo("a b\n#  X\n", 7), "g.txt:2: byte nulo en la columna 4"},
      {largo + " b\n", "g.txt:1: el primer nombre tiene 128 caracteres, más de 127"},
      {"a\t" + largo_utf8 + "\n", "g.txt:1: el segundo nombre tiene 128 caracteres, más de 127"},
      {"a\x01"
       "b c\n",
       "g.txt:1: el primer nombre tiene un carácter que no se puede escribir, U+0001, en la columna 2"},
      {"a\rb c\n",
       "g.txt:1: el primer nombre tiene un carácter que no se puede escribir, U+000D, en la columna 2"},
      {"a b\x7F\n",
       "g.txt:1: el segundo nombre tiene un carácter que no se puede escribir, U+007F, en la columna 4"},
      {"x  \xE6\x97\xA5\n",
       "g.txt:1: el segundo nombre tiene un carácter que no se puede escribir, U+65E5, en la columna 4"},
      {"x\t\xCC\x81"
       "a\n",
       "g.txt:1: el segundo nombre tiene un carácter que no se puede escribir, U+0301, en la columna 3"},
      // Two jamo that NFC makes one syllable two cells wide: the file does
      // not hold it, so the column is the name's.
      {"x \xE1\x84\x80\xE1\x85\xA1\n",
       "g.txt:1: el segundo nombre tiene un carácter que no se puede escribir, U+AC00, en la columna 3"},
      {"# c\r\n\r\na b\r\nsolo\r\n", "g.txt:4: la línea tiene un solo nombre"},
      {"\xEF\xBB\xBF"
       "a\x01 b\n",
       "g.txt:1: el primer nombre tiene un carácter que no se puede escribir, U+0001, en la columna 2"},
  };
  for (const auto& c : casos) {
    auto r = cargar_texto(c.texto, Formato::aristas);
    EXPECT_FALSE(r.ok) << c.texto;
    EXPECT_EQ(r.error, c.error);
    for (const auto [bloque, trozo] : kBloques)
      EXPECT_EQ(cargar_en_bloques(c.texto, Formato::aristas, bloque, trozo).error, c.error)
          << "bloque " << bloque << ", trozo " << trozo;
  }
}

// Lines past any two names (kMaxBytesNombre bytes): read as they come,
// whatever the block. A name that long is refused without a count, as soon
// as no reading of the line can make it shorter.
TEST(CargaAristas, LineasLargas) {
  // `n` is one byte past kMaxBytesNombre, so the message says "más de 127" with no exact count.
  // `palabras` looks like many short names until a tab turns up after it: then the whole run,
  // blanks included, is the first name, and too long.
  const std::string n(kMaxBytesNombre + 1, 'n'), blancos(3000, ' '), palabras = [] {
    std::string p;
    while (p.size() < 3000) p += "ab ";
    return p;
  }();
  // Long enough to span many of the blocks. Where it is an ignored field its bytes are still
  // checked: in "a b " + mucho + "\xFF" the bad byte is at column 4 + 5000 + 1 = 5005, and after
  // "# " it is at 5003.
  const std::string mucho(5000, 'w');
  struct Caso {
    std::string texto;
    Arcos arcos;
    // Empty when the text must load; then `arcos` holds what it gives.
    std::string error;
  };
  // A tab met late changes the reading of what came before: in blancos + "a " + mucho + "\t..."
  // the first name is the 8002 characters up to the tab. Of a final "\r\r\n" one return goes with
  // the line's end and the other stays, harmless in an ignored field but an error inside a name,
  // at column 3004 after 3000 blanks and "a b".
  const std::vector<Caso> casos = {
      {"a b " + mucho + "\nc d\n", {{"a", "b"}, {"c", "d"}}, ""},
      {"a\tb\t" + mucho + "\r\n", {{"a", "b"}}, ""},
      {"a" + blancos + "b" + blancos + "\n", {{"a", "b"}}, ""},
      {blancos + "a " + mucho + "\t\xC3\xA9\tx\n",
       {},
       "g.txt:1: el primer nombre tiene más de 127 caracteres"},
      {blancos + "e\xCC\x81 x" + mucho + "\n", {}, "g.txt:1: el segundo nombre tiene más de 127 caracteres"},
      {"e\xCC\x81 x " + mucho + "\n", {{"\xC3\xA9", "x"}}, ""},
      {"# " + mucho + "\n" + blancos + "% " + mucho + "\n" + blancos + "\t#\tx\n", {}, ""},
      {blancos + "\n" + "a b\n", {{"a", "b"}}, ""},
      {n + "\n", {}, "g.txt:1: el primer nombre tiene más de 127 caracteres"},
      {n + " b\n", {}, "g.txt:1: el primer nombre tiene más de 127 caracteres"},
      {"a b\n" + n + std::string(1, '\0'), {}, "g.txt:2: el primer nombre tiene más de 127 caracteres"},
      {"a " + n + "\n", {}, "g.txt:1: el segundo nombre tiene más de 127 caracteres"},
      {"a\t" + n + "\n", {}, "g.txt:1: el segundo nombre tiene más de 127 caracteres"},
      {"a\x01 " + n + "\n",
       {},
       "g.txt:1: el primer nombre tiene un carácter que no se puede escribir, U+0001, en la columna 2"},
      {"a " + n + "\tb\n", {}, "g.txt:1: el primer nombre tiene más de 127 caracteres"},
      {palabras + "\tb\n", {}, "g.txt:1: el primer nombre tiene más de 127 caracteres"},
      {blancos + "\tb\n", {}, "g.txt:1: el primer nombre tiene más de 127 caracteres"},
      {"a" + blancos + "\n", {}, "g.txt:1: la línea tiene un solo nombre"},
      {"a b " + mucho + "\xFF\n", {}, "g.txt:1: byte no válido en UTF-8 (0xff) en la columna 5005"},
      {"# " + mucho + "\xE2\x82\n", {}, "g.txt:1: byte no válido en UTF-8 (0xe2) en la columna 5003"},
      {std::string(1, '\0') + n, {}, "g.txt:1: byte nulo en la columna 1"},
      {"a b " + mucho + "\r\r\n", {{"a", "b"}}, ""},
      {blancos + "a b\r\r\n",
       {},
       "g.txt:1: el segundo nombre tiene un carácter que no se puede escribir, U+000D, en la columna 3004"},
  };
  for (const auto& c : casos) {
    for (const auto [bloque, trozo] : kBloques) {
      const auto r = cargar_en_bloques(c.texto, Formato::aristas, bloque, trozo);
      // The first 40 bytes and the block size are enough to find the case; the whole text would
      // fill the output.
      const std::string donde = c.texto.substr(0, 40) + "... (bloque " + std::to_string(bloque) + ")";
      if (c.error.starts_with("g.txt")) {
        EXPECT_EQ(r.error, c.error) << donde;
      } else {
        ASSERT_TRUE(r.ok) << donde << ": " << r.error;
        EXPECT_EQ(arcos_de(r.arcos), c.arcos) << donde;
      }
    }
  }
}

TEST(Carga, UnFalloDejaElAlmacenComoEstaba) {
  // Both texts hold a good arc, c to d, before their error, so a loader that wrote into the store
  // as it read would leave that arc behind.
  for (auto [texto, f] :
       {std::pair{"c d\nsolo\n", Formato::aristas}, {"digraph { c -> d; }}", Formato::dot}}) {
    AlmacenArcos a = prueba::almacen({{U"a", U"b"}});
    std::string error;
    EXPECT_FALSE(cargar(texto, f, "g", a, error));
    EXPECT_EQ(arcos_de(a), (Arcos{{"a", "b"}}));
    // The node list is compared as well as the arcs, since a name could have been added to the
    // store without its arc.
    EXPECT_EQ(nodos_de(a), (Nodos{"a", "b"}));
  }
}

// What a file gives is what typing the same arcs gives: the same numbers,
// node list and enumerations.
TEST(Carga, ElMismoAlmacenQueTecleado) {
  const prueba::Pares pares = {
      {U"b", U"a"}, {U"a", U"c d"}, {U"b", U"a"}, {U"c d", U"c d"}, {U"\u00e9", U"b"}};
  const AlmacenArcos tecleado = prueba::almacen(pares);
  // The list uses tabs because of the blank in "c d". The DOT text writes the accent as e plus
  // U+0301, so the names match only if they are composed on loading.
  for (auto [texto, f] :
       {std::pair{"b\ta\na\tc d\nb\ta\nc d\tc d\n\xC3\xA9\tb\n", Formato::aristas},
        {"digraph { b -> a -> \"c d\"; b -> a; \"c d\" -> \"c d\"; \"e\xCC\x81\" -> b }", Formato::dot}}) {
    auto r = cargar_texto(texto, f);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(arcos_de(r.arcos), arcos_de(tecleado));
    EXPECT_EQ(nodos_de(r.arcos), nodos_de(tecleado));
    for (int i = 0; i < tecleado.num_nodos(); ++i) {
      // Copied into vectors so that they are compared element by element, order included: the
      // order of successors and predecessors decides the order in which answers are found.
      const auto s = r.arcos.sucesores_de(i), t = tecleado.sucesores_de(i);
      EXPECT_EQ(std::vector<int>(s.begin(), s.end()), std::vector<int>(t.begin(), t.end()));
      const auto p = r.arcos.predecesores_de(i), q = tecleado.predecesores_de(i);
      EXPECT_EQ(std::vector<int>(p.begin(), p.end()), std::vector<int>(q.begin(), q.end()));
    }
  }
}

// ---- DOT ----

struct CasoDot {
  // `nodos` is in order of node number, which is not always the order of declaration in the text.
  std::string texto;
  Arcos arcos;
  Nodos nodos;
};

// Arcs follow the text, and a group stands for each of its nodes in turn. In "a -> {b c}; {d e} ->
// f" the arc d to f comes before e to f, so the nodes are a, b, c, d, f, e. A node with no arc is
// left out of the store, and `strict` drops the second a to b, where a plain digraph keeps it.
TEST(CargaDot, AristasEnElOrdenDelFichero) {
  const std::vector<CasoDot> casos = {
      {"digraph { a -> b -> c }", {{"a", "b"}, {"b", "c"}}, {"a", "b", "c"}},
      {"digraph { a -> {b c}; {d e} -> f }",
       {{"a", "b"}, {"a", "c"}, {"d", "f"}, {"e", "f"}},
       {"a", "b", "c", "d", "f", "e"}},
      {"digraph { subgraph s { x y } -> z }", {{"x", "z"}, {"y", "z"}}, {"x", "z", "y"}},
      // The node list follows the arcs, not the order nodes were declared.
      {"digraph { z; y; x -> y; y -> z }", {{"x", "y"}, {"y", "z"}}, {"x", "y", "z"}},
      {"digraph { a -> b; c; d [label=x] }", {{"a", "b"}}, {"a", "b"}},
      {"digraph { a -> b; a -> b; a -> a }", {{"a", "b"}, {"a", "b"}, {"a", "a"}}, {"a", "b"}},
      {"strict digraph { a -> b; a -> b; b -> a }", {{"a", "b"}, {"b", "a"}}, {"a", "b"}},
      {"digraph { \"San Jos\xC3\xA9\" -> \"a  b\" -> \"e\xCC\x81\" }",
       {{"San Jos\xC3\xA9", "a  b"}, {"a  b", "\xC3\xA9"}},
       {"San Jos\xC3\xA9", "a  b", "\xC3\xA9"}},
      {"digraph { \"di \\\"hola\\\"\" -> \"a\" + \"b\" }", {{"di \"hola\"", "ab"}}, {"di \"hola\"", "ab"}},
      {"digraph g {\n node [shape=box]; edge [color=red]\n a:n -> b:s [label=\"x\"]\n subgraph cluster_1 { c "
       "-> a }\n}",
       {{"a", "b"}, {"c", "a"}},
       {"a", "b", "c"}},
      {"\xEF\xBB\xBF/* c */ DiGraph { 1 -> 2.5 }", {{"1", "2.5"}}, {"1", "2.5"}},
      {"digraph { a; \"\x01\" }", {}, {}},  // a name that is in no edge is not checked either
  };
  for (const auto& c : casos) {
    // Read whole, then byte by byte, then in blocks of 4 from pieces of 3, which cut keywords,
    // quoted names and multibyte characters.
    for (const auto [bloque, trozo] : {Bloques{1 << 20, 1 << 20}, Bloques{1, 1}, Bloques{4, 3}}) {
      auto r = cargar_en_bloques(c.texto, Formato::dot, bloque, trozo, "g.dot");
      ASSERT_TRUE(r.ok) << c.texto << ": " << r.error;
      EXPECT_EQ(arcos_de(r.arcos), c.arcos) << c.texto;
      EXPECT_EQ(nodos_de(r.arcos), c.nodos) << c.texto;
    }
  }
}

// anidados(2) is "subgraph {subgraph {}}". The text is balanced, so a refusal comes from its depth
// and not from its syntax.
std::string anidados(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "subgraph {";
  return s + std::string(static_cast<std::size_t>(n), '}');
}

TEST(CargaDot, Errores) {
  // One character past the limit; the message quotes the first 60 and then "...", but counts the
  // 128.
  std::string largo(128, 'a');
  // Problems found while scanning or parsing carry a line, while those about a name or the number
  // of graphs name just the file. A long parser message is cut at 200 characters: 43 of wording
  // and 157 digits in one case, 19 and 181 in the other. Bison parsers say "memory exhausted" when
  // their stack is full, which the loader words as too many nested levels.
  const std::vector<CasoError> casos = {
      {"graph { a -- b }", "g.dot:1: el grafo no es dirigido"},
      {"// uno\n\n/* dos\n */ strict graph { a -- b }", "g.dot:4: el grafo no es dirigido"},
      {"digraph {\n a -> \n}", "g.dot:3: error de sintaxis de DOT: syntax error near '}'"},
      {"digraph { a -> b }\n}\n", "g.dot:2: error de sintaxis de DOT: syntax error near '}'"},
      {"digraph", "g.dot:1: error de sintaxis de DOT: syntax error"},
      {"digraph { a -> \"b }",
       "g.dot:1: error de sintaxis de DOT: syntax error scanning a quoted string (missing endquote? longer "
       "than 16384?) String starting:\"b }"},
      {"digraph { 1a -> b }",
       "g.dot:1: número mal delimitado en DOT: syntax ambiguity - badly delimited number '1a' splits into "
       "two "
       "tokens"},
      // Long tokens in cgraph's messages, cut.
      {"digraph { a -> " + std::string(3000, '1') + "x }",
       "g.dot:1: número mal delimitado en DOT: syntax ambiguity - badly delimited number '" +
           std::string(157, '1') + "..."},
      {"digraph a " + std::string(3000, 'x') + " }",
       "g.dot:1: error de sintaxis de DOT: syntax error near '" + std::string(181, 'x') + "..."},
      {"digraph {" + anidados(10001) + "}",
       "g.dot:1: DOT con demasiados niveles anidados: memory exhausted near 'subgraph'"},
      {"digraph {\n a -> b [label=\"\x01\x7f\n}",
       "g.dot:2: error de sintaxis de DOT: syntax error scanning a quoted string (missing endquote? longer "
       "than 16384?) String starting:\"\\x01\\x7f }"},
      {"digraph { a -> b } digraph { c -> d }", "g.dot: hay más de un grafo"},
      {"", "g.dot: no hay ningún grafo"},
      {"/* nada */\n", "g.dot: no hay ningún grafo"},
      // Only names are checked: a byte that is not UTF-8 in a label is the
      // parser's business.
      {"digraph {\n \"\xFF\" -> b }",
       "g.dot: el nombre \"\\xff\" no es UTF-8 válido (un fichero DOT en Latin-1 lo dice con "
       "charset=latin1)"},
      {"digraph { a -> \"Jos\xE9\"; graph [charset=utf8] }",
       "g.dot: el nombre \"Jos\\xe9\" no es UTF-8 válido (un fichero DOT en Latin-1 lo dice con "
       "charset=latin1)"},
      {"\xEF\xBB\xBF\"\xFF\"", "g.dot:1: error de sintaxis de DOT: syntax error near '\"'"},
      {con_nulo("digraph { a -> X }", 15), "g.dot:1: byte nulo en la columna 16"},
      {con_nulo("digraph {\n a -> b [label=\"xX\"] }", 24), "g.dot:2: byte nulo en la columna 15"},
      {"digraph { \"a\x01\" -> b }",
       "g.dot: el nombre \"a\\x01\" tiene un carácter que no se puede escribir, U+0001"},
      {"digraph { b -> \"x\xE6\x97\xA5\" }",
       "g.dot: el nombre \"x\xE6\x97\xA5\" tiene un carácter que no se puede escribir, U+65E5"},
      {"digraph { \"\" -> b }", "g.dot: el nombre \"\" está vacío"},
      {"digraph { b -> " + largo + " }",
       "g.dot: el nombre \"" + largo.substr(0, 60) + "...\" tiene 128 caracteres, más de 127"},
  };
  for (const auto& c : casos) {
    for (const auto [bloque, trozo] : {Bloques{1 << 20, 1 << 20}, Bloques{1, 1}, Bloques{4, 3}}) {
      auto r = cargar_en_bloques(c.texto, Formato::dot, bloque, trozo, "g.dot");
      EXPECT_FALSE(r.ok) << c.texto;
      EXPECT_EQ(r.error, c.error) << c.texto << " (bloque " << bloque << ", trozo " << trozo << ")";
    }
  }
}

// A marker whose address is compared at the end of the next test; what it returns does not matter
// there.
int errf_nuestra(char*) { return 0; }

// cgraph keeps its scanner, its line count and its error function between
// reads: each load must start afresh and leave them as it found them.
TEST(CargaDot, CargasSeguidasEmpiezanDeNuevo) {
  // agseterrf installs a function and returns the one it replaces, so `antes` holds what has to be
  // put back.
  const agusererrf antes = agseterrf(errf_nuestra);
  // The order matters: each text is read in the state the one before left. The first error comes
  // twice because a line count carried over would make the second say more than 3, and good texts
  // follow failures to show that nothing unread was kept.
  const std::vector<CasoError> pasos = {
      {"digraph {\n\n a -> }", "g.dot:3: error de sintaxis de DOT: syntax error near '}'"},
      {"digraph {\n\n a -> }", "g.dot:3: error de sintaxis de DOT: syntax error near '}'"},
      {"digraph { a -> b }\n\n digraph { c -> d }", "g.dot: hay más de un grafo"},
      {"digraph { x -> y }", ""},
      {"digraph { a -> b } }", "g.dot:1: error de sintaxis de DOT: syntax error near '}'"},
      {"digraph { x -> y }", ""},
      // A syntax error before what cgraph had read ahead.
      {"dig\xC3\xADrafo\" [label=\"x\"] a",
       "g.dot:1: error de sintaxis de DOT: syntax error near 'dig\xC3\xADrafo'"},
      {"dig\xC3\xADrafo\" [label=\"x\"] a",
       "g.dot:1: error de sintaxis de DOT: syntax error near 'dig\xC3\xADrafo'"},
      {"digraph { x -> y }", ""},
      {"graph { a -- b }", "g.dot:1: el grafo no es dirigido"},
      {"digraph { x -> y }", ""},
  };
  for (const auto& p : pasos) {
    auto r = cargar_texto(p.texto, Formato::dot, "g.dot");
    EXPECT_EQ(r.error, p.error) << p.texto;
    if (p.error.empty()) {
      EXPECT_EQ(arcos_de(r.arcos), (Arcos{{"x", "y"}}));
    }
  }
  // Puts the earlier function back and checks, by what it replaces, that the loads left ours
  // installed.
  EXPECT_EQ(agseterrf(antes), &errf_nuestra);
}

// ---- Long loads: the watcher and the progress ----

struct Abandono : std::runtime_error {
  // A type of its own, so that the test below can tell the watcher's exception from one raised by
  // the load.
  Abandono() : std::runtime_error("abandono") {}
};

TEST(Carga, ElVigiaAbandonaSinDejarNadaAMedias) {
  std::string lista, dot = "digraph {\n";
  // Long ignored third fields: a megabyte goes by every few hundred lines.
  const std::string peso(800, '7');
  // 3000 lines of more than 800 bytes make over 2.4 million bytes with few arcs, enough for the
  // watcher to be called at least twice.
  for (int i = 0; i < 3000; ++i)
    lista += "n" + std::to_string(i) + "\tn" + std::to_string(i + 1) + "\t" + peso + "\n";
  // Less than 80 KB of DOT is enough for two calls.
  for (int i = 0; i < 5000; ++i) dot += " n" + std::to_string(i) + " -> n" + std::to_string(i + 1) + "\n";
  dot += "}\n";
  for (auto [texto, f] :
       {std::pair{std::string_view(lista), Formato::aristas}, {std::string_view(dot), Formato::dot}}) {
    AlmacenArcos a = prueba::almacen({{U"a", U"b"}});
    std::string error;
    int llamadas = 0;
    OpcionesCarga o;
    o.vigia = [&] {
      // Throws on the second call and not the first, so the load is already under way when it is
      // abandoned.
      if (++llamadas == 2) throw Abandono();
    };
    EXPECT_THROW(cargar(texto, f, "g", a, error, o), Abandono);
    // Exactly two: after the exception the load must stop, without calling the watcher again while
    // it cleans up.
    EXPECT_EQ(llamadas, 2);
    EXPECT_EQ(arcos_de(a), (Arcos{{"a", "b"}}));
    // And the next load works.
    EXPECT_TRUE(cargar(texto, f, "g", a, error)) << error;
    // The store held one arc before this load, and the count does not include it: a load that
    // succeeds replaces the contents and does not add to them.
    EXPECT_EQ(a.num_arcos(), f == Formato::dot ? 5000U : 3000U);
  }
}

TEST(Carga, ElProgresoAvanzaHastaElTotal) {
  std::string lista;
  while (lista.size() < (3U << 20)) lista += "nodo_de_ejemplo otro_nodo_de_ejemplo\n";
  for (Formato f : {Formato::aristas, Formato::dot}) {
    // In the DOT text the size comes from 3 MB of blanks, so there is progress to report with a
    // single arc to build.
    const std::string texto =
        f == Formato::dot ? "digraph {\n" + std::string(3U << 20, ' ') + "a -> b }" : lista;
    std::vector<std::uint64_t> hechos;
    OpcionesCarga o;
    o.progreso = [&](std::uint64_t hecho, std::uint64_t total) {
      EXPECT_EQ(total, texto.size());
      hechos.push_back(hecho);
    };
    auto r = cargar_texto(texto, f, "g", o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_GE(hechos.size(), 2U);
    // The upper bound keeps the calls rare: a text just over 3 MB may report up to five times, not
    // once per line or block.
    EXPECT_LE(hechos.size(), 5U);
    EXPECT_TRUE(std::is_sorted(hechos.begin(), hechos.end()));
    // No report says that the whole text is done, so a caller cannot wait for `hecho == total` to
    // know the load has ended; its return says so.
    EXPECT_LT(hechos.back(), texto.size());
  }
}

// ---- Character sets other than UTF-8 ----

using prueba::LocaleLatino;

TEST_F(LocaleLatino, SeDecodificaConElJuegoDelLocale) {
  OpcionesCarga o;
  o.utf8 = locale_utf8();
  // The rest of the test depends on this: with UTF-8 on, the lone \xE9 would be refused as a bad
  // byte.
  EXPECT_FALSE(o.utf8);
  auto r = cargar_texto("Jos\xE9 a\xF1o\n", Formato::aristas, "g", o);
  ASSERT_TRUE(r.ok) << r.error;
  // Read as Latin-1 but stored as UTF-8: the byte E9 becomes C3 A9, and F1 becomes C3 B1.
  EXPECT_EQ(arcos_de(r.arcos), (Arcos{{"Jos\xC3\xA9", "a\xC3\xB1o"}}));
  // U+0085, a control character of Latin-1, cannot be typed.
  r = cargar_texto("a x\x85\n", Formato::aristas, "g", o);
  EXPECT_EQ(r.error,
            "g:1: el segundo nombre tiene un carácter que no se puede escribir, U+0085, en la columna 4");
}

// DOT is UTF-8 whatever the locale (or Latin-1 where it says so); its names
// must still be ones the locale can show.
TEST_F(LocaleLatino, DotEnUtf8OLatin1) {
  OpcionesCarga o;
  o.utf8 = locale_utf8();
  AlmacenArcos a;
  std::string error;
  const std::string ciudades = std::string(SENDEROS_EJEMPLOS) + "/ciudades.dot";
  // With no format given, the loader has to find out by itself that this is DOT.
  ASSERT_TRUE(cargar_fichero(ciudades, std::nullopt, a, error, o)) << error;
  EXPECT_EQ(a.texto(a.arcos().back().hasta),
            "A Coru\xC3\xB1"
            "a");
  // The same two names, once in UTF-8 and once in Latin-1 with the charset attribute, must end as
  // the same bytes in the store.
  for (std::string texto :
       {"digraph { \"Jos\xC3\xA9\" -> a\xC3\xB1o }", "digraph { charset=latin1; \"Jos\xE9\" -> a\xF1o }"}) {
    auto r = cargar_texto(texto, Formato::dot, "g.dot", o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(arcos_de(r.arcos), (Arcos{{"Jos\xC3\xA9", "a\xC3\xB1o"}}));
  }
  // Valid UTF-8, and a character that loads in other tests, but outside ISO-8859-1: the message
  // blames the locale, not the file.
  auto r = cargar_texto("digraph { a -> \"\xE2\x86\x92\" }", Formato::dot, "g.dot", o);
  EXPECT_EQ(
      r.error,
      "g.dot: el nombre \"\xE2\x86\x92\" tiene un carácter que el locale (ISO-8859-1) no puede mostrar, "
      "U+2192; un locale UTF-8, como C.UTF-8, lee cualquier texto");
}

TEST(Carga, EnElLocaleCSoloValeAscii) {
  // Changes the locale of the whole process, so the last line of the test takes the environment's
  // again for the tests that follow.
  std::setlocale(LC_CTYPE, "C");
  OpcionesCarga o;
  o.utf8 = locale_utf8();
  ASSERT_FALSE(o.utf8);
  // The first line is ASCII and passes; the error is for the first byte past 0x7F, C3, after the
  // three letters of "Jos".
  auto r = cargar_texto("a b\nJos\xC3\xA9 x\n", Formato::aristas, "g", o);
  EXPECT_EQ(
      r.error,
      "g:2: byte no válido en ASCII (0xc3) en la columna 4; un locale UTF-8, como C.UTF-8, lee cualquier "
      "texto");
  r = cargar_texto("a b\n", Formato::aristas, "g", o);
  EXPECT_TRUE(r.ok) << r.error;
  // The bytes are decoded as UTF-8 even here, so the message can name U+00C1 where the edge list
  // above could report just a byte.
  r = cargar_texto("digraph { a -> \"\xC3\x81vila\" }", Formato::dot, "g.dot", o);
  EXPECT_EQ(
      r.error,
      "g.dot: el nombre \"\xC3\x81vila\" tiene un carácter que el locale (ASCII) no puede mostrar, U+00C1; "
      "un locale UTF-8, como C.UTF-8, lee cualquier texto");
  std::setlocale(LC_CTYPE, "");
}

// The charset attribute, in any of the names Graphviz takes for Latin-1,
// makes the names Latin-1; bytes elsewhere (a label) are not ours to check.
TEST(CargaDot, JuegoDeCaracteres) {
  // Ends in "}" so that the second text below can cut it off and put the attribute last.
  const std::string cuerpo = "\"Jos\xE9\" -> \"\xC1vila\" [label=\"\xE1\xFF\"] }";
  for (std::string juego : {"latin1", "LATIN-1", "l1", "ISO-8859-1", "iso_8859-1", "Iso8859-1"}) {
    // The attribute comes before the names in one text and after them in the other. It holds for
    // the whole graph either way, so names cannot be converted for good until the graph has been
    // read.
    for (std::string texto :
         {"digraph { graph [charset=\"" + juego + "\"]; " + cuerpo,
          "digraph { " + cuerpo.substr(0, cuerpo.size() - 1) + " charset=\"" + juego + "\" }"}) {
      auto r = cargar_texto(texto, Formato::dot, "g.dot");
      ASSERT_TRUE(r.ok) << texto << ": " << r.error;
      EXPECT_EQ(arcos_de(r.arcos), (Arcos{{"Jos\xC3\xA9", "\xC3\x81vila"}})) << texto;
    }
  }
  // UTF-8 by default and for any other charset; a byte that is not UTF-8 in
  // a label does not matter.
  auto r = cargar_texto("digraph { a -> \"\xC3\x81vila\" [label=\"\xE1\"] }", Formato::dot, "g.dot");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(arcos_de(r.arcos), (Arcos{{"a", "\xC3\x81vila"}}));
  // A charset that is not one of Latin-1's names changes nothing: the text is still taken as
  // UTF-8, where \xC1 is never valid.
  r = cargar_texto("digraph { charset=latin2; a -> \"\xC1vila\" }", Formato::dot, "g.dot");
  EXPECT_EQ(r.error,
            "g.dot: el nombre \"\\xc1vila\" no es UTF-8 válido (un fichero DOT en Latin-1 lo dice con "
            "charset=latin1)");
  // Converted, a Latin-1 name follows the usual rule.
  r = cargar_texto("digraph { charset=latin1; a -> \"x\x85\" }", Formato::dot, "g.dot");
  EXPECT_EQ(r.error, "g.dot: el nombre \"x\xC2\x85\" tiene un carácter que no se puede escribir, U+0085");
}

// One node with a million arcs: cgraph's own edge counts would recurse past
// the stack's end.
TEST(CargaDot, UnNodoConUnMillonDeArcos) {
  std::string texto = "digraph {\n";
  // The digraph is not strict, so the repeated arcs are kept: a million to b and one to c.
  for (int i = 0; i < 1000000; ++i) texto += "a -> b\n";
  texto += "a -> c }\n";
  auto r = cargar_texto(texto, Formato::dot, "g.dot");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.arcos.num_arcos(), 1000001U);
  // Successors are counted per arc, not per distinct node: there are two different ones and
  // 1000001 entries.
  EXPECT_EQ(r.arcos.sucesores_de(r.arcos.id_utf8("a")).size(), 1000001U);
  EXPECT_EQ(r.arcos.texto(r.arcos.arcos().back().hasta), "c");
}

// ---- DOT past its bounds, and out of memory ----

// Subgraphs one within another, a node of its own in each: every edge of an
// inner one is also an edge of each one around it, and memory and time grow
// with the cube of the depth.
std::string anidados_con_nodos(int n) {
  // anidados_con_nodos(2) is "digraph { n0 -> { n1 -> { x } } }": n0 has arcs to n1 and x, and n1
  // to x. With n levels that makes n(n+1)/2 arcs, 80200 for 400, from a file of a few kilobytes.
  std::string s = "digraph { ";
  for (int i = 0; i < n; ++i) s += "n" + std::to_string(i) + " -> { ";
  s += "x";
  for (int i = 0; i < n; ++i) s += " }";
  return s + " }\n";
}

// A small file that asks much more than its size: refused with the bound's
// line, well before it could take the machine (depth 400 took 1.4 GB and
// 7 s, 1000 more than 20 GB); and the next load works.
TEST(CargaDot, LoQuePideMasQueSuTamanoSeRechaza) {
  const std::vector<std::string> textos = {
      anidados_con_nodos(400),
      anidados_con_nodos(1000),
      // A product of two lists of 1500 nodes: 2.25 million edges.
      [] {
        std::string lista;
        for (int i = 0; i < 1500; ++i) lista += " n" + std::to_string(i);
        return "digraph { {" + lista + " } -> {" + lista + " } }";
      }(),
  };
  for (const std::string& t : textos) {
    // A steady clock, so that a change of the system's time during the load cannot alter the
    // measure.
    const auto inicio = std::chrono::steady_clock::now();
    auto r = cargar_texto(t, Formato::dot, "g.dot");
    const auto segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    EXPECT_FALSE(r.ok) << t.size() << " bytes";
    // The bound depends on the size of the text, so the expected line is made from that same size.
    EXPECT_EQ(r.error, "g.dot: " + demasiada_memoria_dot(t.size()));
    EXPECT_LT(segundos, 30) << r.error;
    // Loaded in the same process: what the refused load had taken must not count against this one
    // or spoil it.
    auto despues = cargar_texto("digraph { a -> b -> c }", Formato::dot, "g.dot");
    ASSERT_TRUE(despues.ok) << despues.error;
    EXPECT_EQ(arcos_de(despues.arcos), (Arcos{{"a", "b"}, {"b", "c"}}));
  }
}

TEST(CargaDot, LasCotasCrecenConElTamano) {
  // An empty file still gets the fixed part. The product for the largest size would overflow 64
  // bits, so the bound stays at the maximum and does not wrap round to a small one. Time grows by
  // whole megabytes: the 5 bytes past 3 MB add nothing.
  EXPECT_EQ(memoria_razonable_dot(0), kMemoriaDotFija);
  EXPECT_EQ(memoria_razonable_dot(1000), kMemoriaDotFija + 1000 * kMemoriaDotPorByte);
  EXPECT_EQ(memoria_razonable_dot(~std::uint64_t{0}), ~std::uint64_t{0});
  EXPECT_EQ(tiempo_razonable_dot((std::uint64_t{3} << 20) + 5), kTiempoDotFijo + 3 * kTiempoDotPorMegabyte);
  // The messages show 128 MB plus 128 bytes for each byte of the file, rounded down: 12000 bytes
  // add 1.46 MB, giving 129, and 200 MB add 25600, giving 25728. Sizes are rounded down too, so
  // 12000 bytes are 11 KB.
  const std::vector<std::pair<std::uint64_t, std::string>> casos = {
      {4704,
       "el fichero DOT necesita más memoria de la razonable para su tamaño (más de 128 MB para 4704 bytes)"},
      {12000,
       "el fichero DOT necesita más memoria de la razonable para su tamaño (más de 129 MB para 11 KB)"},
      {std::uint64_t{200} << 20,
       "el fichero DOT necesita más memoria de la razonable para su tamaño (más de 25728 MB para 200 MB)"},
  };
  for (const auto& [bytes, mensaje] : casos) EXPECT_EQ(demasiada_memoria_dot(bytes), mensaje);
  // 12000 bytes are less than one megabyte, so just the fixed 5 seconds count.
  EXPECT_EQ(demasiado_tiempo_dot(12000),
            "el fichero DOT necesita más tiempo del razonable para su tamaño (más de 5 s para 11 KB)");
}

// The load in a process of its own whose address space is limited to
// `extra` bytes more than it has: 0 when it loads, 1 when it is refused, 3
// when it throws std::bad_alloc, 100 + the signal that ended it.
int cargar_con_limite(const std::string& texto, std::uint64_t extra) {
  // The limit is set in a child because it holds for a whole process, and because a load that ends
  // by a signal must not take the tests with it.
  const pid_t hijo = fork();
  if (hijo == 0) {
    std::ifstream estado("/proc/self/statm");
    std::uint64_t paginas = 0;
    estado >> paginas;
    // The first number in statm is the process's whole address space in pages. Adding it makes
    // `extra` the room for the load alone, whatever the test program, and the text it already
    // holds, take up.
    const rlim_t limite = paginas * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) + extra;
    const rlimit r{limite, limite};
    setrlimit(RLIMIT_AS, &r);
    AlmacenArcos a;
    std::string error;
    try {
      // _exit and not exit: the child has copies of the parent's unwritten output and exit
      // handlers, which must not run twice.
      _exit(cargar(texto, Formato::dot, "g.dot", a, error) ? 0 : 1);
    } catch (const std::bad_alloc&) {
      _exit(3);
    }
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  // Adding 100 keeps signals apart from the codes above: SIGSEGV, 11 on Linux, comes back as 111.
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 100 + WTERMSIG(estado);
}

// cgraph out of memory wrote through a null pointer: a chain of two million
// arcs under a limit of 160 MB ended the program by SIGSEGV.
TEST(CargaDot, SinMemoriaEsUnBadAllocNuncaUnaSenal) {
  if (prueba::kConAsan) GTEST_SKIP() << "no memory limit under AddressSanitizer";
  std::string cadena = "digraph{";
  for (int i = 0; i < 2000000; ++i) cadena += "n" + std::to_string(i) + "->n" + std::to_string(i + 1) + ";";
  cadena += "}";
  // The text is built before the fork, so its many megabytes are not part of the 160.
  EXPECT_EQ(cargar_con_limite(cadena, 160 << 20), 3);
  // Deep nesting under the same limit runs out before its bound.
  EXPECT_EQ(cargar_con_limite(anidados_con_nodos(400), 100 << 20), 3);
  // The control: a small graph loads under the same limit, so the 3 above is due to what the long
  // chain needs and not to the limit itself.
  EXPECT_EQ(cargar_con_limite("digraph { a -> b }", 160 << 20), 0);
}

// cgraph's messages are collected where the program cannot see them: its
// own stderr, and the descriptor under it, stay as they were throughout.
TEST(CargaDot, ElStderrDelProgramaNoSeToca) {
  std::FILE* const antes = stderr;
  // Device and inode identify the file behind the descriptor. If another were put there with dup2
  // they would change, while the `stderr` pointer compared beside them would not.
  struct stat fd_antes {};
  ASSERT_EQ(fstat(STDERR_FILENO, &fd_antes), 0);
  int llamadas = 0;
  OpcionesCarga o;
  // The text is longer than 16 bytes, so reading it takes more than one block and the watcher gets
  // its turn during the load.
  o.bloque = 16;
  o.vigia = [&] {
    ++llamadas;
    EXPECT_EQ(stderr, antes);
    struct stat ahora {};
    ASSERT_EQ(fstat(STDERR_FILENO, &ahora), 0);
    EXPECT_EQ(ahora.st_ino, fd_antes.st_ino);
    EXPECT_EQ(ahora.st_dev, fd_antes.st_dev);
  };
  auto r = cargar_texto("digraph {\n a -> b\n c -> }", Formato::dot, "g.dot", o);
  EXPECT_EQ(r.error, "g.dot:3: error de sintaxis de DOT: syntax error near '}'");
  // Without at least one call, the checks inside the watcher would have passed by never running.
  EXPECT_GE(llamadas, 1);
}

// ---- Files and format ----

TEST(Carga, DetectarFormato) {
  // The file's last extension decides first, in either case, whatever the text: "g.dot.txt" is not
  // DOT. Otherwise the first word does, after a byte order mark, blanks, comments and lines
  // starting with #: a whole word "digraph", in either case, or "strict digraph". An undirected
  // "graph" is taken as an edge list.
  const std::vector<std::tuple<std::string, std::string, Formato>> casos = {
      {"g.dot", "a b", Formato::dot},
      {"dir/g.GV", "", Formato::dot},
      {"g.txt", "digraph {", Formato::dot},
      {"-", "\xEF\xBB\xBF  // c\n/* x\n */\n# linea\nstrict digraph {}", Formato::dot},
      {"-", "DiGraph{}", Formato::dot},
      {"-", "\xEF\xBB\xBF# linea\ndigraph {}", Formato::dot},
      {"g", "digraphs x", Formato::aristas},
      {"g", "digraph_x y", Formato::aristas},
      {"g", "graph { a -- b }", Formato::aristas},
      {"g", "a b\ndigraph x", Formato::aristas},
      {"g.dot.txt", "a b", Formato::aristas},
      {"g", "", Formato::aristas},
  };
  for (const auto& [nombre, texto, formato] : casos)
    EXPECT_EQ(detectar_formato(nombre, texto), formato) << nombre << " " << texto;
  EXPECT_EQ(primera_palabra("\n\n/* a\n\n */ x").linea, 5U);
}

TEST(Carga, LeerFicheros) {
  // The process number in the name keeps two runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("senderos-leer-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string ruta = (dir / "g.txt").string(), vacio = (dir / "vacio.txt").string();
  std::ofstream(ruta) << "a b\n";
  // Braces are needed: with parentheses this would declare a variable called `vacio` and create no
  // file.
  std::ofstream{vacio};
  AlmacenArcos a;
  std::string error;
  ASSERT_TRUE(cargar_fichero(ruta, std::nullopt, a, error)) << error;
  EXPECT_EQ(arcos_de(a), (Arcos{{"a", "b"}}));
  ASSERT_TRUE(cargar_fichero(vacio, std::nullopt, a, error)) << error;
  // An empty file is a graph with no arcs, not an error, and it replaces the arc loaded just
  // before.
  EXPECT_EQ(a.num_arcos(), 0U);
  EXPECT_FALSE(cargar_fichero((dir / "no").string(), std::nullopt, a, error));
  EXPECT_EQ(error, (dir / "no").string() + ": " + std::strerror(ENOENT));
  EXPECT_FALSE(cargar_fichero(dir.string(), std::nullopt, a, error));
  // The system's own reason follows the path, whichever step of the reading failed.
  EXPECT_EQ(error, dir.string() + ": " + std::strerror(EISDIR));
  EXPECT_FALSE(cargar_descriptor(-1, "(entrada estándar)", std::nullopt, a, error));
  EXPECT_EQ(error, std::string("(entrada estándar): ") + std::strerror(EBADF));
  std::filesystem::remove_all(dir);

  // A pipe is read to its end, in blocks, lines cut between them.
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  std::string mucho;
  for (int i = 0; i < 30000; ++i) mucho += "n" + std::to_string(i) + " n" + std::to_string(i + 1) + "\n";
  // The writer is another process because a pipe holds far less than this text: one process doing
  // both would block in write with nobody reading.
  const pid_t hijo = fork();
  if (hijo == 0) {
    close(tubo[0]);
    // Advances by what write says it took, which may be less than asked. Pieces of 4093 bytes do
    // not line up with the blocks of 10000 or with the ends of lines.
    for (std::size_t i = 0; i < mucho.size();)
      i += static_cast<std::size_t>(
          write(tubo[1], mucho.data() + i, std::min<std::size_t>(4093, mucho.size() - i)));
    _exit(0);
  }
  // The parent must close its own writing end: while one is open, the read would wait for more and
  // never see the end.
  close(tubo[1]);
  OpcionesCarga o;
  o.bloque = 10000;
  ASSERT_TRUE(cargar_descriptor(tubo[0], "-", std::nullopt, a, error, o)) << error;
  close(tubo[0]);
  // Collects the child once its text has been read, so that it does not stay as a zombie.
  waitpid(hijo, nullptr, 0);
  EXPECT_EQ(a.num_arcos(), 30000U);
  EXPECT_EQ(a.texto(a.arcos().back().hasta), "n30000");
}

TEST(Carga, Ejemplos) {
  // The number of arcs in each example file; adding or removing an arc in one means changing its
  // number here.
  const std::vector<std::pair<std::string, std::size_t>> ejemplos = {
      {"camino.txt", 2}, {"euleriano.txt", 6}, {"ciudades.dot", 7}, {"con_blancos.tsv", 4}};
  for (const auto& [nombre, arcos] : ejemplos) {
    const std::string ruta = std::string(SENDEROS_EJEMPLOS) + "/" + nombre;
    AlmacenArcos a;
    std::string error;
    ASSERT_TRUE(cargar_fichero(ruta, std::nullopt, a, error)) << error;
    EXPECT_EQ(a.num_arcos(), arcos) << nombre;
  }
}

// ---- A loaded graph on screen ----

// Every option of both programs shows the same screens, key by key, for a
// loaded graph as for the same arcs typed in option 1.
TEST(Carga, LasMismasPantallasQueTecleado) {
  // `pares` and `texto` must list the same arcs in the same order, since the order decides the
  // numbering and so the order of the answers on screen.
  struct Grafo {
    prueba::Pares pares;
    std::string texto;
    Formato formato;
  };
  const std::vector<Grafo> grafos = {
      {{{U"a", U"b"},
        {U"b", U"c"},
        {U"c", U"a"},
        {U"a", U"c"},
        {U"a", U"b"},
        {U"c", U"d d"},
        {U"d d", U"d d"},
        {U"\u00c1vila", U"a"}},
       "a\tb\nb\tc\nc\ta\na\tc\na\tb\nc\td d\nd d\td d\n\xC3\x81vila\ta\n",
       Formato::aristas},
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"a", U"d d"}, {U"d d", U"e"}, {U"e", U"a"}},
       "digraph { a -> b -> c -> a; a -> \"d d\" -> e -> a }",
       Formato::dot},
  };
  // The option is kept by meaning, not by number, because the two menu tables may place it
  // differently; `lineas` are the answers typed to its questions.
  struct Consulta {
    Opcion opcion;
    std::vector<std::u32string> lineas;
    int otras_teclas;  // 'x' at the pauses: one more answer each
  };
  const std::vector<Consulta> consultas = {
      {Opcion::existe_camino, {U"a", U"c"}, 1},
      {Opcion::existe_camino, {U"d d", U"b"}, 1},
      {Opcion::mostrar_camino, {U"a", U"d d"}, 6},
      {Opcion::ciclo_por_nodo, {U"a"}, 6},
      {Opcion::existen_ciclos, {}, 2},
      {Opcion::camino_longitud, {U"4", U"a", U"c"}, 6},
      {Opcion::camino_longitud, {U"3", U"e", U"z"}, 1},
      {Opcion::euleriano, {}, 2},
  };
  for (const Grafo& g : grafos) {
    AlmacenArcos cargado;
    std::string error;
    ASSERT_TRUE(cargar(g.texto, g.formato, "g", cargado, error)) << error;
    for (bool alt : {false, true}) {
      const TablaMenu& tabla = tabla_menu(alt);
      for (const Consulta& c : consultas) {
        // Menu numbers start at 1 and the table at 0. The search has no end check, so each option
        // listed above must be in both tables.
        int numero = 1;
        while (tabla[static_cast<std::size_t>(numero - 1)].opcion != c.opcion) ++numero;
        Guion resto = prueba::elegir(numero);
        for (const auto& l : c.lineas) resto.linea(l);
        for (int i = 0; i < c.otras_teclas; ++i) resto.car(U'x');
        resto.car(U's');  // back to the menu if anything is left

        Guion tecleado = prueba::con_grafo(g.pares);
        Guion desde_fichero = Guion{}.car(U' ');
        // Both scripts get the same keys from here on, so a difference can come only from how the
        // graph got into the store.
        for (const Evento& e : resto.teclas) {
          tecleado.teclas.push_back(e);
          desde_fichero.teclas.push_back(e);
        }
        const prueba::Ejecucion t = prueba::ejecutar(tecleado, alt);
        // The loaded store is handed to the program at the start, where the other run builds its
        // own by typing.
        const prueba::Ejecucion f = prueba::ejecutar(desde_fichero, alt, true, cargado);
        SCOPED_TRACE(std::string(alt ? "senderos2 " : "senderos ") + "opcion " +
                     std::to_string(static_cast<int>(c.opcion)) + " " +
                     a_utf8(c.lineas.empty() ? U"" : c.lineas[0]));
        EXPECT_EQ(f.estado, t.estado);
        EXPECT_EQ(f.pantalla, t.pantalla);
        // The views from the first menu on: the typed run has the option 1
        // dialogue before its own.
        ASSERT_GE(t.vistas.size(), f.vistas.size());
        // At least two, because the comparison starts at view 1 and would otherwise check nothing.
        // The check before it keeps the unsigned subtraction below from wrapping.
        ASSERT_GE(f.vistas.size(), 2u);
        // Lines the two runs up by their ends: with 12 views typed and 5 loaded the shift is 7,
        // and loaded view 1 is compared with typed view 8.
        const std::size_t desfase = t.vistas.size() - f.vistas.size();
        for (std::size_t i = 1; i < f.vistas.size(); ++i)
          ASSERT_EQ(f.vistas[i], t.vistas[i + desfase]) << "vista " << i;
      }
    }
  }
}

}  // namespace
}  // namespace senderos
