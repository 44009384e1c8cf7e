#include "shell/programa.hpp"

#include <gtest/gtest.h>

#include "apoyo.hpp"

namespace senderos {
namespace {

using prueba::ejecutar;
using prueba::elegir;
using prueba::lineas;

TEST(Arranque, PresentacionSobreLaVentanaBase) {
  auto e = ejecutar(Guion{});
  EXPECT_EQ(e.estado, 1);  // the keys ran out
  const Pantalla& p = e.vistas.at(0);
  EXPECT_EQ(p.en(0, 0).caracter, U'┌');
  EXPECT_EQ(p.en(24, 79).caracter, U'┘');
  EXPECT_EQ(p.en(4, 4).caracter, U'┌');
  EXPECT_EQ(p.en(18, 53).caracter, U'┘');
  auto l = lineas(p, 4, 4, 15, 50);
  const std::vector<std::string> esperadas = {
      " PROGRAMA PARA BUSCAR CAMINOS EN UN GRAFO",
      "",
      "",
      " El grafo se introduce del siguiente modo:",
      "(Nodo-a,Nodo-b), donde cada una de  estas",
      "parejas representa un arco del grafo.",
      "",
      "A continuacion se dan diversas  opciones",
      "utilizando para ello un menu.",
      "",
      "",
      "Pulsa cualquier tecla para seguir",
      "",
  };
  EXPECT_EQ(l, esperadas) << p.texto();
  // The cursor waits at the start of the last interior row of window 6.
  TerminalGuion t(Guion{}.teclas);
  Programa programa(t, tabla_menu(false));
  programa.arranque();
  EXPECT_EQ(t.fila_cursor(), 4 + 1 + 12);
  EXPECT_EQ(t.columna_cursor(), 4 + 1);
  EXPECT_NE(e.grabado.find("(Nodo-a,Nodo-b), donde cada una de  estas \n"), std::string::npos);
  EXPECT_NE(e.grabado.find("Pulsa cualquier tecla para seguir \n"), std::string::npos);
}

TEST(Arranque, TrasUnaTeclaElMenu) {
  auto e = ejecutar(Guion{}.ext(59));  // an extended key: its scan code is left unread
  const Pantalla& p = e.vistas.at(1);
  auto base = lineas(p, 0, 0, 25, 80);
  EXPECT_EQ(base[4], "    Elige una opcion del menu");
  EXPECT_EQ(p.en(8, 20).caracter, U'┌');
  EXPECT_EQ(p.en(9, 21).caracter, U'L');
  EXPECT_EQ(p.en(4, 4).caracter, U' ');  // window 6 is gone
}

TEST(Arranque, CtrlZEnLaPresentacionTermina) {
  auto e = ejecutar(Guion{}.car(26).enter());
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.leidas, 1U);
}

TEST(Arranque, SalirTerminaSinQuitarNiEscribirNada) {
  auto e = ejecutar(elegir(8, Guion{}.car(U' ')));
  EXPECT_EQ(e.estado, 0);
  // The menu closed itself; nothing else was removed or written.
  EXPECT_EQ(e.pantalla.en(8, 20).caracter, U' ');
  EXPECT_EQ(lineas(e.pantalla, 0, 0, 25, 80)[4], "    Elige una opcion del menu");
  EXPECT_EQ(e.grabado.substr(e.grabado.size() - 25), "Elige una opcion del menu");
}

TEST(Arranque, EscEnElPrimerMenuTermina) {
  auto e = ejecutar(Guion{}.car(U' ').ext(80).esc().enter());
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.leidas, 3U);
}

TEST(Arranque, CtrlZEnElMenuTermina) {
  auto e = ejecutar(Guion{}.car(U' ').car(26).enter());
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.leidas, 2U);
}

// Option 5 on the empty graph: its message, then the pause.
Guion ciclos(Guion g) { return elegir(5, std::move(g)); }

TEST(Pausa, EseVuelveAlMenuConLaVentanaBaseLimpia) {
  auto e = ejecutar(ciclos(Guion{}.car(U' ')).car(U's'));
  EXPECT_EQ(e.estado, 1);
  const Pantalla& p = e.vistas.back();
  auto base = lineas(p, 0, 0, 25, 80);
  for (int f = 0; f < 23; ++f) {
    if (f == 4) {
      EXPECT_EQ(base[f], "    Elige una opcion del menu");
    } else if (f < 7 || f > 16) {
      EXPECT_EQ(base[f], "") << f;
    }
  }
  EXPECT_EQ(p.en(9, 21).caracter, U'L');
}

