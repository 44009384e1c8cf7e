// A long search in the headless program: the progress row once it has run a
// second, Esc to leave it, and every other key read after it in order. The
// scripted terminal's clock moves by a fixed step at each reading, so a
// search of some tens of checks lasts seconds of its time and none of ours.
#include "shell/vigilancia.hpp"

#include <gtest/gtest.h>

#include <string>

#include "apoyo.hpp"

namespace senderos {
namespace {

using prueba::elegir;

std::string n(int i) { return "n" + std::to_string(i); }

// n0 -> n1 -> ... with a chord i -> i+2, and y -> z -> n0: no cycle, and z
// is reached from nowhere the searches from n0 go, so they look at every
// arc: some 36 checks (60 for option 5).
const AlmacenArcos& escalera() {
  static const AlmacenArcos a = [] {
    AlmacenArcos r;
    r.guardar_arco_utf8("z", n(0));
    r.guardar_arco_utf8("y", "z");
    for (int i = 0; i + 2 < 200000; ++i) {
      r.guardar_arco_utf8(n(i), n(i + 1));
      r.guardar_arco_utf8(n(i), n(i + 2));
    }
    r.indexar();
    return r;
  }();
  return a;
}

// The same steps closed into a ring of 40000 nodes: every degree 4, one
// component; option 6 of 32767 arcs takes some 30 checks, option 7 50.
const AlmacenArcos& anillo() {
  static const AlmacenArcos a = [] {
    AlmacenArcos r;
    for (int i = 0; i < 40000; ++i) {
      r.guardar_arco_utf8(n(i), n((i + 1) % 40000));
      r.guardar_arco_utf8(n(i), n((i + 2) % 40000));
    }
    r.indexar();
    return r;
  }();
  return a;
}

constexpr double kPorLectura = 100;  // ms of the script's clock per reading

struct Corrida {
  int estado;
  std::string grabado;
  std::vector<TerminalGuion::Presentada> presentadas;
  std::vector<Pantalla> vistas;
  std::size_t leidas, escapes, teclas;
  bool mismo_almacen;
};

Corrida correr(const Guion& g, const AlmacenArcos& arcos, double por_lectura = kPorLectura) {
  TerminalGuion t(g.teclas, true, g.momentos);
  t.avanzar_por_lectura(por_lectura);
  Programa p(t, tabla_menu(false));
  p.sesion().arcos = arcos;
  std::u32string grabado;
  p.sesion().consola.grabar(&grabado);
  Corrida c;
  c.estado = p.arranque();
  c.grabado = a_utf8(grabado);
  c.presentadas = t.presentadas();
  c.vistas = t.vistas();
  c.leidas = t.leidas();
  c.escapes = t.escapes_tomados();
  c.teclas = g.teclas.size() - c.escapes;
  const AlmacenArcos& d = p.sesion().arcos;
  c.mismo_almacen = d.num_arcos() == arcos.num_arcos() && d.num_nodos() == arcos.num_nodos();
  for (int v = 0; c.mismo_almacen && v < d.num_nodos(); v += 997) {
    const auto x = d.sucesores_de(v), y = arcos.sucesores_de(v);
    c.mismo_almacen = d.nombre(v) == arcos.nombre(v) && std::equal(x.begin(), x.end(), y.begin(), y.end());
  }
  return c;
}

// The status row of a screen, inside the base window's frame, right blanks
// trimmed.
std::string fila_estado(const Pantalla& p) {
  std::string s = prueba::celdas(p, Consola::kFilaEstado, Consola::kColumnaEstado,
                                 kColumnas - 1 - Consola::kColumnaEstado);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
const std::string kCondicion = "   ( ESC para abandonar )";
bool con_progreso(const Pantalla& p) { return fila_estado(p).find(kCondicion) != std::string::npos; }

const std::string kAbandonada = "Busqueda abandonada. Pulsa una tecla para volver al menu\n";

// What the last turn wrote, from the menu's heading on.
std::string ultimo_turno(const Corrida& c) {
  const std::string marca = "Elige una opcion del menu";
  const auto p = c.grabado.rfind(marca);
  return p == std::string::npos ? c.grabado : c.grabado.substr(p + marca.size());
}

TEST(Vigilancia, EscDuranteUnaBusquedaLargaVuelveAlMenu) {
  struct Caso {
    int opcion;
    std::vector<std::u32string> lineas;
    bool en_anillo;
    std::string sin;  // what the search would have said at its end
  };
  const std::vector<Caso> casos = {
      {2, {U"n0", U"z"}, false, "No existe ningun camino"},
      {3, {U"n0", U"z"}, false, "No existe ningun camino"},
      {4, {U"n0"}, false, "No existe ningun camino"},
      {5, {}, false, "Se ha comprobado que no existen ciclos"},
      {6, {U"32767", U"n0", U"n1"}, true, "No existe este camino"},
      {7, {}, true, "HAY CICLO\nn0"},
  };
  for (const auto& caso : casos) {
    Guion g = elegir(caso.opcion, Guion{}.car(U' '));
    for (const auto& l : caso.lineas) g.linea(l);
    // Esc half a second after the row has shown; any key; then option 3.
    g.a_los(1500).esc().car(U'x');
    g = elegir(3, g);
    g.linea(U"n0").linea(U"n3");
    const AlmacenArcos& arcos = caso.en_anillo ? anillo() : escalera();
    const Corrida c = correr(g, arcos);
    EXPECT_EQ(c.escapes, 1U) << caso.opcion;
    EXPECT_EQ(c.leidas, c.teclas) << caso.opcion;
    EXPECT_TRUE(c.mismo_almacen) << caso.opcion;
    // The message, right where the search was, then the menu and the next
    // query, answered on the same graph.
    const auto m = c.grabado.find(kAbandonada);
    ASSERT_NE(m, std::string::npos) << caso.opcion << c.grabado.substr(0, 2000);
    EXPECT_EQ(c.grabado.find(caso.sin), std::string::npos) << caso.opcion;
    EXPECT_EQ(c.grabado.substr(m + kAbandonada.size(), 26), "\fElige una opcion del menu") << caso.opcion;
    EXPECT_NE(ultimo_turno(c).find("Si existe el camino buscado \nEl camino es:\nn0 n1 n3 \n"),
              std::string::npos)
        << caso.opcion;
    // It stopped at the check after the Esc came, the row gone.
    const TerminalGuion::Presentada* mensaje = nullptr;
    for (const auto& p : c.presentadas) {
      for (const std::string& l : prueba::ventana_opcion(p.pantalla))
        if (l.find("Busqueda abandonada") != std::string::npos) mensaje = &p;
      if (mensaje) break;
    }
    ASSERT_NE(mensaje, nullptr) << caso.opcion;
    EXPECT_LE(mensaje->ms, 1500 + 2 * kPorLectura) << caso.opcion;
    EXPECT_FALSE(con_progreso(mensaje->pantalla)) << caso.opcion;
  }
}

// Keys typed while the row shows keep their meaning, read in order after
// the search; an Esc typed before the row shows is one of them.
TEST(Vigilancia, LasTeclasDeDuranteSeLeenDespuesEnOrden) {
  struct Caso {
    double momento;  // when the Esc is typed; -1: none
    bool abandona;
  };
  const std::vector<Caso> casos = {{-1, false}, {0, false}, {500, false}, {1500, true}, {4000, true}};
  for (const auto& caso : casos) {
    // Option 5 on the ladder: no cycle, found in some 6 s of the clock.
    Guion g = elegir(5, Guion{}.car(U' '));
    if (caso.momento >= 0) g.a_los(caso.momento).esc();
    // While it runs: s for its pause, then option 3 from n0 to n3.
    g.a_los(std::max(caso.momento, 1200.0)).car(U's');
    g = elegir(3, g);
    g.linea(U"n0").linea(U"n3");
    const Corrida c = correr(g, escalera());
    const std::string respuesta = "Si existe el camino buscado \nEl camino es:\nn0 n1 n3 \n";
    if (caso.abandona) {
      EXPECT_EQ(c.escapes, 1U) << caso.momento;
      EXPECT_NE(c.grabado.find(kAbandonada), std::string::npos) << caso.momento;
      // The s dismisses the message; option 3 runs after it.
      EXPECT_NE(ultimo_turno(c).find(respuesta), std::string::npos) << caso.momento;
    } else if (caso.momento >= 0) {
      // The Esc asks the pause for another answer: there is none left.
      EXPECT_EQ(c.escapes, 0U) << caso.momento;
      EXPECT_EQ(c.estado, 0) << caso.momento;
      EXPECT_NE(c.grabado.find("Se ha comprobado que no existen ciclos\n\nPulsa S para seguir\n"),
                std::string::npos);
      EXPECT_EQ(c.grabado.find("Busqueda abandonada"), std::string::npos) << caso.momento;
    } else {
      EXPECT_EQ(c.escapes, 0U);
      EXPECT_NE(
          c.grabado.find("Se ha comprobado que no existen ciclos\n\nPulsa S para seguir\n\fElige una opcion "
                         "del menu"),
          std::string::npos);
      EXPECT_NE(ultimo_turno(c).find(respuesta), std::string::npos);
      EXPECT_EQ(c.leidas, c.teclas);
    }
    // Each case's row did show while those keys waited.
    bool visto = false;
    for (const auto& p : c.presentadas) visto = visto || con_progreso(p.pantalla);
    EXPECT_TRUE(visto) << caso.momento;
  }
}

TEST(Vigilancia, LaFilaSoloPasadoElSegundoYSeVaAntesDeLaRespuesta) {
  Guion g = elegir(5, Guion{}.car(U' '));
  g.car(U's');
  const Corrida c = correr(g, escalera());
  // The screens shown while the search ran: none of the first second has
  // the row, then it comes back at most every 250 ms, further each time.
  std::vector<std::pair<double, std::string>> filas;
  for (const auto& p : c.presentadas) {
    if (p.leidas != g.teclas.size() - 1) continue;
    if (con_progreso(p.pantalla)) filas.emplace_back(p.ms, fila_estado(p.pantalla));
    if (p.ms < 1000) {
      EXPECT_FALSE(con_progreso(p.pantalla)) << p.ms;
    }
  }
  ASSERT_GE(filas.size(), 4U);
  EXPECT_LE(filas[0].first, 1000 + kPorLectura);
  int antes = -1;
  for (std::size_t i = 0; i < filas.size(); ++i) {
    if (i > 0) {
      EXPECT_GE(filas[i].first - filas[i - 1].first, Vigilancia::kIntervaloMs);
    }
    const std::string& f = filas[i].second;
    const std::string pre = "Buscando ciclos: ";
    ASSERT_EQ(f.substr(0, pre.size()), pre) << f;
    const int pct = std::stoi(f.substr(pre.size()));
    EXPECT_EQ(f.substr(f.size() - kCondicion.size()), kCondicion);
    EXPECT_GE(pct, antes);
    EXPECT_LE(pct, 100);
    antes = pct;
  }
  EXPECT_GT(antes, 50);
  // The answer's screen, at its pause: the row is gone.
  const Pantalla& pausa = c.vistas.at(g.teclas.size() - 1);
  EXPECT_NE(prueba::ventana_opcion(pausa)[1].find("Se ha comprobado que no existen ciclos"),
            std::string::npos);
  EXPECT_EQ(fila_estado(pausa), "");
  // With the clock standing still, the same run shows no row at all and
  // writes the same: a search that ends within the second is as before.
  const Corrida quieto = correr(g, escalera(), 0);
  for (const auto& p : quieto.presentadas) EXPECT_FALSE(con_progreso(p.pantalla));
  EXPECT_EQ(quieto.grabado, c.grabado);
  EXPECT_EQ(quieto.vistas.back().texto(), c.vistas.back().texto());
}

// After an answer the search counts its second again from the key that
// asked for the next one, however long the pause lasted.
TEST(Vigilancia, TrasCadaRespuestaCuentaOtraVez) {
  // A direct arc n0 -> z answers at once; the way through other nodes is
  // the long search.
  AlmacenArcos a = escalera();
  a.guardar_arco_utf8(n(0), "z");
  a.indexar();
  Guion g = elegir(3, Guion{}.car(U' '));
  g.linea(U"n0").linea(U"z");
  g.a_los(5000).car(U'x');  // read five seconds into the run
  const Corrida c = correr(g, a);
  EXPECT_NE(c.grabado.find("El camino es:\nn0 z \n"), std::string::npos);
  double primera = -1;
  for (const auto& p : c.presentadas)
    if (primera < 0 && con_progreso(p.pantalla)) primera = p.ms;
  EXPECT_GE(primera, 6000);
  EXPECT_LE(primera, 6000 + 2 * kPorLectura);
}

// Option 7 says which of its steps is running; the others what they do.
TEST(Vigilancia, CadaOpcionDiceQueHace) {
  struct Caso {
    int opcion;
    std::vector<std::u32string> lineas;
    bool en_anillo;
    std::vector<std::string> que;
  };
  const std::vector<Caso> casos = {
      {2, {U"n0", U"z"}, false, {"Buscando un camino"}},
      {3, {U"n0", U"z"}, false, {"Buscando un camino"}},
      {4, {U"n0"}, false, {"Buscando un ciclo"}},
      {6, {U"32767", U"n0", U"n1"}, true, {"Buscando el camino"}},
      {7, {}, true, {"Comprobando los grados", "Comprobando si es conexo", "Buscando el ciclo"}},
  };
  for (const auto& caso : casos) {
    Guion g = elegir(caso.opcion, Guion{}.car(U' '));
    for (const auto& l : caso.lineas) g.linea(l);
    // A fast clock for option 7: each of its steps lasts past a second.
    const Corrida c =
        correr(g, caso.en_anillo ? anillo() : escalera(), caso.opcion == 7 ? 1000 : kPorLectura);
    std::size_t etapa = 0;
    bool alguna = false;
    for (const auto& p : c.presentadas) {
      if (!con_progreso(p.pantalla)) continue;
      alguna = true;
      const std::string f = fila_estado(p.pantalla);
      while (etapa < caso.que.size() && f.rfind(caso.que[etapa] + ": ", 0) != 0) ++etapa;
      ASSERT_LT(etapa, caso.que.size()) << caso.opcion << " " << f;
    }
    EXPECT_TRUE(alguna) << caso.opcion;
    if (caso.que.size() > 1) {
      EXPECT_EQ(etapa, caso.que.size() - 1);
    }
  }
}

TEST(Vigilancia, TextoDeLaFila) {
  struct Caso {
    Avance avance;
    double ms;
    std::u32string texto;
  };
  const std::vector<Caso> casos = {
      {{35, 100}, 2000, U"Buscando: 35%   ( ESC para abandonar )"},
      {{1, 3}, 2000, U"Buscando: 33%   ( ESC para abandonar )"},
      {{100, 100}, 2000, U"Buscando: 100%   ( ESC para abandonar )"},
      {{0, 0}, 12999, U"Buscando: 12 s   ( ESC para abandonar )"},
      {{0, 0}, 1000, U"Buscando: 1 s   ( ESC para abandonar )"},
  };
  for (const auto& caso : casos) EXPECT_EQ(Vigilancia::texto(U"Buscando", caso.avance, caso.ms), caso.texto);
}

}  // namespace
}  // namespace senderos
