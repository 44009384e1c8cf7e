/*
 * Checks the arc store, the node lists, the table of names and the menu's dialogue for typing in a
 * graph, each against answers written out by hand or worked out in a simpler way. The store's
 * enumerations answer through callbacks, so small helpers gather them into vectors that can be
 * compared whole, order and repeats included. The dialogue tests build a script of keys, run the
 * program on a scripted terminal until it ends, then look at the last screen and at the arcs left
 * in the session. Larger random cases use fixed seeds and compare batch insertion with one
 * insertion at a time.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>

#include "apoyo.hpp"
#include "graph/almacen_arcos.hpp"
#include "graph/dialogos/escribir_lista.hpp"
#include "graph/lista_nodos.hpp"
#include "graph/nombres.hpp"

namespace senderos {
namespace {

using prueba::almacen;
using prueba::ejecutar;
using prueba::elegir;
using prueba::ventana_grafo;

// Every answer of an enumeration of the store, in order.
std::vector<nodo> sucesores(const AlmacenArcos& a, const nodo& n) {
  std::vector<nodo> r;
  a.sucesores(n, [&](const nodo& m) { r.push_back(m); });
  return r;
}
std::vector<nodo> predecesores(const AlmacenArcos& a, const nodo& n) {
  std::vector<nodo> r;
  a.predecesores(n, [&](const nodo& m) { r.push_back(m); });
  return r;
}
// Counts the calls back, one for each stored copy of the arc, so a repeated arc gives 2 and an
// absent one 0.
int hay_arco(const AlmacenArcos& a, const nodo& x, const nodo& y) {
  int k = 0;
  a.hay_arco(x, y, [&] { ++k; });
  return k;
}
std::vector<arco> cada_arco(const AlmacenArcos& a) {
  std::vector<arco> r;
  a.cada_arco([&](const arco& x) { r.push_back(x); });
  return r;
}

// Names that were never stored are a plain "no answers" in each enumeration, not an error.
TEST(Arcos, AlmacenVacio) {
  AlmacenArcos a;
  EXPECT_EQ(hay_arco(a, U"a", U"b"), 0);
  EXPECT_TRUE(sucesores(a, U"a").empty());
  EXPECT_TRUE(predecesores(a, U"a").empty());
  EXPECT_TRUE(cada_arco(a).empty());
}

TEST(Arcos, EnumeracionesEnOrdenDeTecleo) {
  auto a = almacen({{U"a", U"c"}, {U"b", U"c"}, {U"a", U"b"}});
  // c comes before b because a -> c was stored first; sorting by name would give b, c.
  EXPECT_EQ(sucesores(a, U"a"), (std::vector<nodo>{U"c", U"b"}));
  EXPECT_EQ(predecesores(a, U"c"), (std::vector<nodo>{U"a", U"b"}));
  EXPECT_EQ(cada_arco(a), (std::vector<arco>{{U"a", U"c"}, {U"b", U"c"}, {U"a", U"b"}}));
}

TEST(Arcos, RepetidosBuclesMayusculasYVacios) {
  // Names are compared exactly: "a" and "A" are two nodes, "x" and "x " too, and the empty string
  // is a node like the others.
  auto a = almacen({{U"a", U"b"}, {U"a", U"b"}, {U"n", U"n"}, {U"A", U"b"}, {U"x", U""}, {U"x ", U"y"}});
  EXPECT_EQ(sucesores(a, U"a"), (std::vector<nodo>{U"b", U"b"}));
  EXPECT_EQ(hay_arco(a, U"a", U"b"), 2);
  EXPECT_EQ(sucesores(a, U"n"), (std::vector<nodo>{U"n"}));
  EXPECT_EQ(predecesores(a, U"n"), (std::vector<nodo>{U"n"}));
  EXPECT_EQ(hay_arco(a, U"A", U"b"), 1);
  EXPECT_TRUE(sucesores(a, U"a ").empty());
  // One answer for each arc, not for each distinct node: a -> b is stored twice, so a comes twice
  // before A.
  EXPECT_EQ(predecesores(a, U"b"), (std::vector<nodo>{U"a", U"a", U"A"}));
  EXPECT_EQ(sucesores(a, U"x"), (std::vector<nodo>{U""}));
  EXPECT_EQ(sucesores(a, U"x "), (std::vector<nodo>{U"y"}));
  EXPECT_EQ(hay_arco(a, U"b", U"a"), 0);
}

TEST(Arcos, LosNombresSobrevivenAlBorrado) {
  auto a = almacen({{U"uno", U"dos"}});
  // Gathered before the store is emptied and compared after it, so the names in n must be copies
  // that own their text.
  std::vector<nodo> n = sucesores(a, U"uno");
  a.borrar_arcos();
  EXPECT_EQ(n, std::vector<nodo>{U"dos"});
  EXPECT_TRUE(cada_arco(a).empty());
  EXPECT_EQ(a.num_nodos(), 0);
  EXPECT_EQ(a.id(U"uno"), AlmacenArcos::kNinguno);
}

// Past 1024 nodes the index is built run by run; each node's arcs still
// come in store order, repeats included. Batches of names number them as
// one at a time does.
TEST(Arcos, IndiceDeUnGrafoGrande) {
  std::mt19937 azar(7);
  std::vector<std::pair<int, int>> pares;
  // C++ leaves open which of the two azar() calls runs first, so the pairs may differ between
  // compilers. That does no harm, since both stores are built from these same pairs.
  for (int i = 0; i < 20000; ++i) pares.emplace_back(azar() % 5000, azar() % 5000);
  AlmacenArcos uno, lote;
  std::vector<std::string> nombres;
  for (auto [x, y] : pares) {
    nombres.push_back("n" + std::to_string(x));
    nombres.push_back("n" + std::to_string(y));
    uno.guardar_arco_utf8(nombres[nombres.size() - 2], nombres.back());
  }
  // Taken only once nombres has stopped growing, since a push_back that moves the strings would
  // leave the views dangling. The list is flat: names 2i and 2i + 1 are the ends of arc i.
  const std::vector<std::string_view> vistas(nombres.begin(), nombres.end());
  lote.guardar_arcos_utf8(vistas);
  uno.indexar();
  lote.indexar();
  // Guards the test itself: with 1024 nodes or fewer it would not reach the way of building the
  // index that it is here for.
  ASSERT_GT(uno.num_nodos(), 1024);
  // The expected lists, filled by walking the arcs in store order, so each node's list has the
  // order and the repeats that the index must give.
  std::vector<std::vector<int>> sal(static_cast<std::size_t>(uno.num_nodos())), ent(sal.size());
  for (const auto& a : uno.arcos()) {
    sal[static_cast<std::size_t>(a.desde)].push_back(a.hasta);
    ent[static_cast<std::size_t>(a.hasta)].push_back(a.desde);
  }
  for (int n = 0; n < uno.num_nodos(); ++n) {
    const auto s = uno.sucesores_de(n), p = uno.predecesores_de(n);
    EXPECT_EQ(std::vector<int>(s.begin(), s.end()), sal[static_cast<std::size_t>(n)]);
    EXPECT_EQ(std::vector<int>(p.begin(), p.end()), ent[static_cast<std::size_t>(n)]);
    EXPECT_EQ(lote.texto(n), uno.texto(n));
  }
  // Asserted, not just expected, because the loop below indexes the batch store by the other one's
  // count.
  ASSERT_EQ(lote.num_arcos(), uno.num_arcos());
  for (std::size_t i = 0; i < uno.num_arcos(); ++i) {
    EXPECT_EQ(lote.arcos()[i].desde, uno.arcos()[i].desde);
    EXPECT_EQ(lote.arcos()[i].hasta, uno.arcos()[i].hasta);
  }
}

TEST(Listas, Operaciones) {
  lista_nodos l{U"a", U"b"};
  EXPECT_FALSE(pertenece(U"a", {}));
  EXPECT_TRUE(pertenece(U"b", l));
  EXPECT_FALSE(pertenece(U"B", l));
  EXPECT_EQ(anteponer(U"x", {}), lista_nodos{U"x"});
  EXPECT_EQ(anteponer(U"x", l), (lista_nodos{U"x", U"a", U"b"}));
  // Prepending gave a new list and left its argument as it was.
  EXPECT_EQ(l, (lista_nodos{U"a", U"b"}));
  EXPECT_EQ(concatenar(l, {U"c"}), (lista_nodos{U"a", U"b", U"c"}));
}

TEST(Listas, Formato) {
  // Each name is followed by one blank, the last one too. An empty list therefore writes nothing,
  // while a list holding one empty name writes a single blank.
  const std::vector<std::pair<lista_nodos, std::string>> casos = {
      {{U"a", U"b", U"c"}, "a b c "}, {{}, ""}, {{U"x y"}, "x y "}, {{U""}, " "},
      {{U"Ávila", U"¿"}, "Ávila ¿ "},
  };
  for (const auto& [l, texto] : casos) {
    TerminalGuion t({});
    Consola c(t);
    c.crear_ventana(1, 7, 7, U"", 0, 0, 25, 80);
    std::u32string g;
    // Recording starts after the window is made, so g holds only what writing the list puts out.
    c.grabar(&g);
    escribir_lista(c, l);
    EXPECT_EQ(a_utf8(g), texto);
  }
}

TEST(Listas, AnadirNodoSinRepetidos) {
  lista_nodos l;
  // The first appearance fixes a name's place and later ones are dropped: b, a, a, b, A, "" leaves
  // b, a, A, "".
  for (const char32_t* x : {U"b", U"a", U"a", U"b", U"A", U""}) anadir_nodo(l, x);
  EXPECT_EQ(l, (lista_nodos{U"b", U"a", U"A", U""}));
}

TEST(Listas, NodosDelGrafoEnOrdenDeAparicion) {
  const std::vector<std::pair<prueba::Pares, lista_nodos>> casos = {
      {{{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}}, {U"a", U"b", U"c"}},
      {{{U"b", U"a"}, {U"a", U"b"}}, {U"b", U"a"}},
      {{{U"a", U"a"}}, {U"a"}},
      {{{U"A", U"a"}, {U"x", U""}}, {U"A", U"a", U"x", U""}},
      {{}, {}},
  };
  // Nodes are numbered arc by arc, origin before destination: b -> a, a -> b gives b, a. The same
  // list is asked of the literal store.
  for (const auto& [pares, nodos] : casos) {
    AlmacenArcos a = almacen(pares);
    EXPECT_EQ(NodosDelGrafo(a).lista(), nodos);
    EXPECT_EQ(prueba::almacen_literal(pares).nodos_del_grafo(), nodos);
  }
}

// ---------------------------------------------------------------- graph input

Guion leer(const std::vector<std::u32string>& lineas_tecleadas) {
  // The empty lines that end the reading are not added here; a test that wants to reach the final
  // list must type them itself.
  Guion g = elegir(1, Guion{}.car(U' '));
  for (const auto& l : lineas_tecleadas) g.linea(l);
  return g;
}

TEST(LeerGrafo, DialogoDelPrimerPaso) {
  auto e = ejecutar(leer({}));
  auto l = ventana_grafo(e.vistas.back());
  EXPECT_EQ(l[0], "Leer nodos del grafo");
  EXPECT_EQ(l[1], "Introduce las parejas");
  EXPECT_EQ(l[2], "( ENTER  para terminar )");
  EXPECT_EQ(l[3], "?");
  EXPECT_EQ(e.vistas.back().en(2, 2).caracter, U'┌');
  EXPECT_EQ(e.vistas.back().en(9, 76).caracter, U'┘');
}

TEST(LeerGrafo, LaSegundaLineaVaDebajoYCadaPasoLimpia) {
  auto e = ejecutar(leer({U"a"}));
  auto l = ventana_grafo(e.vistas.back());
  EXPECT_EQ(l[3], "?a");
  EXPECT_EQ(l[4], "");
  // The third line opens a second pair, so the window has been cleared: the title and the
  // instructions are gone and only the ENTER hint stays above the prompt.
  auto e2 = ejecutar(leer({U"a", U"b", U"c"}));
  auto l2 = ventana_grafo(e2.vistas.back());
  EXPECT_EQ(l2[0], "( ENTER  para terminar )");
  EXPECT_EQ(l2[1], "?c");
}

struct CasoGrafo {
  std::vector<std::u32string> lineas;
  // The list as it is shown, with the blank after each name, so "a  " is the node a followed by
  // the empty node.
  std::string nodos;
  std::vector<arco> arcos;
};

TEST(LeerGrafo, ParejasYListaFinal) {
  // A pair is read whole before it is judged. An empty first name ends the reading even if the
  // second has text, as in the first case, while an empty second name alone is stored, as in a ->
  // "".
  const std::vector<CasoGrafo> casos = {
      {{U"", U"lo que sea"}, "", {}},
      {{U"a", U"b", U"b", U"c", U"", U""}, "a b c ", {{U"a", U"b"}, {U"b", U"c"}}},
      {{U"b", U"a", U"a", U"b", U"", U""}, "b a ", {{U"b", U"a"}, {U"a", U"b"}}},
      {{U"(a,b)", U"c", U"", U""}, "(a,b) c ", {{U"(a,b)", U"c"}}},
      {{U"  ", U"A", U"A", U"a", U"", U""}, "   A a ", {{U"  ", U"A"}, {U"A", U"a"}}},
      {{U"a", U"", U"a", U"a", U"", U""}, "a  ", {{U"a", U""}, {U"a", U"a"}}},
      {{U"x", U"y", U"x", U"y", U"", U""}, "x y ", {{U"x", U"y"}, {U"x", U"y"}}},
  };
  for (const auto& caso : casos) {
    Guion g = leer(caso.lineas);
    TerminalGuion t(g.teclas);
    Programa p(t, tabla_menu(false));
    p.arranque();
    auto l = ventana_grafo(t.vistas().back());
    EXPECT_EQ(l[0], "Los eltos de la lista son:");
    // Read from the screen row itself, so that trailing blanks count, and one cell longer than the
    // list, so that a further name would show. For "a b c " seven cells are compared. Bytes and
    // cells agree in number because these names are ASCII.
    EXPECT_EQ(a_utf8(p.consola().pantalla().fila(4).substr(3, caso.nodos.size() + 1)), caso.nodos + " ");
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l[3], "Pulsa S para seguir");
    EXPECT_EQ(cada_arco(p.sesion().arcos), caso.arcos);
  }
}

TEST(LeerGrafo, EscOCtrlZAcabanSinGuardarLaPareja) {
  // With Esc, c is still being typed as a first name. With Ctrl-Z, c has been entered and the key
  // comes at the empty second name. Either way the unfinished pair is dropped and a -> b, already
  // complete, stays and is listed.
  for (char32_t fin : {char32_t{27}, char32_t{26}}) {
    Guion g = leer({U"a", U"b"});
    g.texto(U"c").car(27).car(fin);
    if (fin == 26) {  // Ctrl-Z fails only on an empty line
      g = leer({U"a", U"b", U"c"});
      g.car(26);
    }
    TerminalGuion t(g.teclas);
    Programa p(t, tabla_menu(false));
    std::u32string grabado;
    p.sesion().consola.grabar(&grabado);
    p.arranque();
    EXPECT_EQ(cada_arco(p.sesion().arcos), (std::vector<arco>{{U"a", U"b"}}));
    EXPECT_NE(a_utf8(grabado).find("\fLos eltos de la lista son: \na b \n\nPulsa S para seguir\n"),
              std::string::npos);
  }
}

TEST(LeerGrafo, UnaNuevaLecturaBorraLaAnterior) {
  Guion g = leer({U"a", U"b", U"", U""});
  // S at the pause goes back to the menu, which lets the same script choose option 1 again.
  g.car(U's');
  g = elegir(1, g);
  g.linea(U"c").linea(U"d").enter().enter();
  TerminalGuion t(g.teclas);
  Programa p(t, tabla_menu(false));
  p.arranque();
  EXPECT_EQ(cada_arco(p.sesion().arcos), (std::vector<arco>{{U"c", U"d"}}));
  EXPECT_EQ(p.sesion().nodos_del_grafo().lista(), (lista_nodos{U"c", U"d"}));

  // A second reading that ends at once still empties the graph: the old arcs do not wait for new
  // ones to replace them.
  Guion vacio = leer({U"a", U"b", U"", U""});
  vacio.car(U's');
  vacio = elegir(1, vacio);
  vacio.enter().enter();
  TerminalGuion t2(vacio.teclas);
  Programa p2(t2, tabla_menu(false));
  p2.arranque();
  EXPECT_TRUE(cada_arco(p2.sesion().arcos).empty());
  EXPECT_TRUE(p2.sesion().nodos_del_grafo().lista().empty());
}

TEST(LeerGrafo, OtraTeclaEnLaPausaTermina) {
  Guion g = leer({U"a", U"b", U"", U""});
  g.car(U'x').car(U's');
  auto e = ejecutar(g);
  EXPECT_EQ(e.estado, 0);
  // All keys but the last were read: x at the pause ended the program, and the s after it was left
  // unread.
  EXPECT_EQ(e.leidas, g.teclas.size() - 1);
}

TEST(LeerGrafo, PegarUnGrafoGrandeNoRedibujaPorTecla) {
  Guion g = elegir(1, Guion{}.car(U' '));
  // Each turn types one pair, which makes 2000 arcs. The origins run through na to nz, 26 names,
  // and with m they make the 27 nodes expected below.
  for (int i = 0; i < 2000; ++i) g.linea(U"n" + std::u32string(1, U'a' + i % 26)).linea(U"m");
  g.enter().enter();
  TerminalGuion t(g.teclas, false);
  t.pegar(true);
  Programa p(t, tabla_menu(false));
  p.arranque();
  EXPECT_EQ(p.sesion().arcos.num_arcos(), 2000U);
  EXPECT_EQ(p.sesion().nodos_del_grafo().lista().size(), 27U);
  EXPECT_EQ(t.presentaciones(), 1U);  // only when the keys ran out
}

// Whether every name is printable ASCII, one insertion at a time and in
// blocks: a single name of another kind, a repeat or not, clears it, and
// emptying the names sets it again.
TEST(Nombres, SabenSiSonAsciiImprimible) {
  // The blank and ~ are the two ends of the printable range and count as inside it; 0x1f and 0x7f
  // lie just outside. An empty name does not clear the mark.
  const std::vector<std::pair<std::vector<std::string_view>, bool>> casos = {
      {{}, true},
      {{"a", "b c", "~", "", "!"}, true},
      {{"a", "\xc3\xa9", "b"}, false},
      {{"\x7f"}, false},
      {{"a", "x\ty"}, false},
      {{"\x1f", "\x1f"}, false},
  };
  for (const auto& [nombres, imprimibles] : casos) {
    Nombres uno, lote;
    for (std::string_view x : nombres) uno.insertar(x);
    // The batch writes one number for each name through a bare pointer, so the room must be there
    // beforehand.
    std::vector<int> numeros(nombres.size());
    lote.insertar_lote(nombres, numeros.data());
    EXPECT_EQ(uno.imprimibles(), imprimibles) << nombres.size();
    EXPECT_EQ(lote.imprimibles(), imprimibles) << nombres.size();
    uno.vaciar();
    EXPECT_TRUE(uno.imprimibles());
  }
}

// Names interned a block at a time get the numbers one at a time gives:
// first appearance, repeats in one block, names found past their first slot
// as the table fills, with the table grown or reserved ahead.
TEST(Nombres, LotesComoUnoAUno) {
  std::mt19937 azar(7);
  std::vector<std::string> conjunto;
  for (int i = 0; i < 60000; ++i) {
    const int largo = std::uniform_int_distribution<int>(0, 40)(azar);
    std::string x = "prefijo_comun_" + std::to_string(i % 7);
    // Cuts the prefix or pads it with x to the drawn length before the number goes on. For i = 8,
    // a length of 3 gives "pre8" and one of 20 gives "prefijo_comun_1xxxxx8". Many names thus
    // share a long beginning and differ only near the end.
    x.resize(static_cast<std::size_t>(largo), 'x');
    x += std::to_string(i);
    // The empty name stands at every multiple of 9973, seven places in all, so batches meet it
    // too.
    conjunto.push_back(i % 9973 == 0 ? std::string() : x);
  }
  // Views into conjunto, which must not change from here on.
  std::vector<std::string_view> todos;
  for (int i = 0; i < 200000; ++i)
    todos.push_back(conjunto[std::uniform_int_distribution<std::size_t>(0, conjunto.size() - 1)(azar)]);
  // 100000 and 200000 reserve one and two doublings more than the 60000
  // names need; ajustar gives either back.
  std::size_t sin_reserva = 0;
  for (std::size_t reserva : {std::size_t{0}, std::size_t{100000}, std::size_t{200000}}) {
    Nombres lote;
    if (reserva) lote.reservar(reserva, 4 * reserva);
    std::unordered_map<std::string_view, int> esperado;
    std::vector<int> numeros(todos.size());
    for (std::size_t i = 0; i < todos.size();) {
      // Blocks of 1 to 3000 names, the last cut to what is left. The generator runs on between
      // passes, so each reservation meets other cuts, and the numbers must not depend on them.
      const std::size_t n =
          std::min(todos.size() - i, std::uniform_int_distribution<std::size_t>(1, 3000)(azar));
      lote.insertar_lote(std::span(todos).subspan(i, n), numeros.data() + i);
      i += n;
    }
    for (std::size_t i = 0; i < todos.size(); ++i) {
      // The size is taken before the insertion, so a new name gets the count of those before it
      // and a known one keeps its number: x, y, x gives 0, 1, 0.
      const int e = esperado.try_emplace(todos[i], static_cast<int>(esperado.size())).first->second;
      ASSERT_EQ(numeros[i], e) << i;
    }
    ASSERT_EQ(lote.cantidad(), static_cast<int>(esperado.size()));
    for (const auto& [x, k] : esperado) {
      EXPECT_EQ(lote.texto(k), x);
      EXPECT_EQ(lote.buscar(x), k);
    }
    EXPECT_EQ(lote.buscar("no esta"), Nombres::kNinguno);
    lote.ajustar();
    // The pass without a reservation sets the measure for the other two, so 0 has to stay first in
    // the list of reservations.
    if (reserva == 0) sin_reserva = lote.bytes_usados();
    EXPECT_EQ(lote.bytes_usados(), sin_reserva) << reserva;
    // Looked up once more after the adjustment, since names must still be found with their old
    // numbers once the spare room is given back.
    EXPECT_EQ(lote.buscar(todos.front()), numeros.front());
  }
}

}  // namespace
}  // namespace senderos
