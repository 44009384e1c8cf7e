// Tab in a name line against ten million node names: each case is one Tab
// pressed as the editor presses it, through the store's names, the way the
// dispatcher sets the line up. The goal is an answer within 100 ms.
//
//   build/bench/completar_bench --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "shell/sesion.hpp"

namespace senderos {
namespace {

constexpr int kNombres = 10'000'000;

// n0 -> n1, n2 -> n3, ...: ten million names, as a loaded file leaves them.
const AlmacenArcos& almacen() {
  static const AlmacenArcos a = [] {
    AlmacenArcos r;
    std::vector<std::string> nombres;
    std::vector<std::string_view> vistas;
    for (int i = 0; i < kNombres; i += 1 << 16) {
      nombres.clear();
      vistas.clear();
      for (int j = i; j < std::min(kNombres, i + (1 << 16)); ++j) nombres.push_back("n" + std::to_string(j));
      for (const auto& n : nombres) vistas.emplace_back(n);
      r.guardar_arcos_utf8(vistas);
    }
    r.indexar();
    return r;
  }();
  return a;
}

// `tabs` Tabs after typing `texto`; the last one is timed.
void tab(benchmark::State& st, std::u32string texto, int tabs) {
  NombresDelAlmacen nombres(almacen());
  for (auto _ : st) {
    st.PauseTiming();
    EditorLinea e([](char32_t) { return true; }, Ayudas{nullptr, &nombres});
    e.texto(texto);
    for (int i = 1; i < tabs; ++i) e.tecla(Evento::car(9));
    st.ResumeTiming();
    e.tecla(Evento::car(9));
    benchmark::DoNotOptimize(e.texto());
  }
}

// Every name matches and they share "n": every name is looked at.
BENCHMARK_CAPTURE(tab, todos_comparten_n, U"", 1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Eleven names from n123456 on: the first near the start, the rest far in.
BENCHMARK_CAPTURE(tab, once_nombres, U"n123456", 1)->Unit(benchmark::kMillisecond)->UseRealTime();
// The second Tab: the first of those names into the line.
BENCHMARK_CAPTURE(tab, segundo_tab, U"n123456", 2)->Unit(benchmark::kMillisecond)->UseRealTime();
// The last name of all, alone.
BENCHMARK_CAPTURE(tab, el_ultimo, U"n9999999", 1)->Unit(benchmark::kMillisecond)->UseRealTime();
// No name: the bell, after looking at every name.
BENCHMARK_CAPTURE(tab, ninguno, U"zz", 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace senderos

BENCHMARK_MAIN();
