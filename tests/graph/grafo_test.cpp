#include <gtest/gtest.h>

#include "apoyo.hpp"
#include "graph/arcos.hpp"
#include "graph/lista_nodos.hpp"

namespace senderos {
namespace {

using prueba::almacen;
using prueba::ejecutar;
using prueba::elegir;
using prueba::ventana_grafo;

template <typename T>
std::vector<T> todas(Generador<T> g) {
  std::vector<T> r;
  while (auto x = g.siguiente()) r.push_back(*x);
  return r;
}

TEST(Arcos, AlmacenVacio) {
  AlmacenArcos a;
  EXPECT_TRUE(todas(a.hay_arco(U"a", U"b")).empty());
  EXPECT_TRUE(todas(a.sucesores(U"a")).empty());
  EXPECT_TRUE(todas(a.predecesores(U"a")).empty());
  EXPECT_TRUE(todas(a.cada_arco()).empty());
}

TEST(Arcos, EnumeracionesEnOrdenDeTecleo) {
  auto a = almacen({{U"a", U"c"}, {U"b", U"c"}, {U"a", U"b"}});
  EXPECT_EQ(todas(a.sucesores(U"a")), (std::vector<nodo>{U"c", U"b"}));
  EXPECT_EQ(todas(a.predecesores(U"c")), (std::vector<nodo>{U"a", U"b"}));
  EXPECT_EQ(todas(a.cada_arco()),
            (std::vector<arco>{{U"a", U"c"}, {U"b", U"c"}, {U"a", U"b"}}));
}

TEST(Arcos, RepetidosBuclesMayusculasYVacios) {
  auto a = almacen({{U"a", U"b"}, {U"a", U"b"}, {U"n", U"n"}, {U"A", U"b"}, {U"x", U""},
                    {U"x ", U"y"}});
  EXPECT_EQ(todas(a.sucesores(U"a")), (std::vector<nodo>{U"b", U"b"}));
  EXPECT_EQ(todas(a.hay_arco(U"a", U"b")).size(), 2U);
  EXPECT_EQ(todas(a.sucesores(U"n")), (std::vector<nodo>{U"n"}));
  EXPECT_EQ(todas(a.predecesores(U"n")), (std::vector<nodo>{U"n"}));
  EXPECT_EQ(todas(a.hay_arco(U"A", U"b")).size(), 1U);
  EXPECT_EQ(todas(a.predecesores(U"b")), (std::vector<nodo>{U"a", U"a", U"A"}));
  EXPECT_EQ(todas(a.sucesores(U"x")), (std::vector<nodo>{U""}));
  EXPECT_EQ(todas(a.sucesores(U"x ")), (std::vector<nodo>{U"y"}));
  EXPECT_TRUE(todas(a.hay_arco(U"b", U"a")).empty());
}

TEST(Arcos, LosNombresSobrevivenAlBorrado) {
  auto a = almacen({{U"uno", U"dos"}});
  auto g = a.sucesores(U"uno");
  auto n = g.siguiente();
  a.borrar_arcos();
  EXPECT_EQ(n, U"dos");
  EXPECT_TRUE(todas(a.cada_arco()).empty());
  EXPECT_EQ(a.num_nodos(), 0);
}

TEST(Listas, Operaciones) {
  lista_nodos l{U"a", U"b"};
  EXPECT_FALSE(pertenece(U"a", {}));
  EXPECT_TRUE(pertenece(U"b", l));
  EXPECT_FALSE(pertenece(U"B", l));
  EXPECT_EQ(anteponer(U"x", {}), lista_nodos{U"x"});
  EXPECT_EQ(anteponer(U"x", l), (lista_nodos{U"x", U"a", U"b"}));
  EXPECT_EQ(l, (lista_nodos{U"a", U"b"}));
  EXPECT_EQ(concatenar(l, {U"c"}), (lista_nodos{U"a", U"b", U"c"}));
}

TEST(Listas, Formato) {
  const std::vector<std::pair<lista_nodos, std::string>> casos = {
      {{U"a", U"b", U"c"}, "a b c "},
      {{}, ""},
      {{U"x y"}, "x y "},
      {{U""}, " "},
      {{U"Ávila", U"¿"}, "Ávila ¿ "},
  };
  for (const auto& [l, texto] : casos) {
    TerminalGuion t({});
    Consola c(t);
    c.crear_ventana(1, 7, 7, U"", 0, 0, 25, 80);
    std::u32string g;
    c.grabar(&g);
    escribir_lista(c, l);
    EXPECT_EQ(a_utf8(g), texto);
  }
}

TEST(Listas, NodosDelGrafoSinRepetidos) {
  NodosDelGrafo n;
  for (const char32_t* x : {U"b", U"a", U"a", U"b", U"A", U""}) n.anadir_nodo(x);
  EXPECT_EQ(n.lista(), (lista_nodos{U"b", U"a", U"A", U""}));
  n.vaciar();
  EXPECT_TRUE(n.lista().empty());
}

// ---------------------------------------------------------------- graph input

Guion leer(const std::vector<std::u32string>& lineas_tecleadas) {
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
  auto e2 = ejecutar(leer({U"a", U"b", U"c"}));
  auto l2 = ventana_grafo(e2.vistas.back());
  EXPECT_EQ(l2[0], "( ENTER  para terminar )");
  EXPECT_EQ(l2[1], "?c");
}

struct CasoGrafo {
  std::vector<std::u32string> lineas;
  std::string nodos;
  std::vector<arco> arcos;
};

TEST(LeerGrafo, ParejasYListaFinal) {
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
    EXPECT_EQ(a_utf8(p.consola().pantalla().fila(4).substr(3, caso.nodos.size() + 1)),
              caso.nodos + " ");
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l[3], "Pulsa S para seguir");
    EXPECT_EQ(todas(p.sesion().arcos.cada_arco()), caso.arcos);
  }
}

