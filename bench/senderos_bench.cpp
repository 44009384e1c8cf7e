// Each query on graph families from 10^2 to 10^6 arcs: our time, the literal
// search's where it finishes, and the Boost Graph Library's on the same yes/no
// question. Ends with a table of the times and their ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "cycles/ciclos.hpp"
#include "cycles/euleriano.hpp"
#include "cycles/grados.hpp"
#include "familias.hpp"
#include "oracle/literal.hpp"
#include "paths/camino.hpp"
#include "paths/paseos.hpp"
#include "shell/terminal/terminal_guion.hpp"

#ifdef SENDEROS_CON_BGL
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/depth_first_search.hpp>
#include <boost/graph/strong_components.hpp>
#endif

namespace senderos::banco {
namespace {

// One graph at a time is kept: the benchmarks run family by family.
struct Actual {
  std::string familia;
  long long arcos = -1;
  Grafo grafo;
  std::unique_ptr<AlmacenArcos> almacen;
  std::unique_ptr<literal::Almacen> literal;  // built for the literal benchmarks only
#ifdef SENDEROS_CON_BGL
  using G = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;
  std::unique_ptr<G> bgl;
#endif
};
Actual g_actual;

Actual& grafo(const std::string& familia, long long arcos) {
  if (g_actual.familia != familia || g_actual.arcos != arcos) {
    g_actual.familia = familia;
    g_actual.arcos = arcos;
    g_actual.grafo = construir(familia, arcos);
    g_actual.almacen = std::make_unique<AlmacenArcos>();
    cargar(g_actual.grafo, *g_actual.almacen);
    g_actual.literal.reset();
#ifdef SENDEROS_CON_BGL
    g_actual.bgl = std::make_unique<Actual::G>(g_actual.grafo.nodos);
    for (const auto& a : g_actual.grafo.arcos) boost::add_edge(a.desde, a.hasta, *g_actual.bgl);
#endif
  }
  return g_actual;
}

int id(const Actual& a, int n) { return a.almacen->id(nombre(n)); }

const literal::Almacen& almacen_literal(Actual& a) {
  if (!a.literal) {
    a.literal = std::make_unique<literal::Almacen>();
    for (const auto& x : a.grafo.arcos) a.literal->guardar_arco(nombre(x.desde), nombre(x.hasta));
  }
  return *a.literal;
}

// ---------------------------------------------------------------- ours

void camino(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  int s = id(a, a.grafo.origen), t = id(a, a.grafo.destino);
  for (auto _ : st) {
    int n = 0;
    senderos::camino(*a.almacen, s, t, [&](std::span<const int>) { ++n; });
    benchmark::DoNotOptimize(n);
  }
}

void ciclos(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  for (auto _ : st) benchmark::DoNotOptimize(existen_ciclos(*a.almacen));
}

// A session over the current graph, for the operations that write their
// messages; the graph goes back to the cache afterwards.
struct ConSesion {
  explicit ConSesion(Actual& a) : actual(a) {
    consola.crear_ventana(1, 7, 7, U"", 0, 0, 25, 80);
    std::swap(sesion.arcos, *actual.almacen);
  }
  ~ConSesion() { std::swap(sesion.arcos, *actual.almacen); }
  Actual& actual;
  TerminalGuion terminal{{}, false};
  Consola consola{terminal};
  Sesion sesion{consola, {}};
};

void semiconexo(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  ConSesion c(a);
  for (auto _ : st) benchmark::DoNotOptimize(conexo(c.sesion));
}

void longitud(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  int s = id(a, a.grafo.origen), t = id(a, a.grafo.destino);
  long long k = familia == "cadena" ? m : 32767;
  for (auto _ : st)
    benchmark::DoNotOptimize(primera<std::vector<int>>([&](const auto& r) {
      paseos(*a.almacen, s, t, k, [&](std::span<const int> p) { r(std::vector<int>(p.begin(), p.end())); });
    }));
}

// Option 7 from its checks to the closed walk.
void euler(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  ConSesion c(a);
  Sesion& s = c.sesion;
  for (auto _ : st) {
    grados_pares(s);
    conexo(s);
    benchmark::DoNotOptimize(mostrar_ciclo(s, numero_arcos(s.arcos)));
  }
}

// ---------------------------------------------------------------- literal

void camino_literal(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  nodo s = nombre(a.grafo.origen), t = nombre(a.grafo.destino);
  const literal::Almacen& l = almacen_literal(a);
  for (auto _ : st) {
    int n = 0;
    literal::camino(l, s, t, {}, [&](const lista_nodos&) { ++n; });
    benchmark::DoNotOptimize(n);
  }
}

void ciclos_literal(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  const literal::Almacen& l = almacen_literal(a);
  for (auto _ : st) benchmark::DoNotOptimize(literal::existen_ciclos(l));
}

// ---------------------------------------------------------------- the library

#ifdef SENDEROS_CON_BGL
struct Hallado {};
struct ParaEnDestino : boost::default_bfs_visitor {
  int destino;
  template <class V, class G>
  void discover_vertex(V v, const G&) const {
    if (static_cast<int>(v) == destino) throw Hallado{};
  }
};
struct ParaEnRetroceso : boost::default_dfs_visitor {
  template <class E, class G>
  void back_edge(E, const G&) const {
    throw Hallado{};
  }
};

void camino_bgl(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  auto& g = *a.bgl;
  int s = a.grafo.origen, t = a.grafo.destino;
  for (auto _ : st) {
    // Reachability with at least one arc: start from the successors of s.
    bool hay = false;
    std::vector<boost::default_color_type> color(boost::num_vertices(g), boost::white_color);
    auto mapa = boost::make_iterator_property_map(color.begin(), boost::get(boost::vertex_index, g));
    ParaEnDestino vis;
    vis.destino = t;
    try {
      for (auto [e, fin] = boost::out_edges(s, g); e != fin; ++e) {
        auto z = boost::target(*e, g);
        if (static_cast<int>(z) == t) throw Hallado{};
        if (color[z] == boost::white_color)
          boost::breadth_first_visit(g, z, boost::visitor(vis).color_map(mapa));
      }
    } catch (Hallado) {
      hay = true;
    }
    benchmark::DoNotOptimize(hay);
  }
}

void ciclos_bgl(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  for (auto _ : st) {
    bool hay = false;
    try {
      boost::depth_first_search(*a.bgl, boost::visitor(ParaEnRetroceso{}));
    } catch (Hallado) {
      hay = true;
    }
    benchmark::DoNotOptimize(hay);
  }
}

void semiconexo_bgl(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  auto& g = *a.bgl;
  for (auto _ : st) {
    std::vector<int> comp(boost::num_vertices(g));
    int k = boost::strong_components(
        g, boost::make_iterator_property_map(comp.begin(), boost::get(boost::vertex_index, g)));
    std::vector<char> enlazada(static_cast<std::size_t>(k), 0);
    for (auto [e, fin] = boost::edges(g); e != fin; ++e)
      if (comp[boost::source(*e, g)] == comp[boost::target(*e, g)] + 1)
        enlazada[static_cast<std::size_t>(comp[boost::source(*e, g)])] = 1;
    bool ok = true;
    for (int i = 1; i < k; ++i) ok = ok && enlazada[static_cast<std::size_t>(i)];
    benchmark::DoNotOptimize(ok);
  }
}
#endif

// ---------------------------------------------------------------- the table

struct Fila {
  double nuestro = -1, bgl = -1, literal = -1;
};
std::map<std::tuple<int, long long, std::string>, Fila> g_tabla;

class Recolector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // Names: familia/arcos/consulta/implementacion
      std::string n = r.benchmark_name();
      std::vector<std::string> partes;
      std::size_t p = 0, q;
      while ((q = n.find('/', p)) != std::string::npos) {
        partes.push_back(n.substr(p, q - p));
        p = q + 1;
      }
      partes.push_back(n.substr(p));
      if (partes.size() < 4) continue;
      int f = 0;
      for (std::size_t i = 0; i < kFamilias.size(); ++i)
        if (kFamilias[i] == partes[0]) f = static_cast<int>(i);
      Fila& fila = g_tabla[{f, std::stoll(partes[1]), partes[2]}];
      double us = r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
      if (partes[3] == "nuestro") fila.nuestro = us;
      if (partes[3] == "bgl") fila.bgl = us;
      if (partes[3] == "literal") fila.literal = us;
    }
  }
};

