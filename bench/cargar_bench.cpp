// Loading an edge list: our loader against igraph's NCOL reader (C, in
// process) and networkx's read_edgelist (Python, 10^6 arcs only), on the
// same random files: names n0, n1, ... below the arc count, tab-separated.
// Each load runs in a child process of its own, so that one does not warm
// or fill the memory of the next, and ours reports its peak (VmHWM) and the
// resident size left after the load. The files are written once into a
// folder and kept. Our figures are the median of --veces runs, with the
// least and the most (igraph runs once past 10^6 arcs, where one run takes
// minutes; networkx once, at 10^6 arcs and below; --solo-nuestro leaves
// both out). With --programa the real program is also measured end to end:
// started on the file in a pseudo-terminal of 25x80, until its
// introduction is on the screen, and its peak then.
//
//   cargar_bench [--arcos=1000000,10000000] [--veces=5] [--dir=/tmp/senderos-cargar]
//                [--programa=build/senderos] [--solo-nuestro]
//
// With --nucleos=1,2,0 it prints instead, for each file, our load with the
// process on its first N cores (0: all it may run on) and, with --dot, of
// the same arcs as a plain DOT file ("digraph {", one "  A -> B;" a line,
// "}"), and igraph's NCOL reader on the edge list (igraph reads no DOT):
// the median of --veces rounds (igraph's of --veces-igraph, by default
// --veces up to 10^7 arcs and 1 past them), each round one load of each,
// in turn, after a first round that warms the page cache; and each one's
// peak (VmHWM) per arc. Our loader takes the cores that are free when it
// starts; with --hilos-por-nucleo, a thread for each core it is bound to,
// busy or not.
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "graph/carga.hpp"
#include "graph/hilos.hpp"

#ifdef SENDEROS_CON_IGRAPH
#include <igraph/igraph.h>
#endif

namespace {

using Reloj = std::chrono::steady_clock;

double segundos_desde(Reloj::time_point t) { return std::chrono::duration<double>(Reloj::now() - t).count(); }

std::string generar(const std::string& dir, long long m, long long nombres) {
  const std::string ruta =
      dir + "/aristas_" + std::to_string(m) + (nombres == m ? "" : "_" + std::to_string(nombres)) + ".txt";
  if (std::filesystem::exists(ruta)) return ruta;
  std::mt19937_64 azar(static_cast<std::uint64_t>(m));
  std::uniform_int_distribution<long long> nodo(0, nombres - 1);
  std::string buf;
  buf.reserve(1 << 22);
  std::ofstream f(ruta + ".tmp", std::ios::binary);
  for (long long i = 0; i < m; ++i) {
    buf += 'n' + std::to_string(nodo(azar)) + "\tn" + std::to_string(nodo(azar)) + '\n';
    if (buf.size() > (1 << 22) - 64) {
      f.write(buf.data(), static_cast<std::streamsize>(buf.size()));
      buf.clear();
    }
  }
  f.write(buf.data(), static_cast<std::streamsize>(buf.size()));
  f.close();
  std::filesystem::rename(ruta + ".tmp", ruta);
  return ruta;
}

// VmHWM of a process (bytes), from /proc/PID/status.
long long pico_de(const std::string& pid) {
  long long kb = 0;
  if (FILE* f = std::fopen(("/proc/" + pid + "/status").c_str(), "r")) {
    char linea[256];
    while (std::fgets(linea, sizeof linea, f))
      if (std::sscanf(linea, "VmHWM: %lld kB", &kb) == 1) break;
    std::fclose(f);
  }
  return kb * 1024;
}

long long residente() {  // bytes, from /proc/self/statm
  long long paginas_total = 0, paginas = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lld %lld", &paginas_total, &paginas) != 2) paginas = 0;
    std::fclose(f);
  }
  return paginas * sysconf(_SC_PAGESIZE);
}

// Runs `hijo` in a child process; it writes its results into `r`.
struct Resultado {
  double segundos = -1;
  long long residente_antes = 0, residente_despues = 0, pico = 0, arcos = 0, nodos = 0, bytes_almacen = 0;
};
template <class F>
Resultado en_hijo(F hijo) {
  int tubo[2];
  if (pipe(tubo) != 0) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    close(tubo[0]);
    Resultado r = hijo();
    if (write(tubo[1], &r, sizeof r) != sizeof r) _exit(1);
    _exit(0);
  }
  close(tubo[1]);
  Resultado r;
  if (read(tubo[0], &r, sizeof r) != sizeof r) r = Resultado{};
  close(tubo[0]);
  int estado;
  waitpid(pid, &estado, 0);
  return r;
}

