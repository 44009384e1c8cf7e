// The shortest path, the Eulerian circuit and the first answers of the
// simple paths and cycles through the real program, against networkx 2.8
// on the same files, loading included on both sides. Every run is a process
// of its own, timed from here from its start to its end: senderos
// --consulta=... with its answers to /dev/null; the same program answering
// at once after the load (existe between two names the graph does not
// have), the load alone; and networkx's side, bench/recorridos_nx.py in
// /usr/bin/python3, which also times its load and query from inside. Each
// round runs them in turn, so that what else the machine does falls on all
// alike; each figure is the median of --veces rounds with the least and
// greatest. Memory: the peak resident size of every process; and, from
// this program again (--hijo: the load and the search through the library,
// the answers taken and dropped), the most heap the search had in use above
// the loaded graph, counted by this program's operator new, and the graph's
// own arrays; networkx's query peak from tracemalloc in one extra run.
//
//   recorridos_bench --programa=build/senderos [--arcos=1000000] [--veces=5]
//                    [--respuestas=100000] [--dir=/tmp/senderos-recorridos]
//                    [--python=/usr/bin/python3]
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "cycles/ciclos_simples.hpp"
#include "cycles/circuito_euleriano.hpp"
#include "graph/carga.hpp"
#include "memoria.hpp"
#include "paths/caminos_simples.hpp"
#include "paths/mas_corto.hpp"

