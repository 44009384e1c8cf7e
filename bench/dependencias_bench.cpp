// The searches behind alcanzables, antecesores, componentes and
// orden-topologico, in process, on the graphs bench/dependencias.py writes
// (each loaded once, untimed): what the whole runs of that script spend in
// the search itself, with no load, no writing and no process around it. The
// answers are taken and dropped.
//
//   dependencias_bench [--dir=/tmp/senderos-dependencias] [--arcos=10000000]
//                      [--benchmark_repetitions=5 ...]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "cycles/orden_topologico.hpp"
#include "graph/carga.hpp"
#include "graph/lista_componentes.hpp"
#include "paths/alcanzables.hpp"

namespace senderos {
namespace {

// One graph at a time, kept while its benchmarks run.
const AlmacenArcos& grafo(const std::string& ruta) {
  // The path is the cache key and a single store is held, so a call with another path ends the
  // life of the store behind the reference returned before.
  static std::string cargada;
  static std::unique_ptr<AlmacenArcos> a;
  if (cargada != ruta) {
    // Assigning the empty store frees the previous graph before the load starts, so two loaded
    // graphs are never in memory together.
    a = std::make_unique<AlmacenArcos>();
    std::string error;
    if (!cargar_fichero(ruta, std::nullopt, *a, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    cargada = ruta;
  }
  return *a;
}

// Registers five searches for each family whose file exists. Nothing is loaded here: a graph is
// read when the first of its benchmarks runs, and having a family's five in a row lets them share
// that load.
void registrar(const std::string& dir, const std::string& arcos) {
  for (const char* familia : {"aleatorio", "dag", "anillo"}) {
    const std::string ruta = dir + "/" + familia + "_" + arcos + ".txt";
    if (!std::filesystem::exists(ruta)) continue;
    const std::string base = std::string(familia) + "/" + arcos + "/";
    const std::string inicio = std::string_view(familia) == "anillo" ? "r0" : "n0";
    // Captured by value, since the registered lambdas run after this function has returned and its
    // strings are gone.
    auto uno = [ruta, inicio](benchmark::State& s, auto buscar) {
      // Fetched before the loop over the state, where timing starts, so the load and the name
      // lookup stay out of the figures.
      const AlmacenArcos& a = grafo(ruta);
      const int v = a.id_utf8(inicio);
      std::size_t respuestas = 0;
      for (auto _ : s) buscar(a, v, respuestas);
      // The count adds up over all iterations: 3 iterations of 1000 answers give 3000 / 3 = 1000
      // per search.
      s.counters["respuestas"] = static_cast<double>(respuestas) / static_cast<double>(s.iterations());
    };
    benchmark::RegisterBenchmark((base + "alcanzables").c_str(), [uno](benchmark::State& s) {
      uno(s, [](const AlmacenArcos& a, int v, std::size_t& k) { alcanzables(a, v, [&](int) { ++k; }); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((base + "antecesores").c_str(), [uno](benchmark::State& s) {
      uno(s, [](const AlmacenArcos& a, int v, std::size_t& k) { antecesores(a, v, [&](int) { ++k; }); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((base + "cada_componente").c_str(), [uno](benchmark::State& s) {
      uno(s, [](const AlmacenArcos& a, int, std::size_t& k) { cada_componente(a, [&](auto) { ++k; }); });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((base + "componente_de").c_str(), [uno](benchmark::State& s) {
      // Adds the component's size, so the counter shows nodes here, where cada_componente counts
      // components.
      uno(s, [](const AlmacenArcos& a, int v, std::size_t& k) {
        componente_de(a, v, [&](auto c) { k += c.size(); });
      });
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((base + "orden_topologico").c_str(), [uno](benchmark::State& s) {
      uno(s, [](const AlmacenArcos& a, int, std::size_t& k) {
        const OrdenTopologico o = orden_topologico(a);
        k += o.orden.size() + o.ciclo.size();
      });
    })->Unit(benchmark::kMillisecond);
  }
}

}  // namespace
}  // namespace senderos

int main(int argc, char** argv) {
  std::string dir = "/tmp/senderos-dependencias", arcos = "10000000";
  // Arguments not taken here are moved down in argv for the library to parse: with --dir=x
  // --benchmark_filter=dag, the filter lands in argv[1] and argc becomes 2. resto never exceeds i,
  // so no unread argument is overwritten.
  int resto = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a.starts_with("--dir="))
      dir = a.substr(6);
    else if (a.starts_with("--arcos="))
      arcos = a.substr(8);
    else
      argv[resto++] = argv[i];
  }
  argc = resto;
  // Needs the parsed folder and arc count, and must come before the run, which only sees
  // benchmarks already registered.
  senderos::registrar(dir, arcos);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