TEST(Pausa, OtraTeclaPideOtraRespuestaYSinNadaTermina) {
  for (char32_t c : {U'S', U'x', char32_t{13}, char32_t{27}}) {
    auto e = ejecutar(ciclos(Guion{}.car(U' ')).car(c).car(U's'));
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(e.leidas, 7U);  // the s after it is never read
  }
}

TEST(Pausa, TeclaSinSentidoEsUnaPeticion) {
  // Option 6 with a length that has one walk: the walk's pause, then the
  // fallback's, then the key s. A key the PC keyboard does not have is one
  // request, so the s goes back to the menu. An extended key is two: PgUp's
  // 0 and 73 take both pauses and the program ends with the s unread;
  // Ctrl-Left's 0 takes the first, and its 115 reads as s at the second.
  struct Caso {
    Guion tecla;
    int estado;
    std::size_t leidas;
    std::string tras_el_camino;
  };
  const std::string pausas =
      "El camino es:\na \nPulsa S para seguir\n\fNo existe este camino\nPulsa S para seguir\n";
  const std::vector<Caso> casos = {
      {Guion{}.sin_sentido(), 1, 23, pausas + "\fElige una opcion del menu"},
      {Guion{}.ext(73), 0, 22, pausas},
      {Guion{}.ext(115), 1, 23, pausas + "\fElige una opcion del menu"},
  };
  for (const auto& caso : casos) {
    Guion g = elegir(1, Guion{}.car(U' ')).linea(U"a").linea(U"a").enter().enter().car(U's');
    g = elegir(6, g);
    g.linea(U"1").linea(U"a").linea(U"a");
    g.teclas.insert(g.teclas.end(), caso.tecla.teclas.begin(), caso.tecla.teclas.end());
    g.car(U's');
    auto e = ejecutar(g);
    EXPECT_EQ(e.estado, caso.estado);
    EXPECT_EQ(e.leidas, caso.leidas);
    EXPECT_NE(e.grabado.find(caso.tras_el_camino), std::string::npos) << e.grabado;
  }
}

TEST(Menus, CadaProgramaEjecutaSuOpcionPorSuNumero) {
  struct Caso {
    bool alternativo;
    int numero;
    std::string cabecera;
  };
  const std::vector<Caso> casos = {
      {false, 2, "Modulo de busqueda de un camino entre dos nodos"},
      {false, 3, "Modulo de busqueda de un camino entre 2 nodos"},
      {false, 4, "Modulo de busqueda de un ciclo "},
      {false, 5, "Comprobar si existen ciclos en el grafo"},
      {false, 6, "Busqueda de un camino de longitud N"},
      {false, 7, "lista de nodos :"},
      {true, 2, "lista de nodos :"},
      {true, 3, "Modulo de busqueda de un camino entre dos nodos"},
      {true, 4, "Modulo de busqueda de un camino entre 2 nodos"},
      {true, 5, "Modulo de busqueda de un ciclo "},
      {true, 6, "Comprobar si existen ciclos en el grafo"},
      {true, 7, "Busqueda de un camino de longitud N"},
  };
  for (const auto& caso : casos) {
    auto e = ejecutar(elegir(caso.numero, Guion{}.car(U' ')), caso.alternativo);
    auto p = e.grabado.find("Elige una opcion del menu") + 25;
    EXPECT_EQ(e.grabado.substr(p, caso.cabecera.size()), caso.cabecera)
        << caso.numero << " " << caso.alternativo;
  }
  for (bool alt : {false, true}) {
    auto e = ejecutar(elegir(8, Guion{}.car(U' ')), alt);
    EXPECT_EQ(e.estado, 0);
    auto l = lineas(e.vistas.back(), 8, 20, 10, 52);
    EXPECT_EQ(l[1], alt ? "¿Existe ciclo euleriano?" : "Comprobar si existe algun camino entre dos nodos");
    EXPECT_EQ(l[7], "Salir");
  }
}

