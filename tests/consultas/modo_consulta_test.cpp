// The statuses of a query's run, grep's: 0 an answer, 1 none, 2 a misused
// command line, a graph or query file that cannot be read or has a
// problem, answers that cannot be written. Each case runs
// responder_consultas in a child of its own, with its standard streams on
// files, as main calls it. (Status 3, memory run out, needs a process whose
// address space is known: tests/tmux/consultas.sh runs the program for it.)
#include "consultas/modo_consulta.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "consultas/preguntar.hpp"

namespace senderos {
namespace {

using namespace prueba;

std::string leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct DelHijo {
  int estado = -1;
  std::string salida, errores;
};

// The run of `argumentos`, standard output into `salida` (a file of its own
// when empty).
DelHijo correr(const std::vector<std::string>& argumentos, const std::string& salida = "") {
  Fichero fuera(""), errores("");
  const std::string destino = salida.empty() ? fuera.ruta() : salida;
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t hijo = fork();
  if (hijo == 0) {
    const int o = open(destino.c_str(), O_WRONLY | O_TRUNC), e = open(errores.ruta().c_str(), O_WRONLY);
    const int i = open("/dev/null", O_RDONLY);
    if (o < 0 || e < 0 || i < 0) _exit(100);
    dup2(i, 0);
    dup2(o, 1);
    dup2(e, 2);
    const Ordenes ordenes = analizar_ordenes(argumentos, false);
    const int estado =
        ordenes.accion == Ordenes::Accion::ejecutar ? responder_consultas(ordenes, "senderos") : 99;
    std::fflush(nullptr);
    _exit(estado);
  }
  int w = 0;
  EXPECT_EQ(waitpid(hijo, &w, 0), hijo);
  DelHijo h;
  h.estado = WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
  if (salida.empty()) h.salida = leer(destino);
  h.errores = leer(errores.ruta());
  return h;
}

TEST_F(EnUtf8, LosEstadosDeUnaConsulta) {
  Fichero bueno("a b\nb c\n"), vacio(""), malo("a b\nsolo\n"), no_dirigido("graph { a -- b }\n");
  Fichero consultas("nodos\nexiste\tc\ta\n"), ninguna("existe\tc\ta\n"), mal_escrita("camino\ta\n");
  std::string cadena;
  for (int i = 0; i < 700; ++i) cadena += "c" + std::to_string(i) + " c" + std::to_string(i + 1) + "\n";
  Fichero larga(cadena);
  // A backslash before a quote, and an angle bracket alone: no DOT text
  // holds the name, though a picture of it can be drawn.
  Fichero sin_dot("x\\\"<\ty\n");
  const std::string no_existe = bueno.ruta() + ".no";
  struct Caso {
    std::vector<std::string> argumentos;
    int estado;
    std::string errores;  // how standard error starts; "" for nothing at all
    std::string salida = "";
  };
  const std::vector<Caso> casos = {
      {{"--consulta=nodos", bueno.ruta()}, 0, ""},
      {{"--consulta=existe", "--desde=a", "--hasta=c", bueno.ruta()}, 0, ""},
      {{"--consulta=existe", "--desde=c", "--hasta=a", bueno.ruta()}, 1, ""},
      {{"--consulta=camino", "--desde=c", "--hasta=a", "--salida=json", bueno.ruta()}, 1, ""},
      {{"--consulta=hay-ciclos", vacio.ruta()}, 1, ""},
      {{"--consulta=nodos", vacio.ruta()}, 1, ""},
      // A name that is no node: said, and the status is the answer's.
      {{"--consulta=mas-corto", "--desde=a", "--hasta=nada", bueno.ruta()}, 1, "senderos: aviso: "},
      {{"--consultas=" + consultas.ruta(), bueno.ruta()}, 0, ""},
      {{"--consultas=" + ninguna.ruta(), bueno.ruta()}, 1, ""},
      // The graph file: a problem, none to read, not directed.
      {{"--consulta=nodos", malo.ruta()}, 2, "senderos: " + malo.ruta() + ":2: "},
      {{"--consulta=nodos", no_existe}, 2, "senderos: " + no_existe + ": "},
      {{"--consulta=nodos", "--formato=dot", no_dirigido.ruta()},
       2,
       "senderos: " + no_dirigido.ruta() + ":1: "},
      // The file of queries.
      {{"--consultas=" + mal_escrita.ruta(), bueno.ruta()}, 2, "senderos: " + mal_escrita.ruta() + ":1: "},
      {{"--consultas=" + no_existe, bueno.ruta()}, 2, "senderos: " + no_existe + ": "},
      // The command line, with the usage.
      {{"--consulta=otra", bueno.ruta()}, 2, "senderos: consulta desconocida: otra"},
      {{"--consulta=camino", "--desde=a", bueno.ruta()}, 2, "senderos: la consulta camino necesita --hasta"},
      {{"--consulta=nodos", "--respuestas=0", bueno.ruta()}, 2, "senderos: --respuestas debe ser"},
      {{"--consultas=-", "-"}, 2, "senderos: la entrada estándar no puede dar"},
      // Answers that cannot be written or drawn.
      {{"--consulta=nodos", bueno.ruta()},
       2,
       "senderos: no se pueden escribir las respuestas: ",
       "/dev/full"},
      {{"--consulta=camino", "--desde=c0", "--hasta=c700", "--salida=svg", larga.ruta()},
       2,
       "senderos: la respuesta 1 es demasiado grande para dibujarla"},
      {{"--consulta=nodos", "--salida=dot", sin_dot.ruta()},
       2,
       "senderos: el nombre \"x\\\"<\" no se puede escribir"},
      {{"--consulta=nodos", "--salida=svg", sin_dot.ruta()}, 0, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c.argumentos));
    const DelHijo h = correr(c.argumentos, c.salida);
    EXPECT_EQ(h.estado, c.estado);
    if (c.errores.empty()) {
      EXPECT_EQ(h.errores, "");
    } else {
      EXPECT_EQ(h.errores.substr(0, c.errores.size()), c.errores) << h.errores;
    }
    if (c.estado == 2) {
      EXPECT_EQ(h.salida, "");  // nothing before the failure
    }
  }
}

}  // namespace
}  // namespace senderos