TEST(LeerGrafo, EscOCtrlZAcabanSinGuardarLaPareja) {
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
    EXPECT_EQ(todas(p.sesion().arcos.cada_arco()), (std::vector<arco>{{U"a", U"b"}}));
    EXPECT_NE(a_utf8(grabado).find("\fLos eltos de la lista son: \na b \n\nPulsa S para seguir\n"),
              std::string::npos);
  }
}

TEST(LeerGrafo, UnaNuevaLecturaBorraLaAnterior) {
  Guion g = leer({U"a", U"b", U"", U""});
  g.car(U's');
  g = elegir(1, g);
  g.linea(U"c").linea(U"d").enter().enter();
  TerminalGuion t(g.teclas);
  Programa p(t, tabla_menu(false));
  p.arranque();
  EXPECT_EQ(todas(p.sesion().arcos.cada_arco()), (std::vector<arco>{{U"c", U"d"}}));
  EXPECT_EQ(p.sesion().nodos_del_grafo.lista(), (lista_nodos{U"c", U"d"}));

  Guion vacio = leer({U"a", U"b", U"", U""});
  vacio.car(U's');
  vacio = elegir(1, vacio);
  vacio.enter().enter();
  TerminalGuion t2(vacio.teclas);
  Programa p2(t2, tabla_menu(false));
  p2.arranque();
  EXPECT_TRUE(todas(p2.sesion().arcos.cada_arco()).empty());
  EXPECT_TRUE(p2.sesion().nodos_del_grafo.lista().empty());
}

TEST(LeerGrafo, OtraTeclaEnLaPausaTermina) {
  Guion g = leer({U"a", U"b", U"", U""});
  g.car(U'x').car(U's');
  auto e = ejecutar(g);
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.leidas, g.teclas.size() - 1);
}

TEST(LeerGrafo, PegarUnGrafoGrandeNoRedibujaPorTecla) {
  Guion g = elegir(1, Guion{}.car(U' '));
  for (int i = 0; i < 2000; ++i) g.linea(U"n" + std::u32string(1, U'a' + i % 26)).linea(U"m");
  g.enter().enter();
  TerminalGuion t(g.teclas, false);
  t.pegar(true);
  Programa p(t, tabla_menu(false));
  p.arranque();
  EXPECT_EQ(p.sesion().arcos.num_arcos(), 2000U);
  EXPECT_EQ(p.sesion().nodos_del_grafo.lista().size(), 27U);
  EXPECT_EQ(t.presentaciones(), 1U);  // only when the keys ran out
}

}  // namespace
}  // namespace senderos
