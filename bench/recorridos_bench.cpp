// The shortest path, the Eulerian circuit and the first answers of the
// simple paths and cycles, against networkx 2.8 on the same files, loading
// included on both sides. Each run is a process of its own: ours is this
// program again (--hijo), which loads the file (cargar_fichero) and takes the answers, or also writes each as
// a line of names and tabs to /dev/null; networkx's is bench/recorridos_nx.py in /usr/bin/python3. Both time
// the load and the query from inside. The two alternate, run after run; each figure is the median of --veces
// runs with its least and greatest. Memory: the most heap our query had in use above the loaded graph,
// counted by this program's operator new, and the graph's own arrays; networkx's query peak from tracemalloc
// in one extra run; and the peak resident size of every process.
//
//   recorridos_bench [--arcos=1000000] [--veces=5] [--respuestas=100000]
//                    [--dir=/tmp/senderos-recorridos] [--python=/usr/bin/python3]
#include <fcntl.h>
#include <sys/resource.h>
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

struct Medida {
  double carga = 0, consulta = 0;
  long long respuestas = 0, largo = 0, arcos = 0, nodos = 0;
  long long residente_kb = 0, pico_consulta = -1, grafo = 0;
  double total() const { return carga + consulta; }
};

// Our query, in a process of its own (this program again, with --hijo), so
// that its resident size is its own: it prints its figures.
int hijo(const std::string& consulta, const Fichero& f, long long respuestas, bool escribir) {
  Medida m;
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
  // Taken, as networkx's are taken from its generators; or written as
  // lines of names and tabs to /dev/null, into a buffer handed to the
  // system 64 kB at a time. Consecutive answers of a depth-first search
  // share their first nodes, so each line starts as a copy of the part of
  // the line before that it shares.
  const int salida = open("/dev/null", O_WRONLY);
  std::string buffer, linea;
  std::vector<int> anterior;
  std::vector<std::size_t> hasta;  // the line's length up to each node
  buffer.reserve(1 << 17);
  auto vaciar = [&] {
    if (write(salida, buffer.data(), buffer.size()) != static_cast<ssize_t>(buffer.size())) _exit(5);
    buffer.clear();
  };
  struct Basta {};
  auto respuesta = [&](std::span<const int> nodos) {
    m.largo = static_cast<long long>(nodos.size());
    if (escribir) {
      std::size_t comun = 0;
      while (comun < nodos.size() && comun < anterior.size() && nodos[comun] == anterior[comun]) ++comun;
      linea.resize(comun ? hasta[comun - 1] : 0);
      hasta.resize(comun);
      anterior.assign(nodos.begin(), nodos.end());
      for (std::size_t i = comun; i < nodos.size(); ++i) {
        if (i) linea += '\t';
        linea += a.texto(nodos[i]);
        hasta.push_back(linea.size());
      }
      buffer += linea;
      buffer += '\n';
      if (buffer.size() >= (1 << 16)) vaciar();
    }
    if (++m.respuestas == respuestas) throw Basta{};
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
  vaciar();
  m.consulta = desde(t1);
  m.pico_consulta = static_cast<long long>(banco::pico() - antes);
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  m.residente_kb = uso.ru_maxrss;
  std::printf("%.9f %.9f %lld %lld %lld %lld %lld %lld %lld\n", m.carga, m.consulta, m.respuestas, m.largo,
              m.arcos, m.nodos, m.residente_kb, m.pico_consulta, m.grafo);
  return 0;
}

Medida nuestra(const std::string& consulta, const Fichero& f, long long respuestas, bool escribir) {
  const std::string orden = "/proc/" + std::to_string(getpid()) + "/exe --hijo " + consulta + " " + f.ruta +
                            " '" + f.desde + "' '" + f.hasta + "' " + std::to_string(respuestas) +
                            (escribir ? " 1" : " 0");
  Medida m;
  FILE* p = popen(orden.c_str(), "r");
  if (!p || std::fscanf(p, "%lf %lf %lld %lld %lld %lld %lld %lld %lld", &m.carga, &m.consulta, &m.respuestas,
                        &m.largo, &m.arcos, &m.nodos, &m.residente_kb, &m.pico_consulta, &m.grafo) != 9)
    m.carga = -1;
  if (p) pclose(p);
  return m;
}

Medida de_networkx(const std::string& python, const std::string& guion, const std::string& consulta,
                   const Fichero& f, long long respuestas, bool memoria) {
  // networkx's cycle search starts from whichever node a set gives first,
  // and so on the hash seed: fixed, so that every run does the same work.
  const std::string orden = "PYTHONHASHSEED=0 " + python + " " + guion + " " + consulta + " " + f.ruta +
                            " '" + f.desde + "' '" + f.hasta + "' " + std::to_string(respuestas) +
                            (memoria ? " --memoria" : "");
  Medida m;
  FILE* p = popen(orden.c_str(), "r");
  if (!p || std::fscanf(p, "%lf %lf %lld %lld %lld %lld", &m.carga, &m.consulta, &m.respuestas, &m.largo,
                        &m.residente_kb, &m.pico_consulta) != 6)
    m.carga = -1;
  if (p) pclose(p);
  return m;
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
std::string tramo(const Resumen& r) {
  return cifra(r.mediana) + " (" + cifra(r.minimo) + "-" + cifra(r.maximo) + ")";
}
std::string mb(long long bytes) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", static_cast<double>(bytes) / 1e6);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 8 && std::string(argv[1]) == "--hijo")
    return hijo(argv[2], {argv[3], argv[4], argv[5]}, std::stoll(argv[6]), argv[7][0] == '1');
  long long m = 1000000, respuestas = 100000;
  int veces = 5;
  std::string dir = "/tmp/senderos-recorridos", python = "/usr/bin/python3";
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
    else {
      std::fprintf(stderr,
                   "uso: %s [--arcos=N] [--veces=N] [--respuestas=N] [--dir=CARPETA] [--python=RUTA]\n",
                   argv[0]);
      return 2;
    }
  }
  const std::string guion = std::filesystem::path(__FILE__).parent_path() / "recorridos_nx.py";
  std::filesystem::create_directories(dir);
  struct Caso {
    std::string consulta;
    Fichero fichero;
  };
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
      "| consulta | fichero | arcos | nodos | respuestas (nodos de la ultima) | nuestro, tomadas (s) | "
      "nuestro, "
      "escritas (s) | de ello la carga | networkx (s) | de ello la carga | networkx/nuestro, tomadas | "
      "networkx/nuestro, escritas | pico de la consulta, nuestro / networkx (MB) | grafo, nuestro (MB) | "
      "residente maximo, nuestro / networkx (MB) |\n"
      "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const Caso& caso : casos) {
    nuestra(caso.consulta, caso.fichero, respuestas, false);  // warms the page cache for both
    std::vector<double> tomadas, escritas, carga, t_nx, c_nx, cociente_tomadas, cociente_escritas;
    Medida ultima, ultima_nx;
    for (int v = 0; v < veces; ++v) {
      ultima = nuestra(caso.consulta, caso.fichero, respuestas, false);
      const Medida escrita = nuestra(caso.consulta, caso.fichero, respuestas, true);
      ultima_nx = de_networkx(python, guion, caso.consulta, caso.fichero, respuestas, false);
      if (ultima.carga < 0 || escrita.carga < 0 || ultima_nx.carga < 0) {
        std::fprintf(stderr, "fallo en %s sobre %s\n", caso.consulta.c_str(), caso.fichero.ruta.c_str());
        return 1;
      }
      tomadas.push_back(ultima.total());
      escritas.push_back(escrita.total());
      carga.push_back(ultima.carga);
      t_nx.push_back(ultima_nx.total());
      c_nx.push_back(ultima_nx.carga);
      cociente_tomadas.push_back(ultima_nx.total() / ultima.total());
      cociente_escritas.push_back(ultima_nx.total() / escrita.total());
    }
    const Medida memoria_nx = de_networkx(python, guion, caso.consulta, caso.fichero, respuestas, true);
    auto cociente = [](const std::vector<double>& x) {
      const Resumen r = resumir(x);
      char b[64];
      std::snprintf(b, sizeof b, "%.0f (%.0f-%.0f)", r.mediana, r.minimo, r.maximo);
      return std::string(b);
    };
    std::printf(
        "| %s | %s | %lld | %lld | %lld (%lld) | %s | %s | %s | %s | %s | %s | %s | %s / %s | %s | %s / %s "
        "|\n",
        caso.consulta.c_str(), std::filesystem::path(caso.fichero.ruta).filename().c_str(), ultima.arcos,
        ultima.nodos, ultima.respuestas, ultima.largo, tramo(resumir(tomadas)).c_str(),
        tramo(resumir(escritas)).c_str(), cifra(resumir(carga).mediana).c_str(), tramo(resumir(t_nx)).c_str(),
        cifra(resumir(c_nx).mediana).c_str(), cociente(cociente_tomadas).c_str(),
        cociente(cociente_escritas).c_str(), mb(ultima.pico_consulta).c_str(),
        mb(memoria_nx.pico_consulta).c_str(), mb(ultima.grafo).c_str(),
        mb(ultima.residente_kb * 1000).c_str(), mb(ultima_nx.residente_kb * 1000).c_str());
    if (ultima.respuestas != ultima_nx.respuestas || ultima.largo != ultima_nx.largo)
      std::printf("(networkx: %lld respuestas, la ultima de %lld nodos)\n", ultima_nx.respuestas,
                  ultima_nx.largo);
    std::fflush(stdout);
  }
}