// The threads our loader takes: 0 for its own choice (the free cores).
unsigned g_hilos = 0;

Resultado nuestro(const std::string& ruta) {
  Resultado r;
  r.residente_antes = residente();
  const auto t = Reloj::now();
  senderos::AlmacenArcos arcos;
  {
    std::string error;
    senderos::OpcionesCarga opciones;
    opciones.hilos = g_hilos;
    if (!senderos::cargar_fichero(ruta, std::nullopt, arcos, error, opciones)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return r;
    }
  }
  r.segundos = segundos_desde(t);
  r.residente_despues = residente();
  r.pico = pico_de("self");
  r.arcos = static_cast<long long>(arcos.num_arcos());
  r.nodos = arcos.num_nodos();
  r.bytes_almacen = static_cast<long long>(arcos.bytes_usados());
  return r;
}

#ifdef SENDEROS_CON_IGRAPH
Resultado de_igraph(const std::string& ruta) {
  Resultado r;
  igraph_set_attribute_table(&igraph_cattribute_table);  // keep the names, as we do
  const auto t = Reloj::now();
  FILE* f = std::fopen(ruta.c_str(), "r");
  igraph_t g;
  if (!f || igraph_read_graph_ncol(&g, f, nullptr, true, IGRAPH_ADD_WEIGHTS_NO, true) != IGRAPH_SUCCESS)
    return r;
  std::fclose(f);
  r.segundos = segundos_desde(t);
  r.residente_despues = residente();
  r.pico = pico_de("self");
  r.arcos = static_cast<long long>(igraph_ecount(&g));
  r.nodos = static_cast<long long>(igraph_vcount(&g));
  return r;
}
#endif

// Seconds from starting `programa FICHERO` in a pseudo-terminal to its
// introduction shown (-1 if it never came), and its peak then.
struct Presentacion {
  double segundos = -1;
  long long pico = 0;
};
Presentacion hasta_la_presentacion(const std::string& programa, const std::string& ruta) {
  winsize tam{};
  tam.ws_row = 25;
  tam.ws_col = 80;
  int maestro = -1;
  const auto t = Reloj::now();
  const pid_t pid = forkpty(&maestro, nullptr, nullptr, &tam);
  if (pid < 0) return {};
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    execl(programa.c_str(), programa.c_str(), ruta.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The introduction's last words, written in one run of a row.
  const std::string buscado = "cualquier tecla para seguir";
  std::string visto;
  Presentacion p;
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = read(maestro, buf, sizeof buf);
    if (n <= 0) break;
    visto.append(buf, static_cast<std::size_t>(n));
    if (visto.find(buscado) != std::string::npos) {
      p.segundos = segundos_desde(t);
      p.pico = pico_de(std::to_string(pid));
      break;
    }
    if (visto.size() > buscado.size()) visto.erase(0, visto.size() - buscado.size());
  }
  kill(pid, SIGTERM);
  // Drain until the child has gone, so that it never blocks on a full pty.
  while (read(maestro, buf, sizeof buf) > 0) {
  }
  int estado;
  waitpid(pid, &estado, 0);
  close(maestro);
  return p;
}

// networkx in its own interpreter; it prints the seconds of read_edgelist.
double de_networkx(const std::string& ruta) {
  const std::string orden =
      "python3 -c 'import sys, time, networkx as nx\n"
      "t = time.perf_counter()\n"
      "g = nx.read_edgelist(sys.argv[1], create_using=nx.MultiDiGraph, delimiter=\"\\t\")\n"
      "print(time.perf_counter() - t, g.number_of_edges())' " +
      ruta + " 2>/dev/null";
  FILE* p = popen(orden.c_str(), "r");
  double s = -1;
  long long m = 0;
  if (p) {
    if (std::fscanf(p, "%lf %lld", &s, &m) != 2) s = -1;
    pclose(p);
  }
  return s;
}

// A plain DOT file of the edge list's arcs, written once beside it.
std::string generar_dot(const std::string& aristas) {
  const std::string ruta = aristas.substr(0, aristas.size() - 4) + ".dot";
  if (std::filesystem::exists(ruta)) return ruta;
  std::ifstream entrada(aristas, std::ios::binary);
  std::ofstream f(ruta + ".tmp", std::ios::binary);
  std::string linea, buf = "digraph {\n";
  while (std::getline(entrada, linea)) {
    const std::size_t tab = linea.find('\t');
    buf += "  " + linea.substr(0, tab) + " -> " + linea.substr(tab + 1) + ";\n";
    if (buf.size() > (1 << 22)) {
      f.write(buf.data(), static_cast<std::streamsize>(buf.size()));
      buf.clear();
    }
  }
  buf += "}\n";
  f.write(buf.data(), static_cast<std::streamsize>(buf.size()));
  f.close();
  std::filesystem::rename(ruta + ".tmp", ruta);
  return ruta;
}