void imprimir_tabla() {
  std::printf("\n| familia | arcos | consulta | nuestro (us) | BGL (us) | nuestro/BGL | literal (us) |\n");
  std::printf("|---|---:|---|---:|---:|---:|---:|\n");
  auto num = [](double v) {
    return v < 0 ? std::string("-") : std::to_string(static_cast<long long>(v + 0.5));
  };
  for (const auto& [clave, f] : g_tabla) {
    auto [fam, arcos, consulta] = clave;
    char ratio[32] = "-";
    if (f.bgl > 0 && f.nuestro >= 0) std::snprintf(ratio, sizeof ratio, "%.2f", f.nuestro / f.bgl);
    std::printf("| %s | %lld | %s | %s | %s | %s | %s |\n", kFamilias[static_cast<std::size_t>(fam)].c_str(),
                arcos, consulta.c_str(), num(f.nuestro).c_str(), num(f.bgl).c_str(), ratio,
                num(f.literal).c_str());
  }
}

}  // namespace
}  // namespace senderos::banco

int main(int argc, char** argv) {
  using namespace senderos::banco;
  long long maximo = 1000000;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--hasta=", 0) == 0) maximo = std::stoll(argv[i] + 8);
  for (const std::string& f : kFamilias) {
    for (long long m = 100; m <= maximo; m *= 10) {
      auto nombre = [&](const char* consulta, const char* impl) {
        return f + "/" + std::to_string(m) + "/" + consulta + "/" + impl;
      };
      auto reg = [&](const char* consulta, const char* impl, auto fn) {
        benchmark::RegisterBenchmark(nombre(consulta, impl).c_str(), fn, f, m)->Unit(benchmark::kMicrosecond);
      };
      reg("camino", "nuestro", camino);
      reg("ciclos", "nuestro", ciclos);
      reg("semiconexo", "nuestro", semiconexo);
      reg("longitud", "nuestro", longitud);
      reg("euleriano", "nuestro", euler);
#ifdef SENDEROS_CON_BGL
      reg("camino", "bgl", camino_bgl);
      reg("ciclos", "bgl", ciclos_bgl);
      reg("semiconexo", "bgl", semiconexo_bgl);
#endif
      // The literal searches only where they end in seconds.
      if (m <= 100 || (f == "cadena" && m <= 1000)) {
        reg("camino", "literal", camino_literal);
        reg("ciclos", "literal", ciclos_literal);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  Recolector r;
  benchmark::RunSpecifiedBenchmarks(&r);
  imprimir_tabla();
  benchmark::Shutdown();
}
