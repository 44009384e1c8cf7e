// Each query on graph families from 10^2 to 10^6 arcs: our time, the literal
// search's where it finishes, and the Boost Graph Library's on the same
// question, on adjacency_list and on compressed_sparse_row_graph. Walks
// (options 6 and 7) are set against one breadth-first search of the whole
// graph on the latter, with the heap they took. Ends with the tables.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "cycles/ciclo_cerrado.hpp"
#include "cycles/ciclos.hpp"
#include "cycles/dialogos/euleriano.hpp"
#include "cycles/grados.hpp"
#include "familias.hpp"
#include "graph/dialogos/escribir_lista.hpp"
#include "memoria.hpp"
#include "oracle/literal.hpp"
#include "paths/camino.hpp"
#include "paths/paseos.hpp"
#include "shell/terminal/terminal_guion.hpp"
#include "texto/utf8.hpp"

#ifdef SENDEROS_CON_BGL
#include "boost_bgl.hpp"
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
  std::unique_ptr<GrafoLista> lista;
  std::unique_ptr<GrafoCsr> csr;
#endif
};
Actual g_actual;

Actual& grafo(const std::string& familia, long long arcos) {
  if (g_actual.familia != familia || g_actual.arcos != arcos) {
    g_actual = Actual{};
    g_actual.familia = familia;
    g_actual.arcos = arcos;
    g_actual.grafo = construir(familia, arcos);
    g_actual.almacen = std::make_unique<AlmacenArcos>();
    cargar(g_actual.grafo, *g_actual.almacen);
#ifdef SENDEROS_CON_BGL
    g_actual.lista = std::make_unique<GrafoLista>(g_actual.grafo.nodos);
    for (const auto& a : g_actual.grafo.arcos) boost::add_edge(a.desde, a.hasta, *g_actual.lista);
    std::vector<std::pair<std::size_t, std::size_t>> e;
    for (const auto& a : g_actual.grafo.arcos) e.push_back({a.desde, a.hasta});
    g_actual.csr = std::make_unique<GrafoCsr>(boost::edges_are_unsorted_multi_pass, e.begin(), e.end(),
                                              static_cast<std::size_t>(g_actual.grafo.nodos));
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

// The heap a query took above what was in use before it, and what it left.
struct Medida {
  std::size_t antes = memoria_en_uso();
  Medida() { reiniciar_pico(); }
  // Outside the timed part.
  void informar(benchmark::State& st) const {
    st.PauseTiming();
    // Read before the counters themselves allocate.
    const double tomado = static_cast<double>(pico() - antes) / (1 << 20);
    const double queda = static_cast<double>(memoria_en_uso()) - static_cast<double>(antes);
    malloc_trim(0);
    st.counters["pico_MB"] = tomado;
    st.counters["resto_B"] = queda;
    st.counters["rss_MB"] = static_cast<double>(residente()) / (1 << 20);
    st.ResumeTiming();
  }
};

// ---------------------------------------------------------------- ours

// The graph input: names stored as typed, then the index built.
void carga(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  std::vector<nodo> nombres;
  for (int i = 0; i < a.grafo.nodos; ++i) nombres.push_back(nombre(i));
  double indice = 0;
  for (auto _ : st) {
    AlmacenArcos almacen;
    for (const auto& x : a.grafo.arcos) almacen.guardar_arco(nombres[x.desde], nombres[x.hasta]);
    auto t0 = std::chrono::steady_clock::now();
    almacen.indexar();
    indice += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(almacen.num_arcos());
  }
  st.counters["indice_us"] = indice / static_cast<double>(st.iterations());
}

// Option 2: every answer, yes or no.
void camino(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  int s = id(a, a.grafo.origen), t = id(a, a.grafo.destino);
  for (auto _ : st) {
    int n = 0;
    caminos_existentes(*a.almacen, s, t, [&] { ++n; });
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

// Option 3's first path shown, written as the option writes it; with
// `ciclo`, option 4's: from the start back to itself.
void mostrar(benchmark::State& st, std::string familia, long long m, bool ciclo) {
  Actual& a = grafo(familia, m);
  ConSesion c(a);
  Sesion& s = c.sesion;
  int i = s.arcos.id(nombre(a.grafo.origen)), f = ciclo ? i : s.arcos.id(nombre(a.grafo.destino));
  for (auto _ : st) {
    Medida medida;
    {
      bool hay = alguna([&](const auto& r) {
        senderos::camino(s.arcos, i, f, [&](std::span<const int> p) {
          escribir_lista(s.consola, s.arcos, p);
          r();
        });
      });
      benchmark::DoNotOptimize(hay);
    }
    medida.informar(st);
  }
}

// The first walk of option 6, written as the option writes it.
void longitud(benchmark::State& st, std::string familia, long long m, long long k) {
  Actual& a = grafo(familia, m);
  ConSesion c(a);
  Sesion& s = c.sesion;
  int i = s.arcos.id(nombre(a.grafo.origen)), f = s.arcos.id(nombre(a.grafo.destino));
  if (k == 0) k = familia == "cadena" ? m : 32767;
  for (auto _ : st) {
    Medida medida;
    {
      bool hay = alguna([&](const auto& r) {
        paseos(s.arcos, i, f, k, [&](std::span<const int> p) {
          escribir_lista(s.consola, s.arcos, p);
          r();
        });
      });
      benchmark::DoNotOptimize(hay);
    }
    medida.informar(st);
  }
}

// Option 7 from the node list to the closed walk, written on the console
// as the option writes them.
void euler(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  ConSesion c(a);
  Sesion& s = c.sesion;
  for (auto _ : st) {
    Medida medida;
    {
      s.consola.escribir(U"lista de nodos :");
      bool hay = false;
      ciclo_euleriano(s, [&] { hay = true; });
      benchmark::DoNotOptimize(hay);
    }
    medida.informar(st);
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
template <bool kCsr>
const auto& de_boost(const Actual& a) {
  if constexpr (kCsr)
    return *a.csr;
  else
    return *a.lista;
}

template <bool kCsr>
void carga_bgl(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  for (auto _ : st) {
    if constexpr (kCsr) {
      std::vector<std::pair<std::size_t, std::size_t>> e;
      for (const auto& x : a.grafo.arcos) e.push_back({x.desde, x.hasta});
      GrafoCsr g(boost::edges_are_unsorted_multi_pass, e.begin(), e.end(),
                 static_cast<std::size_t>(a.grafo.nodos));
      benchmark::DoNotOptimize(boost::num_edges(g));
    } else {
      GrafoLista g(a.grafo.nodos);
      for (const auto& x : a.grafo.arcos) boost::add_edge(x.desde, x.hasta, g);
      benchmark::DoNotOptimize(boost::num_edges(g));
    }
  }
}
template <bool kCsr>
void camino_b(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  for (auto _ : st)
    benchmark::DoNotOptimize(camino_bgl(de_boost<kCsr>(a), static_cast<std::size_t>(a.grafo.origen),
                                        static_cast<std::size_t>(a.grafo.destino)));
}
template <bool kCsr>
void ciclos_b(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  for (auto _ : st) benchmark::DoNotOptimize(ciclos_bgl(de_boost<kCsr>(a)));
}
template <bool kCsr>
void semiconexo_b(benchmark::State& st, std::string familia, long long m) {
  Actual& a = grafo(familia, m);
  for (auto _ : st) benchmark::DoNotOptimize(semiconexo_bgl(de_boost<kCsr>(a)));
}
template <bool kCsr>
void mostrar_b(benchmark::State& st, std::string familia, long long m, bool ciclo) {
  Actual& a = grafo(familia, m);
  const auto s = static_cast<std::size_t>(a.grafo.origen);
  const auto t = ciclo ? s : static_cast<std::size_t>(a.grafo.destino);
  std::vector<std::size_t> antes_del_fin;
  for (const auto& x : a.grafo.arcos)
    if (static_cast<std::size_t>(x.hasta) == t) antes_del_fin.push_back(static_cast<std::size_t>(x.desde));
  for (auto _ : st) {
    benchmark::DoNotOptimize(primer_camino_bgl(de_boost<kCsr>(a), s, t, antes_del_fin));
    // Like ours, each search starts on a heap given back to the system
    // (Medida), as a query after a load does: its tables are fresh pages.
    st.PauseTiming();
    malloc_trim(0);
    st.ResumeTiming();
  }
}
// The yardstick of the walks. Like every query measured here, each search
// starts on a heap given back to the system, as a query after a load does;
// `caliente` repeats it on the heap the search before it left, whose pages
// are already mapped.
void bfs_csr(benchmark::State& st, std::string familia, long long m, bool caliente) {
  Actual& a = grafo(familia, m);
  for (auto _ : st) {
    benchmark::DoNotOptimize(bfs_bgl(*a.csr, static_cast<std::size_t>(a.grafo.origen)));
    if (caliente) continue;
    st.PauseTiming();
    malloc_trim(0);
    st.ResumeTiming();
  }
}
#endif

}  // namespace
}  // namespace senderos::banco

#include "tabla.hpp"

// --escribir=FAMILIA: the family's graph of --arcos arcs as an edge list on
// standard output (the names the benchmark stores), and its two asked nodes
// on standard error, for runs of the real program.
int escribir(const std::string& familia, long long arcos) {
  using namespace senderos;
  const banco::Grafo g = banco::construir(familia, arcos);
  std::string linea;
  for (const auto& a : g.arcos) {
    linea = a_utf8(banco::nombre(a.desde)) + "\t" + a_utf8(banco::nombre(a.hasta)) + "\n";
    std::fputs(linea.c_str(), stdout);
  }
  std::fprintf(stderr, "%s %s\n", a_utf8(banco::nombre(g.origen)).c_str(),
               a_utf8(banco::nombre(g.destino)).c_str());
  return 0;
}

int main(int argc, char** argv) {
  using namespace senderos::banco;
  long long maximo = 1000000, solo = 0;
  bool solo_paseos = false;
  std::string a_escribir;
  for (int i = 1; i < argc; ++i) {
    std::string x = argv[i];
    if (x.rfind("--hasta=", 0) == 0) maximo = std::stoll(x.substr(8));
    if (x.rfind("--arcos=", 0) == 0) solo = std::stoll(x.substr(8));
    if (x.rfind("--escribir=", 0) == 0) a_escribir = x.substr(11);
    if (x == "--paseos") solo_paseos = true;
  }
  if (!a_escribir.empty()) return escribir(a_escribir, solo ? solo : maximo);
  // Each time with the least and the greatest of its runs beside the median.
  auto menor = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  auto mayor = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
  for (const std::string& f : kFamilias) {
    const bool de_paseos =
        std::find(kFamiliasPaseos.begin(), kFamiliasPaseos.end(), f) != kFamiliasPaseos.end();
    if (solo_paseos && !de_paseos) continue;
    for (long long m = solo ? solo : de_paseos ? 10000 : 100; m <= (solo ? solo : maximo); m *= 10) {
      auto reg = [&](const char* consulta, const char* impl, auto fn, auto... extra) {
        std::string nombre = f + "/" + std::to_string(m) + "/" + consulta + "/" + impl;
        benchmark::RegisterBenchmark(nombre.c_str(), fn, f, m, extra...)
            ->Unit(benchmark::kMicrosecond)
            ->ComputeStatistics("min", menor)
            ->ComputeStatistics("max", mayor);
      };
      reg("carga", "nuestro", carga);
      reg("camino", "nuestro", camino);
      reg("ciclos", "nuestro", ciclos);
      reg("semiconexo", "nuestro", semiconexo);
      if (de_paseos) {
        reg("longitud1000", "nuestro", longitud, 1000LL);
        reg("longitud32767", "nuestro", longitud, 32767LL);
      } else {
        reg("longitud", "nuestro", longitud, 0LL);
      }
      reg("euleriano", "nuestro", euler);
      reg("mostrar_camino", "nuestro", mostrar, false);
      reg("ciclo_nodo", "nuestro", mostrar, true);
#ifdef SENDEROS_CON_BGL
      reg("carga", "bgl", carga_bgl<false>);
      reg("carga", "csr", carga_bgl<true>);
      reg("camino", "bgl", camino_b<false>);
      reg("camino", "csr", camino_b<true>);
      reg("ciclos", "bgl", ciclos_b<false>);
      reg("ciclos", "csr", ciclos_b<true>);
      reg("semiconexo", "bgl", semiconexo_b<false>);
      reg("semiconexo", "csr", semiconexo_b<true>);
      reg("mostrar_camino", "bgl", mostrar_b<false>, false);
      reg("mostrar_camino", "csr", mostrar_b<true>, false);
      reg("ciclo_nodo", "bgl", mostrar_b<false>, true);
      reg("ciclo_nodo", "csr", mostrar_b<true>, true);
      reg("bfs", "csr", bfs_csr, false);
      reg("bfs", "caliente", bfs_csr, true);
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
  imprimir_tablas();
  benchmark::Shutdown();
}