// The calling process on the first `n` cores it may run on (0: all).
void en_nucleos(unsigned n) {
  if (n == 0) return;
  cpu_set_t todos, elegidos;
  if (sched_getaffinity(0, sizeof todos, &todos) != 0) return;
  CPU_ZERO(&elegidos);
  for (int i = 0, k = 0; i < CPU_SETSIZE && k < static_cast<int>(n); ++i)
    if (CPU_ISSET(i, &todos)) {
      CPU_SET(i, &elegidos);
      ++k;
    }
  sched_setaffinity(0, sizeof elegidos, &elegidos);
}

}  // namespace

// The median of some figures and their least and most, as "m [a-b]".
std::string mediana(std::vector<double> x, int decimales) {
  if (x.empty()) return "-";
  std::sort(x.begin(), x.end());
  const double m = x.size() % 2 ? x[x.size() / 2] : (x[x.size() / 2 - 1] + x[x.size() / 2]) / 2;
  char b[96];
  std::snprintf(b, sizeof b, "%.*f [%.*f-%.*f]", decimales, m, decimales, x.front(), decimales, x.back());
  return b;
}

// The table of --nucleos: a row per file, format and number of cores, and
// igraph's row per file.
int por_nucleos(const std::vector<long long>& tamanos, long long nombres, const std::string& dir, int veces,
                int veces_igraph, const std::vector<unsigned>& nucleos, bool dot, bool otros,
                bool todos_los_hilos) {
  std::printf(
      "| arcos | nodos | formato | bytes | lector | nucleos | tiempo (s) | pico (bytes/arco) |\n"
      "|---:|---:|---|---:|---|---:|---|---:|\n");
  for (long long m : tamanos) {
    struct Fila {
      std::string ruta, formato;
      unsigned nucleos;
      std::vector<double> segundos, picos;
      long long nodos = 0;
    };
    const std::string aristas = generar(dir, m, nombres > 0 ? std::min(nombres, m) : m);
    std::vector<Fila> filas;
    for (const std::string& ruta : dot ? std::vector{aristas, generar_dot(aristas)} : std::vector{aristas})
      for (unsigned n : nucleos) filas.push_back({ruta, ruta == aristas ? "aristas" : "dot", n, {}, {}});
    const auto por_arco = [&](long long bytes) {
      return static_cast<double>(bytes) / static_cast<double>(m);
    };
    const int rondas_igraph = !otros ? 0 : veces_igraph >= 0 ? veces_igraph : m > 10000000 ? 1 : veces;
    std::vector<double> igraph_s, igraph_pico;
    for (int v = -1; v < veces; ++v) {  // round -1 warms the page cache
      for (Fila& f : filas) {
        const Resultado r = en_hijo([&] {
          en_nucleos(f.nucleos);
          if (todos_los_hilos) g_hilos = senderos::nucleos();
          return nuestro(f.ruta);
        });
        f.nodos = r.nodos;
        if (v < 0) continue;
        f.segundos.push_back(r.segundos);
        f.picos.push_back(por_arco(r.pico));
      }
#ifdef SENDEROS_CON_IGRAPH
      if (v >= 0 && v < rondas_igraph) {
        const Resultado r = en_hijo([&] { return de_igraph(aristas); });
        igraph_s.push_back(r.segundos);
        igraph_pico.push_back(por_arco(r.pico));
      }
#endif
    }
    for (const Fila& f : filas)
      std::printf("| %lld | %lld | %s | %llu | senderos | %s | %s | %s |\n", m, f.nodos, f.formato.c_str(),
                  static_cast<unsigned long long>(std::filesystem::file_size(f.ruta)),
                  f.nucleos ? std::to_string(f.nucleos).c_str() : "todos", mediana(f.segundos, 3).c_str(),
                  mediana(f.picos, 1).c_str());
    if (!igraph_s.empty())
      std::printf("| %lld | %lld | aristas | %llu | igraph (NCOL) | 1 | %s | %s |\n", m, filas.front().nodos,
                  static_cast<unsigned long long>(std::filesystem::file_size(aristas)),
                  mediana(igraph_s, 3).c_str(), mediana(igraph_pico, 1).c_str());
    std::fflush(stdout);
  }
  return 0;
}

