#include "shell/registro.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apoyo.hpp"

namespace senderos {
namespace {

using prueba::ejecutar;
using prueba::elegir;

std::vector<std::string> lineas_de(const std::string& fichero) {
  std::ifstream f(fichero);
  std::vector<std::string> r;
  for (std::string l; std::getline(f, l);) r.push_back(l);
  return r;
}

// A file of its own in the temporary folder, gone at the end.
struct Temporal {
  std::string ruta = (std::filesystem::temp_directory_path() /
                      ("senderos-registro-" + std::to_string(getpid()) + "-" +
                       testing::UnitTest::GetInstance()->current_test_info()->name()))
                         .string();
  ~Temporal() { std::filesystem::remove(ruta); }
};

// A session through options 1, 3, 6, 7 and 4, with names that have blanks
// and a node list longer than the option window holds.
Guion sesion() {
  Guion g = elegir(1, Guion{}.car(U' '));
  g.linea(U"a b").linea(U"c");
  g.linea(U"c").linea(U"a b");
  for (int i = 0; i < 60; ++i) g.linea(U"nodo_" + de_utf8(std::to_string(i))).linea(U"a b");
  g.enter().enter().car(U's');
  g = elegir(3, g).linea(U"a b").linea(U"c").car(U'x').car(U's');
  g = elegir(6, g).linea(U"2").linea(U"c").linea(U"c").car(U's');
  g = elegir(7, g).car(U's');
  g = elegir(4, g).linea(U"zz").car(U's');
  return g.esc();
}

TEST(Registro, CadaLineaDeLasVentanasDeLasOpciones) {
  Temporal t;
  std::string error;
  auto registro = Registro::abrir(t.ruta, error);
  ASSERT_TRUE(registro) << error;
  auto e = ejecutar(sesion(), false, true, {}, registro.get());
  registro.reset();
  EXPECT_EQ(e.estado, 0);
  const auto lineas = lineas_de(t.ruta);
  std::vector<std::string> en_blanco;  // as the screen shows them: tabs as blanks
  for (std::string l : lineas) {
    std::replace(l.begin(), l.end(), '\t', ' ');
    en_blanco.push_back(l);
  }
  auto en_registro = [&](const std::string& fila) {
    return std::any_of(en_blanco.begin(), en_blanco.end(),
                       [&](const std::string& l) { return l.find(fila) != std::string::npos; });
  };
  // Every row that an option window showed, at every key, is in the record.
  int vistas = 0;
  for (const Pantalla& p : e.vistas) {
    std::vector<std::string> filas;
    if (p.en(4, 2).caracter == U'┌' && p.en(10, 76).caracter == U'┘')
      filas = prueba::ventana_opcion(p);
    else if (p.en(2, 2).caracter == U'┌' && p.en(9, 76).caracter == U'┘')
      filas = prueba::ventana_grafo(p);
    else
      continue;
    ++vistas;
    for (const auto& f : filas) {
      if (!f.empty()) {
        EXPECT_TRUE(en_registro(f)) << "\"" << f << "\"";
      }
    }
  }
  EXPECT_GT(vistas, 100);
  // Whole lines: the node list in one, its names apart; a line per pause.
  std::string lista = "lista de nodos :a b\tc\t";
  for (int i = 0; i < 60; ++i) lista += "nodo_" + std::to_string(i) + "\t";
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), lista), lineas.end());
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), "a b\tc\t"), lineas.end());  // the path of option 3
  std::size_t pausas = 0;
  for (auto p = e.grabado.find("Pulsa S para seguir"); p != std::string::npos;
       p = e.grabado.find("Pulsa S para seguir", p + 1))
    ++pausas;
  EXPECT_EQ(static_cast<std::size_t>(std::count(lineas.begin(), lineas.end(), "Pulsa S para seguir")),
            pausas);
  // Nothing of the introduction, the base window or the menu.
  EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(),
                          [](const std::string& l) {
                            return l.find("Elige") != std::string::npos ||
                                   l.find("PROGRAMA") != std::string::npos ||
                                   l.find("Salir") != std::string::npos;
                          }),
            0);
  // Appended: a second session adds to the first.
  registro = Registro::abrir(t.ruta, error);
  ejecutar(sesion(), false, false, {}, registro.get());
  registro.reset();
  EXPECT_EQ(lineas_de(t.ruta).size(), 2 * lineas.size());
}