// Tab completes a name against the graph's nodes in options 2 to 6, and
// against the names typed so far in option 1; Up and Down bring back the
// names and the lengths typed earlier.
TEST(Lineas, TabCompletaLosNombresDelGrafo) {
  const Evento tab = Evento::car(9);
  Guion g = prueba::con_grafo({{U"madrid", U"barco"}, {U"barco", U"barca"}});
  g = elegir(3, g);
  g.texto(U"ma").teclas.push_back(tab);
  g.enter().texto(U"b");
  g.teclas.insert(g.teclas.end(), {tab, tab, tab});  // "barc", then barco, then barca
  g.enter();
  auto e = ejecutar(g);
  EXPECT_NE(e.grabado.find("\fSi existe el camino buscado \nEl camino es:\nmadrid barco barca \n"),
            std::string::npos)
      << e.grabado;
  EXPECT_TRUE(e.campanas.empty());
}

TEST(Lineas, EnLeerGrafoTabCompletaLoTecleado) {
  const Evento tab = Evento::car(9);
  Guion g = elegir(1, Guion{}.car(U' '));
  g.linea(U"alfa").linea(U"beta");
  g.texto(U"ga").teclas.push_back(tab);                       // nothing typed begins so: the bell
  g.texto(U"mma").enter().texto(U"g").teclas.push_back(tab);  // the pair's own first name
  g.enter().texto(U"b").teclas.push_back(tab);
  g.enter().texto(U"al").teclas.push_back(tab);
  g.enter().enter().enter();
  auto e = ejecutar(g);
  EXPECT_NE(e.grabado.find("Los eltos de la lista son: \nalfa beta gamma \n"), std::string::npos)
      << e.grabado;
  EXPECT_NE(e.grabado.find("?beta\nalfa\n"), std::string::npos) << e.grabado;
  EXPECT_EQ(e.campanas.size(), 1U);
}

TEST(Lineas, ArribaYAbajoTraenLoTecleado) {
  const Evento arriba = Evento::ext(72), abajo = Evento::ext(80);
  // Names typed: a, b, c. Option 3 from the third newest to the newest but one.
  Guion g = elegir(3, prueba::con_grafo({{U"a", U"b"}, {U"b", U"c"}}));
  g.teclas.insert(g.teclas.end(), {arriba, arriba, arriba, arriba, abajo});  // c, b, a, still a, b
  g.teclas.insert(g.teclas.end(), {arriba});                                 // and back to a
  g.enter();
  g.teclas.insert(g.teclas.end(), {arriba, arriba});  // a is the newest now, c the next
  g.enter().car(U's');
  // Option 6 twice: the length comes back.
  g = elegir(6, g);
  g.linea(U"2").linea(U"a").linea(U"c").car(U's');
  g = elegir(6, g);
  g.teclas.push_back(arriba);
  g.enter();
  g.teclas.insert(g.teclas.end(), {arriba, abajo, abajo});  // what was being typed: nothing
  g.texto(U"a").enter().texto(U"c").enter();
  auto e = ejecutar(g);
  EXPECT_NE(e.grabado.find("Introduce los dos nodos\na\nc\n"), std::string::npos) << e.grabado;
  const std::string turno = prueba::ultimo_turno(e);
  EXPECT_NE(
      turno.find(
          "¿ Longitud del camino (Numero de ejes)?2\n¿ Nodos origen y final?\na\nc\nEl camino es:\na b \n"),
      std::string::npos)
      << turno;
}

TEST(Lineas, UnNombreQueNoEsUnNodoSeOye) {
  struct Caso {
    int opcion;
    std::vector<std::u32string> lineas;
    std::size_t campanas;
  };
  const std::vector<Caso> casos = {
      {2, {U"a", U"b"}, 0}, {2, {U"zz", U"A"}, 2},       {3, {U"a", U"zz"}, 1},
      {4, {U"zz"}, 1},      {6, {U"1", U"a", U"zz"}, 1},
  };
  for (const auto& caso : casos) {
    const prueba::Pares pares = {{U"a", U"b"}};
    auto con = prueba::consulta(pares, caso.opcion, caso.lineas);
    EXPECT_EQ(con.campanas.size(), caso.campanas) << caso.opcion;
    // The option answers as it would without the bell.
    Guion sin = elegir(caso.opcion, prueba::con_grafo(pares));
    for (const auto& l : caso.lineas) sin.linea(l);
    EXPECT_EQ(ejecutar(sin).grabado, con.grabado);
  }
}

}  // namespace
}  // namespace senderos