int main(int argc, char** argv) {
  std::vector<long long> tamanos{1000000, 10000000};
  std::string dir = "/tmp/senderos-cargar";
  std::string programa;
  int veces = 5;
  long long nombres = 0;  // the names are drawn below this; 0: below the arc count
  bool otros = true, dot = false, todos_los_hilos = false;
  std::vector<unsigned> nucleos;
  int veces_igraph = -1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.starts_with("--arcos=")) {
      tamanos.clear();
      for (std::size_t p = 8; p < a.size();) {
        std::size_t q = a.find(',', p);
        if (q == std::string::npos) q = a.size();
        tamanos.push_back(std::stoll(a.substr(p, q - p)));
        p = q + 1;
      }
    } else if (a.starts_with("--veces=")) {
      veces = std::max(1, std::stoi(a.substr(8)));
    } else if (a.starts_with("--nombres=")) {
      nombres = std::stoll(a.substr(10));
    } else if (a.starts_with("--dir=")) {
      dir = a.substr(6);
    } else if (a.starts_with("--programa=")) {
      programa = a.substr(11);
    } else if (a == "--solo-nuestro") {
      otros = false;
    } else if (a == "--dot") {
      dot = true;
    } else if (a == "--hilos-por-nucleo") {
      todos_los_hilos = true;
    } else if (a.starts_with("--nucleos=")) {
      for (std::size_t p = 10; p < a.size();) {
        std::size_t q = a.find(',', p);
        if (q == std::string::npos) q = a.size();
        nucleos.push_back(static_cast<unsigned>(std::stoul(a.substr(p, q - p))));
        p = q + 1;
      }
    } else if (a.starts_with("--veces-igraph=")) {
      veces_igraph = std::max(0, std::stoi(a.substr(15)));
    } else {
      std::fprintf(stderr,
                   "uso: %s [--arcos=N,M,...] [--nombres=N] [--veces=N] [--dir=CARPETA] [--programa=RUTA] "
                   "[--solo-nuestro] [--nucleos=N,M,...] [--dot] [--veces-igraph=N] [--hilos-por-nucleo]\n",
                   argv[0]);
      return 2;
    }
  }
  std::filesystem::create_directories(dir);
  if (!nucleos.empty())
    return por_nucleos(tamanos, nombres, dir, veces, veces_igraph, nucleos, dot, otros, todos_los_hilos);
  std::printf(
      "| arcos | nodos | bytes | nuestro (s) | pico de la carga (bytes/arco) | residente tras la carga "
      "(bytes/arco) | almacen (bytes/arco) | programa hasta la presentacion (s) | pico del programa "
      "(bytes/arco) "
      "| igraph (s) | networkx (s) |\n"
      "|---:|---:|---:|---|---|---:|---:|---|---|---:|---:|\n");
  for (long long m : tamanos) {
    const std::string ruta = generar(dir, m, nombres > 0 ? std::min(nombres, m) : m);
    const auto por_arco = [&](long long bytes) {
      return static_cast<double>(bytes) / static_cast<double>(m);
    };
    // A first read warms the page cache for every reader alike.
    Resultado r = en_hijo([&] { return nuestro(ruta); });
    std::vector<double> segundos, picos, programa_s, programa_pico;
    for (int v = 0; v < veces; ++v) {
      r = en_hijo([&] { return nuestro(ruta); });
      segundos.push_back(r.segundos);
      picos.push_back(por_arco(r.pico));
    }
    double ig = -1;
#ifdef SENDEROS_CON_IGRAPH
    for (int v = 0; otros && v < (m > 1000000 ? 1 : veces); ++v) {
      const double x = en_hijo([&] { return de_igraph(ruta); }).segundos;
      if (ig < 0 || x < ig) ig = x;
    }
#endif
    for (int v = 0; !programa.empty() && v < veces; ++v) {
      const Presentacion x = hasta_la_presentacion(programa, ruta);
      if (x.segundos < 0) continue;
      programa_s.push_back(x.segundos);
      programa_pico.push_back(por_arco(x.pico));
    }
    const double nx = otros && m <= 1000000 ? de_networkx(ruta) : -1;
    auto s = [](double x) { return x < 0 ? std::string("-") : std::to_string(x).substr(0, 6); };
    std::printf("| %lld | %lld | %llu | %s | %s | %.1f | %.1f | %s | %s | %s | %s |\n", r.arcos, r.nodos,
                static_cast<unsigned long long>(std::filesystem::file_size(ruta)),
                mediana(segundos, 3).c_str(), mediana(picos, 1).c_str(), por_arco(r.residente_despues),
                por_arco(r.bytes_almacen), mediana(programa_s, 3).c_str(), mediana(programa_pico, 1).c_str(),
                s(ig).c_str(), s(nx).c_str());
    std::fflush(stdout);
  }
}