TEST(Registro, CadaPausaLoDejaEnElFichero) {
  Temporal t;
  std::string error;
  auto registro = Registro::abrir(t.ruta, error);
  ASSERT_TRUE(registro);
  // The file as it stands when the program waits at the pause.
  struct Mirar : TerminalGuion {
    using TerminalGuion::TerminalGuion;
    std::string ruta;
    std::vector<std::size_t> vistas_del_fichero;
    Evento leer() override {
      vistas_del_fichero.push_back(lineas_de(ruta).size());
      return TerminalGuion::leer();
    }
  } terminal(elegir(5, Guion{}.car(U' ')).car(U's').esc().teclas);
  terminal.ruta = t.ruta;
  Programa programa(terminal, tabla_menu(false));
  programa.sesion().consola.registrar(registro.get());
  EXPECT_EQ(programa.arranque(), 0);
  // Keys read: the introduction's, five in the menu, the pause's, Esc.
  ASSERT_EQ(terminal.vistas_del_fichero.size(), 8U);
  EXPECT_EQ(terminal.vistas_del_fichero[5], 0U);
  EXPECT_EQ(terminal.vistas_del_fichero[6], 4U);  // heading, answer, empty row, "Pulsa S para seguir"
  const auto l = lineas_de(t.ruta);
  EXPECT_EQ(l,
            (std::vector<std::string>{"Comprobar si existen ciclos en el grafo",
                                      "Se ha comprobado que no existen ciclos", "", "Pulsa S para seguir"}));
}

TEST(Registro, UnErrorDeEscrituraSuenaUnaVezYNadaMas) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "sin /dev/full";
  std::string error;
  auto registro = Registro::abrir("/dev/full", error);
  ASSERT_TRUE(registro) << error;
  auto con = ejecutar(sesion(), false, false, {}, registro.get());
  auto sin = ejecutar(sesion(), false, false);
  EXPECT_EQ(con.estado, sin.estado);
  EXPECT_EQ(con.grabado, sin.grabado);
  EXPECT_EQ(con.campanas.size(), sin.campanas.size() + 1);
}

// A full disk: the session as without a record, one bell more, and at the
// end the record says it was cut.
TEST(Registro, CortadoLoDiceAlCerrarse) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "sin /dev/full";
  std::string error;
  auto registro = Registro::abrir("/dev/full", error);
  ASSERT_TRUE(registro) << error;
  ejecutar(sesion(), false, false, {}, registro.get());
  EXPECT_FALSE(registro->cerrar(error));
  EXPECT_EQ(error, "/dev/full: el registro quedó cortado: " + std::string(std::strerror(ENOSPC)));
  // What fits is no error, to the last line.
  Temporal t;
  registro = Registro::abrir(t.ruta, error);
  ASSERT_TRUE(registro) << error;
  registro->anadir_utf8("sin acabar");
  error.clear();
  EXPECT_TRUE(registro->cerrar(error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(lineas_de(t.ruta), std::vector<std::string>{"sin acabar"});
}

// A FIFO is opened without waiting for a reader: with none it is refused
// at once (it held the program before its first screen); with one, the
// record reaches it.
TEST(Registro, UnaTuberiaSeAbreSinEsperar) {
  Temporal t;
  ASSERT_EQ(mkfifo(t.ruta.c_str(), 0600), 0);
  // In a child, so that an open that waited would end it by the alarm
  // instead of holding the test.
  const pid_t hijo = fork();
  if (hijo == 0) {
    alarm(5);
    std::string error;
    const bool abierto = static_cast<bool>(Registro::abrir(t.ruta, error));
    _exit(!abierto && error == t.ruta + ": es una tubería que nadie lee" ? 0 : 1);
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
  const int lector = open(t.ruta.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(lector, 0);
  std::string error;
  auto registro = Registro::abrir(t.ruta, error);
  ASSERT_TRUE(registro) << error;
  registro->anadir_utf8("hola");
  EXPECT_TRUE(registro->fin_linea());
  EXPECT_TRUE(registro->volcar());
  char b[16] = {};
  EXPECT_EQ(read(lector, b, sizeof b), 5);
  EXPECT_EQ(std::string(b), "hola\n");
  EXPECT_TRUE(registro->cerrar(error));
  close(lector);
}

TEST(Registro, UnFicheroQueNoSePuedeAbrir) {
  std::string error;
  EXPECT_FALSE(Registro::abrir("/no/existe/r.txt", error));
  EXPECT_EQ(error.rfind("/no/existe/r.txt: ", 0), 0U) << error;
}

}  // namespace
}  // namespace senderos