namespace {

using namespace senderos;
using Reloj = std::chrono::steady_clock;

double desde(Reloj::time_point t) { return std::chrono::duration<double>(Reloj::now() - t).count(); }

// The files, written once. Names nK; the first line's first name is where
// the shortest path and the circuit start.
struct Fichero {
  std::string ruta, desde, hasta;
};

void escribir_lineas(const std::string& ruta, const std::vector<std::pair<std::string, std::string>>& arcos) {
  std::ofstream f(ruta + ".tmp", std::ios::binary);
  std::string buf;
  for (const auto& [x, y] : arcos) {
    buf += x + '\t' + y + '\n';
    if (buf.size() > (1 << 22)) {
      f.write(buf.data(), static_cast<std::streamsize>(buf.size()));
      buf.clear();
    }
  }
  f.write(buf.data(), static_cast<std::streamsize>(buf.size()));
  f.close();
  std::filesystem::rename(ruta + ".tmp", ruta);
}

std::string n(long long i) { return "n" + std::to_string(i); }

// Random arcs over m/4 nodes: the shortest path from the first line's tail
// to the last line's head.
Fichero aleatorio(const std::string& dir, long long m) {
  Fichero f{dir + "/aleatorio_" + std::to_string(m) + ".txt", "", ""};
  std::mt19937_64 azar(static_cast<std::uint64_t>(m));
  std::uniform_int_distribution<long long> nodo(0, m / 4 - 1);
  std::vector<std::pair<std::string, std::string>> arcos;
  for (long long i = 0; i < m; ++i) arcos.push_back({n(nodo(azar)), n(nodo(azar))});
  f.desde = arcos.front().first;
  f.hasta = arcos.back().second;
  if (!std::filesystem::exists(f.ruta)) escribir_lineas(f.ruta, arcos);
  return f;
}

// Four cycles through all m/4 nodes, each in a random order, their arcs
// shuffled together: balanced and strongly connected.
Fichero vueltas(const std::string& dir, long long m) {
  Fichero f{dir + "/vueltas_" + std::to_string(m) + ".txt", "", ""};
  std::mt19937_64 azar(static_cast<std::uint64_t>(m) + 1);
  const long long nodos = m / 4;
  std::vector<long long> orden(static_cast<std::size_t>(nodos));
  std::vector<std::pair<std::string, std::string>> arcos;
  for (int k = 0; k < 4; ++k) {
    std::iota(orden.begin(), orden.end(), 0);
    std::shuffle(orden.begin(), orden.end(), azar);
    for (std::size_t i = 0; i < orden.size(); ++i)
      arcos.push_back({n(orden[i]), n(orden[(i + 1) % orden.size()])});
  }
  std::shuffle(arcos.begin(), arcos.end(), azar);
  f.desde = arcos.front().first;
  if (!std::filesystem::exists(f.ruta)) escribir_lineas(f.ruta, arcos);
  return f;
}

// Layers of `ancho` nodes, each node with arcs to 5 distinct nodes of the
// next layer, a source s before the first and a sink t after the last:
// every way from s reaches t, so a search that does not prune loses nothing
// here. Closed, with t -> s, every such path is a cycle.
Fichero capas(const std::string& dir, int ancho, int num_capas, bool cerrada) {
  Fichero f{dir + "/capas" + std::string(cerrada ? "_cerradas_" : "_") + std::to_string(ancho) + "x" +
                std::to_string(num_capas) + ".txt",
            "s", "t"};
  std::mt19937_64 azar(static_cast<std::uint64_t>(ancho * num_capas));
  std::vector<std::pair<std::string, std::string>> arcos;
  auto nodo = [&](int capa, int i) { return n(static_cast<long long>(capa) * ancho + i); };
  for (int i = 0; i < ancho; ++i) arcos.push_back({"s", nodo(0, i)});
  std::vector<int> siguiente(static_cast<std::size_t>(ancho));
  for (int c = 0; c + 1 < num_capas; ++c)
    for (int i = 0; i < ancho; ++i) {
      std::iota(siguiente.begin(), siguiente.end(), 0);
      for (int k = 0; k < 5; ++k) {
        std::swap(
            siguiente[static_cast<std::size_t>(k)],
            siguiente[static_cast<std::size_t>(std::uniform_int_distribution<int>(k, ancho - 1)(azar))]);
        arcos.push_back({nodo(c, i), nodo(c + 1, siguiente[static_cast<std::size_t>(k)])});
      }
    }
  for (int i = 0; i < ancho; ++i) arcos.push_back({nodo(num_capas - 1, i), "t"});
  if (cerrada) arcos.push_back({"t", "s"});
  if (!std::filesystem::exists(f.ruta)) escribir_lineas(f.ruta, arcos);
  return f;
}

struct Caso {
  std::string consulta;
  Fichero fichero;
};

// The program's options for a query on a file, its answers bounded; or for
// the load alone.
std::vector<std::string> opciones(const std::string& programa, const Caso& c, long long respuestas,
                                  bool solo_carga = false) {
  if (solo_carga) return {programa, "--consulta=existe", "--desde=x", "--hasta=y", c.fichero.ruta};
  std::vector<std::string> o = {programa, "--consulta=" + c.consulta};
  if (c.consulta == "mas-corto" || c.consulta == "caminos-simples") {
    o.push_back("--desde=" + c.fichero.desde);
    o.push_back("--hasta=" + c.fichero.hasta);
  }
  if (c.consulta == "caminos-simples" || c.consulta == "ciclos-simples")
    o.push_back("--respuestas=" + std::to_string(respuestas));
  o.push_back(c.fichero.ruta);
  return o;
}

// One whole run of a process: its wall time, its peak resident size, its
// status, and what it wrote when asked for it (else its output goes to
// /dev/null).
struct Proceso {
  double segundos = -1;
  long long residente_kb = 0;
  int estado = -1;
  std::string salida;
};

Proceso correr(const std::vector<std::string>& orden, bool leer, char* entorno = nullptr) {
  Proceso r;
  int tubo[2] = {-1, -1};
  if (leer && pipe(tubo) != 0) return r;
  std::vector<std::string> copia = orden;
  std::vector<char*> argv;
  for (std::string& a : copia) argv.push_back(a.data());
  argv.push_back(nullptr);
  // A child's peak resident size counts what it had before its exec, a
  // copy of this process: what this one freed goes back to the system first.
  malloc_trim(0);
  const auto t0 = Reloj::now();
  const pid_t hijo = fork();
  if (hijo == 0) {
    dup2(leer ? tubo[1] : open("/dev/null", O_WRONLY), 1);
    dup2(open("/dev/null", O_RDONLY), 0);
    if (leer) close(tubo[0]);
    if (entorno) putenv(entorno);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (leer) {
    close(tubo[1]);
    std::vector<char> b(1 << 16);
    ssize_t n;
    while ((n = read(tubo[0], b.data(), b.size())) > 0)
      r.salida.append(b.data(), static_cast<std::size_t>(n));
    close(tubo[0]);
  }
  int estado = 0;
  rusage uso{};
  if (hijo < 0 || wait4(hijo, &estado, 0, &uso) != hijo) return r;
  r.segundos = desde(t0);
  r.residente_kb = uso.ru_maxrss;
  r.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
  return r;
}

// The library's search alone, in a process of its own (this program again,
// with --hijo) so that its heap is counted: it prints its figures.
struct Biblioteca {
  double carga = -1, consulta = 0;
  long long arcos = 0, nodos = 0, pico_consulta = 0, grafo = 0;
};

int hijo(const std::string& consulta, const Fichero& f, long long respuestas) {
  Biblioteca m;
  const auto t0 = Reloj::now();
  std::string error;
  AlmacenArcos a;
  if (!cargar_fichero(f.ruta, std::nullopt, a, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  m.carga = desde(t0);
  m.arcos = static_cast<long long>(a.num_arcos());
  m.nodos = a.num_nodos();
  m.grafo = static_cast<long long>(a.bytes_usados());
  struct Basta {};
  long long dadas = 0;
  auto respuesta = [&](std::span<const int>) {
    if (++dadas == respuestas) throw Basta{};
  };
  banco::reiniciar_pico();
  const std::size_t antes = banco::memoria_en_uso();
  const auto t1 = Reloj::now();
  try {
    if (consulta == "mas-corto") {
      mas_corto(a, a.id_utf8(f.desde), a.id_utf8(f.hasta), respuesta);
    } else if (consulta == "circuito-euleriano") {
      const RecorridoEuleriano r = circuito_euleriano(a);
      if (r.motivo == RecorridoEuleriano::Motivo::ninguno) respuesta(r.nodos);
    } else if (consulta == "caminos-simples") {
      caminos_simples(a, a.id_utf8(f.desde), a.id_utf8(f.hasta), -1, respuesta);
    } else {
      ciclos_simples(a, -1, respuesta);
    }
  } catch (const Basta&) {
  }
  m.consulta = desde(t1);
  m.pico_consulta = static_cast<long long>(banco::pico() - antes);
  std::printf("%.9f %.9f %lld %lld %lld %lld\n", m.carga, m.consulta, m.arcos, m.nodos, m.pico_consulta,
              m.grafo);
  return 0;
}

Biblioteca de_la_biblioteca(const Caso& c, long long respuestas) {
  Biblioteca m;
  const Proceso p = correr({"/proc/self/exe", "--hijo", c.consulta, c.fichero.ruta, c.fichero.desde,
                            c.fichero.hasta, std::to_string(respuestas)},
                           true);
  if (std::sscanf(p.salida.c_str(), "%lf %lf %lld %lld %lld %lld", &m.carga, &m.consulta, &m.arcos, &m.nodos,
                  &m.pico_consulta, &m.grafo) != 6)
    m.carga = -1;
  return m;
}

// networkx's side: the whole process timed from here, and its own load and
// query from inside.
struct DeNetworkx {
  Proceso proceso;
  double carga = -1, consulta = 0;
  long long respuestas = 0, largo = 0, pico_consulta = -1;
};

DeNetworkx de_networkx(const std::string& python, const std::string& guion, const Caso& c,
                       long long respuestas, bool memoria) {
  std::vector<std::string> orden = {python,
                                    guion,
                                    c.consulta,
                                    c.fichero.ruta,
                                    c.fichero.desde,
                                    c.fichero.hasta,
                                    std::to_string(respuestas)};
  if (memoria) orden.push_back("--memoria");
  // networkx's cycle search starts from whichever node a set gives first,
  // and so on the hash seed: fixed, so that every run does the same work.
  static char semilla[] = "PYTHONHASHSEED=0";
  DeNetworkx r;
  r.proceso = correr(orden, true, semilla);
  long long residente = 0;
  if (std::sscanf(r.proceso.salida.c_str(), "%lf %lf %lld %lld %lld %lld", &r.carga, &r.consulta,
                  &r.respuestas, &r.largo, &residente, &r.pico_consulta) != 6)
    r.carga = -1;
  return r;
}

struct Resumen {
  double mediana, minimo, maximo;
};
Resumen resumir(std::vector<double> x) {
  std::sort(x.begin(), x.end());
  const std::size_t k = x.size();
  return {k % 2 ? x[k / 2] : (x[k / 2 - 1] + x[k / 2]) / 2, x.front(), x.back()};
}

std::string cifra(double s) {
  char b[32];
  std::snprintf(b, sizeof b, s < 0.1 ? "%.4f" : s < 10 ? "%.3f" : "%.1f", s);
  return b;
}
std::string tramo(const std::vector<double>& x) {
  const Resumen r = resumir(x);
  return cifra(r.mediana) + " (" + cifra(r.minimo) + "-" + cifra(r.maximo) + ")";
}
std::string veces_mas(const std::vector<double>& x) {
  const Resumen r = resumir(x);
  char b[64];
  std::snprintf(b, sizeof b, "%.0f (%.0f-%.0f)", r.mediana, r.minimo, r.maximo);
  return b;
}
std::string mb(long long bytes) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", static_cast<double>(bytes) / 1e6);
  return b;
}

// How many answers the program wrote, one a line, and the names of the last.
std::pair<long long, long long> contar(const std::string& salida) {
  const auto lineas = std::count(salida.begin(), salida.end(), '\n');
  if (lineas == 0) return {0, 0};
  const std::size_t inicio = salida.rfind('\n', salida.size() - 2);
  const auto ultima =
      salida.begin() + static_cast<std::ptrdiff_t>(inicio == std::string::npos ? 0 : inicio + 1);
  return {lineas, 1 + std::count(ultima, salida.end(), '\t')};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 7 && std::string(argv[1]) == "--hijo")
    return hijo(argv[2], {argv[3], argv[4], argv[5]}, std::stoll(argv[6]));
  long long m = 1000000, respuestas = 100000;
  int veces = 5;
  std::string dir = "/tmp/senderos-recorridos", python = "/usr/bin/python3", programa;
  bool bien = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.starts_with("--arcos="))
      m = std::stoll(a.substr(8));
    else if (a.starts_with("--veces="))
      veces = std::max(1, std::stoi(a.substr(8)));
    else if (a.starts_with("--respuestas="))
      respuestas = std::stoll(a.substr(13));
    else if (a.starts_with("--dir="))
      dir = a.substr(6);
    else if (a.starts_with("--python="))
      python = a.substr(9);
    else if (a.starts_with("--programa="))
      programa = std::filesystem::absolute(a.substr(11));
    else
      bien = false;
  }
  if (!bien || programa.empty()) {
    std::fprintf(stderr,
                 "uso: %s --programa=SENDEROS [--arcos=N] [--veces=N] [--respuestas=N] [--dir=CARPETA] "
                 "[--python=RUTA]\n",
                 argv[0]);
    return 2;
  }
  const std::string guion = std::filesystem::path(__FILE__).parent_path() / "recorridos_nx.py";
  std::filesystem::create_directories(dir);
  // The layers: about m/100 arcs (small: the answers cost, not the load),
  // and about m.
  const int ancho_pequeno = std::max(10, static_cast<int>(m / 20000)),
            ancho = std::max(10, static_cast<int>(m / 200));
  const std::vector<Caso> casos = {
      {"mas-corto", aleatorio(dir, m)},
      {"circuito-euleriano", vueltas(dir, m)},
      {"caminos-simples", capas(dir, ancho_pequeno, 40, false)},
      {"caminos-simples", capas(dir, ancho, 40, false)},
      {"ciclos-simples", capas(dir, ancho_pequeno, 40, true)},
      {"ciclos-simples", capas(dir, ancho, 40, true)},
  };
  std::printf(
      "| consulta | fichero | arcos | nodos | respuestas (nodos de la ultima) | senderos (s) | solo la carga "
      "(s) | "
      "networkx, carga y consulta (s) | de ello la carga | networkx, proceso entero (s) | networkx/senderos "
      "| "
      "biblioteca, carga y consulta (s) | residente maximo, senderos / solo la carga / networkx (MB) | pico "
      "de "
      "la busqueda, biblioteca / networkx (MB) | grafo (MB) |\n"
      "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  std::fprintf(stderr, "este proceso, residente: %s MB\n",
               mb(static_cast<long long>(banco::residente())).c_str());
  for (const Caso& caso : casos) {
    // Warms the page cache for all, and says what the answers were.
    const auto [dadas, largo] = contar(correr(opciones(programa, caso, respuestas), true).salida);
    std::vector<double> nuestro, carga, nx_dentro, nx_carga, nx_proceso, cociente, biblioteca;
    long long residente = 0, residente_carga = 0, residente_nx = 0;
    Biblioteca b;
    DeNetworkx ultima_nx;
    for (int v = 0; v < veces; ++v) {
      const Proceso p = correr(opciones(programa, caso, respuestas), false);
      const Proceso c = correr(opciones(programa, caso, respuestas, true), false);
      ultima_nx = de_networkx(python, guion, caso, respuestas, false);
      b = de_la_biblioteca(caso, respuestas);
      if (p.estado != 0 || c.estado != 1 || ultima_nx.carga < 0 || b.carga < 0) {
        std::fprintf(stderr, "fallo en %s sobre %s\n", caso.consulta.c_str(), caso.fichero.ruta.c_str());
        return 1;
      }
      nuestro.push_back(p.segundos);
      carga.push_back(c.segundos);
      nx_dentro.push_back(ultima_nx.carga + ultima_nx.consulta);
      nx_carga.push_back(ultima_nx.carga);
      nx_proceso.push_back(ultima_nx.proceso.segundos);
      // Conservative: networkx without its interpreter's start and imports.
      cociente.push_back((ultima_nx.carga + ultima_nx.consulta) / p.segundos);
      biblioteca.push_back(b.carga + b.consulta);
      residente = std::max(residente, p.residente_kb);
      residente_carga = std::max(residente_carga, c.residente_kb);
      residente_nx = std::max(residente_nx, ultima_nx.proceso.residente_kb);
    }
    const DeNetworkx memoria_nx = de_networkx(python, guion, caso, respuestas, true);
    std::printf(
        "| %s | %s | %lld | %lld | %lld (%lld) | %s | %s | %s | %s | %s | %s | %s | %s / %s / %s | %s / %s | "
        "%s "
        "|\n",
        caso.consulta.c_str(), std::filesystem::path(caso.fichero.ruta).filename().c_str(), b.arcos, b.nodos,
        static_cast<long long>(dadas), static_cast<long long>(largo), tramo(nuestro).c_str(),
        tramo(carga).c_str(), tramo(nx_dentro).c_str(), cifra(resumir(nx_carga).mediana).c_str(),
        tramo(nx_proceso).c_str(), veces_mas(cociente).c_str(), tramo(biblioteca).c_str(),
        mb(residente * 1000).c_str(), mb(residente_carga * 1000).c_str(), mb(residente_nx * 1000).c_str(),
        mb(b.pico_consulta).c_str(), mb(memoria_nx.pico_consulta).c_str(), mb(b.grafo).c_str());
    if (dadas != ultima_nx.respuestas || largo != ultima_nx.largo)
      std::printf("(networkx: %lld respuestas, la ultima de %lld nodos)\n", ultima_nx.respuestas,
                  ultima_nx.largo);
    std::fflush(stdout);
  }

  // Memory against the number of answers: the program's peak resident size
  // after 10^3, 10^5 and 10^6 of them, one run each, and the load's alone.
  std::printf(
      "\n| consulta | fichero | residente maximo tras 10^3 / 10^5 / 10^6 respuestas (MB) | solo la carga "
      "(MB) "
      "|\n|---|---|---:|---:|\n");
  for (const Caso& caso : casos) {
    if (caso.consulta != "caminos-simples" && caso.consulta != "ciclos-simples") continue;
    std::string fila;
    for (long long k : {1000LL, 100000LL, 1000000LL})
      fila +=
          (fila.empty() ? "" : " / ") + mb(correr(opciones(programa, caso, k), false).residente_kb * 1000);
    std::printf("| %s | %s | %s | %s |\n", caso.consulta.c_str(),
                std::filesystem::path(caso.fichero.ruta).filename().c_str(), fila.c_str(),
                mb(correr(opciones(programa, caso, 1, true), false).residente_kb * 1000).c_str());
    std::fflush(stdout);
  }
}
