// The layout away from the program: the SVG comes back, a worker that runs
// out of memory or crashes is a report and not the program's end, no
// process is left behind, and the program's own memory does not grow with
// the pictures; the document of many pictures is whole however many.
#include <expat.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "apoyo.hpp"
#include "consultas/consulta_documento.hpp"
#include "consultas/consulta_escritor.hpp"
#include "consultas/consulta_maquetador.hpp"
#include "consultas/consulta_peticion.hpp"

namespace senderos {
namespace {

using namespace prueba;

// A picture whose layout takes dot a good part of a second.
std::string dot_lento() {
  std::string d = "digraph lento {\n";
  unsigned x = 7;
  for (int i = 0; i < 200; ++i) {
    x = x * 1103515245U + 12345U;
    const unsigned a = (x >> 8) % 70;
    x = x * 1103515245U + 12345U;
    d += "\"n" + std::to_string(a) + "\" -> \"n" + std::to_string((x >> 8) % 70) + "\";\n";
  }
  return d + "}\n";
}

// The children of a process, from /proc.
std::vector<pid_t> hijos(pid_t padre) {
  std::ifstream f("/proc/" + std::to_string(padre) + "/task/" + std::to_string(padre) + "/children");
  std::vector<pid_t> r;
  for (pid_t p; f >> p;) r.push_back(p);
  return r;
}

bool vive(pid_t p) { return kill(p, 0) == 0 || errno != ESRCH; }

// The address space of a process, in bytes.
rlim_t espacio(pid_t p) {
  std::ifstream f("/proc/" + std::to_string(p) + "/statm");
  rlim_t paginas = 0;
  f >> paginas;
  return paginas * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

TEST(Maquetador, DaElSvgYNoDejaProcesos) {
  pid_t servidor = -1;
  {
    Maquetador m;
    const std::string svg = m.svg("digraph g { \"Ávila\" -> b }", {});
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("Ávila"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    servidor = m.servidor();
    ASSERT_GT(servidor, 0);
    // Each picture comes from a new worker, reaped by the server.
    for (int i = 0; i < 3; ++i)
      EXPECT_NE(m.svg("digraph g { x -> y }", {}).find("<title>x</title>"), std::string::npos);
    EXPECT_EQ(m.servidor(), servidor);
    EXPECT_TRUE(hijos(servidor).empty());
  }
  // Ended and reaped: not even a zombie.
  EXPECT_FALSE(vive(servidor));
  EXPECT_EQ(waitpid(servidor, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// A worker under a memory limit it cannot lay out in: the memory message's
// exception, and the next picture is drawn again by a new worker.
TEST(Maquetador, SinMemoriaEnElDibujo) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves the address space a limit would bound";
#endif
  Maquetador m;
  m.svg("digraph g { a -> b }", {});  // the server is ready
  const pid_t servidor = m.servidor();
  // The limit applies to each worker the server forks from now on: a few
  // megabytes past what the server already holds.
  const rlimit limite{espacio(servidor) + (rlim_t{4} << 20), RLIM_INFINITY};
  ASSERT_EQ(prlimit(servidor, RLIMIT_AS, &limite, nullptr), 0);
  EXPECT_THROW(m.svg(dot_lento(), {}), std::bad_alloc);
  EXPECT_EQ(m.servidor(), servidor);  // only the worker went
  const rlimit sin{RLIM_INFINITY, RLIM_INFINITY};
  ASSERT_EQ(prlimit(servidor, RLIMIT_AS, &sin, nullptr), 0);
  EXPECT_NE(m.svg(dot_lento(), {}).find("</svg>"), std::string::npos);
}

// A worker or the server ended by a signal while the program waits: a
// crash is said with its signal, SIGKILL (the kernel's answer to memory
// running out) is memory, and a check that gives up stops them all.
TEST(Maquetador, UnaCaidaEsUnInforme) {
  struct Caso {
    bool al_servidor;
    int senal;
    std::string mensaje;  // empty: memory
  };
  const std::vector<Caso> casos = {
      {false, SIGSEGV, "Graphviz ha terminado por la señal SIGSEGV"},
      {false, SIGABRT, "Graphviz ha terminado por la señal SIGABRT"},
      {false, SIGKILL, ""},
      {true, SIGSEGV, "el proceso que dibuja ha terminado por la señal SIGSEGV"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje);
    Maquetador m;
    m.arrancar();
    const pid_t servidor = m.servidor();
    bool hecho = false;
    const Vigia matar = [&] {
      if (hecho) return;
      const std::vector<pid_t> obreros = hijos(servidor);
      if (obreros.empty()) return;
      hecho = true;
      kill(c.al_servidor ? servidor : obreros.front(), c.senal);
    };
    try {
      m.svg(dot_lento(), matar);
      ADD_FAILURE() << "sin fallo";
    } catch (const std::bad_alloc&) {
      EXPECT_EQ(c.mensaje, "");
    } catch (const FalloMaqueta& e) {
      EXPECT_EQ(std::string(e.what()), c.mensaje);
    }
    EXPECT_TRUE(hecho);
    if (c.al_servidor) {
      EXPECT_EQ(m.servidor(), -1);
      EXPECT_FALSE(vive(servidor));
    }
  }
  Maquetador m;
  m.arrancar();
  const pid_t servidor = m.servidor();
  EXPECT_THROW(m.svg(dot_lento(), [] { throw 7; }), int);
  EXPECT_EQ(m.servidor(), -1);
  EXPECT_FALSE(vive(servidor));
}

TEST(Maquetador, ComoTerminaUnObrero) {
  struct Caso {
    int estado;
    std::string avisos;
    Desenlace::Como como;
    std::string motivo;
  };
  const auto salida = [](int codigo) { return codigo << 8; };
  const std::vector<Caso> casos = {
      {salida(0), "Warning: algo\n", Desenlace::bien, ""},
      {salida(3), "", Desenlace::memoria, ""},
      {salida(0), "Fontconfig error: \"/etc/fonts/fonts.conf\", line 3: out of memory\n", Desenlace::memoria,
       ""},
      {SIGKILL, "", Desenlace::memoria, ""},
      {SIGSEGV, "out of memory\n", Desenlace::memoria, ""},
      {SIGABRT, "(process:1): GLib-ERROR **: failed to allocate 800 bytes\n", Desenlace::memoria, ""},
      {SIGSEGV, "", Desenlace::fallo, "ha terminado por la señal SIGSEGV"},
      {salida(2), "Warning: x\nError: syntax error in line 1 near 'a'\n", Desenlace::fallo,
       "ha terminado con el estado 2 (Error: syntax error in line 1 near 'a')"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.avisos);
    const Desenlace d = desenlace(c.estado, c.avisos);
    EXPECT_EQ(d.como, c.como);
    EXPECT_EQ(d.motivo, c.motivo);
  }
}

// ---- The document ----

int cuantos_svg(const std::string& documento, bool& bien) {
  int n = 0;
  XML_Parser p = XML_ParserCreate("UTF-8");
  XML_SetUserData(p, &n);
  XML_SetStartElementHandler(p, [](void* datos, const XML_Char* nombre, const XML_Char**) {
    *static_cast<int*>(datos) += std::string_view(nombre) == "svg";
  });
  bien = XML_Parse(p, documento.data(), static_cast<int>(documento.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(p);
  return n;
}

std::string picture(int i, std::size_t relleno) {
  return "<?xml version=\"1.0\"?>\n<!-- x -->\n<svg width=\"100pt\" height=\"" + std::to_string(10 + i) +
         "pt\" viewBox=\"0 0 100 10\" xmlns=\"http://www.w3.org/2000/svg\">\n<text>dibujo " +
         std::to_string(i) + "</text><desc>" + std::string(relleno, 'x') + "</desc>\n</svg>\n";
}

// Past what memory holds the pictures wait in a file, and the document is
// the same: whole, in order, each picture below the one before.
TEST(DocumentoSvg, MuchosDibujosEnUnDocumento) {
  for (std::size_t relleno : {std::size_t{10}, DocumentoSvg::kEnMemoria / 50}) {
    char* datos = nullptr;
    std::size_t largo = 0;
    std::FILE* f = open_memstream(&datos, &largo);
    {
      DocumentoSvg d(f);
      for (int i = 0; i < 120; ++i) d.anadir(picture(i, relleno));
      d.escribir();
    }
    std::fclose(f);
    const std::string doc(datos, largo);
    std::free(datos);
    bool bien = false;
    EXPECT_EQ(cuantos_svg(doc, bien), 121);
    EXPECT_TRUE(bien);
    std::size_t en = 0;
    double y = 0;
    for (int i = 0; i < 120; ++i) {
      const std::string arriba = "<svg x=\"0\" y=\"" + std::to_string(static_cast<int>(y)) + "pt\" width";
      const std::size_t p = doc.find(arriba, en);
      ASSERT_NE(p, std::string::npos) << arriba;
      en = doc.find("dibujo " + std::to_string(i) + "<", p);
      ASSERT_NE(en, std::string::npos) << i;
      y += 10 + i;
    }
    EXPECT_NE(doc.find("<svg width=\"100pt\" height=\"" + std::to_string(static_cast<int>(y)) + "pt\""),
              std::string::npos);
  }
}

// One picture is written as it came; an end by an error still writes a
// whole document of the pictures so far; none writes nothing.
TEST(DocumentoSvg, UnoTalCualYLoHechoAlFallar) {
  char* datos = nullptr;
  std::size_t largo = 0;
  std::FILE* f = open_memstream(&datos, &largo);
  {
    DocumentoSvg d(f);
    d.escribir();
  }
  std::fflush(f);
  EXPECT_EQ(largo, 0U);
  {
    DocumentoSvg d(f);
    d.anadir(picture(0, 3));
    d.escribir();
  }
  std::fflush(f);
  EXPECT_EQ(std::string(datos, largo), picture(0, 3));
  std::fclose(f);
  std::free(datos);
  f = open_memstream(&datos, &largo);
  try {
    DocumentoSvg d(f);
    d.anadir(picture(0, 3));
    d.anadir(picture(1, 3));
    throw std::bad_alloc();
  } catch (const std::bad_alloc&) {
  }
  std::fclose(f);
  bool bien = false;
  EXPECT_EQ(cuantos_svg(std::string(datos, largo), bien), 3);
  EXPECT_TRUE(bien);
  std::free(datos);
}

// The program's own memory stays as it was however many pictures it
// draws: the layouts' memory goes with their workers, and the pictures past
// a few megabytes wait on disk.
TEST(Maquetador, LaMemoriaDelProgramaNoCrece) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory for a while";
#endif
  Pares pares;
  for (int i = 0; i < 30; ++i)
    pares.push_back(
        {U"nodo_" + de_utf8(std::to_string(i)), U"nodo_" + de_utf8(std::to_string((i * 7 + 3) % 30))});
  AlmacenArcos arcos = almacen(pares);
  std::FILE* f = std::fopen("/dev/null", "w");
  ASSERT_TRUE(f);
  const auto en_uso = [] {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
  };
  Ordenes o = analizar_ordenes({"--consulta=nodos", "--salida=svg"}, true);
  FalloPlan fallo;
  std::optional<Plan> plan = planear(o, fallo);
  ASSERT_TRUE(plan);
  const Peticion p = plan->peticiones[0];
  const Valores v = resolver(arcos, p);
  auto escritor = escritor_svg(arcos, f, nullptr, {});
  Resultado r;
  const int uno = 0;
  r.nodos = std::span<const int>(&uno, 1);
  for (r.numero = 1; r.numero <= 20; ++r.numero) escritor->respuesta(p, v, r);
  const long long antes = en_uso();
  for (; r.numero <= 420; ++r.numero) escritor->respuesta(p, v, r);
  // 400 pictures of about 17 KB: 7 MB had they stayed, more with what the
  // layouts keep; past kEnMemoria they are all on disk.
  EXPECT_LT(en_uso() - antes, 1 << 20);
  escritor->terminar();
  escritor.reset();
  std::fclose(f);
}

}  // namespace
}  // namespace senderos
