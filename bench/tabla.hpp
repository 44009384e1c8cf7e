// Collects the medians (or the single runs) of the benchmarks, with the
// least and the greatest of the runs, and prints the tables of
// bench/README.md. Included once, by senderos_bench.cpp.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "familias.hpp"

namespace senderos::banco {
namespace {

// A time: the median of the runs, and their least and greatest.
struct Tiempo {
  // Negative means not measured: num() prints it as a dash and the ratios leave it out.
  double mediana = -1, min = -1, max = -1;
};
struct Fila {
  Tiempo nuestro, bgl, csr, literal, caliente;
  // These are read from our own runs' counters alone. pico, rss and indice stay at -1 when the
  // query reports no such counter.
  double pico = -1, resto = 0, rss = -1, indice = -1;
};
// One row per family, size and query, filled by Recolector and read by imprimir_tablas(). The key
// holds the family's position in kFamilias and the arcs as a number, so rows come out in that
// order and 1000 sorts before 10000.
std::map<std::tuple<int, long long, std::string>, Fila> g_tabla;

// Stands in for the default console reporter. Each run fills one slot of its row, so the tables
// are complete only once the benchmarks have all finished.
class Recolector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Keeps the usual console output beside the collecting.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string& agregado = r.aggregate_name;
      if (r.run_type == Run::RT_Aggregate && agregado != "median" && agregado != "min" && agregado != "max")
        continue;
      // With repetitions the aggregates speak for the runs; a lone run has no aggregates and is
      // taken as it is.
      if (r.run_type == Run::RT_Iteration && r.repetitions > 1) continue;
      // Names: familia/arcos/consulta/implementacion[_median]
      std::string n = r.benchmark_name();
      // An aggregate's name ends in an underscore and the statistic: cadena/1000/bfs/csr_median
      // loses 7 characters and becomes cadena/1000/bfs/csr, the name it was registered under.
      if (r.run_type == Run::RT_Aggregate) n = n.substr(0, n.size() - r.aggregate_name.size() - 1);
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
      // The time comes in the run's own unit; dividing by units per second and multiplying by 1e6
      // gives microseconds, so 2.5 ms becomes 2500.
      double us = r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
      // Leaves the field untouched when the run lacks the counter, so its default survives.
      auto contador = [&](const char* c, double& d) {
        auto it = r.counters.find(c);
        if (it != r.counters.end()) d = it->second.value;
      };
      const std::string& impl = partes[3];
      Tiempo* t = impl == "nuestro"    ? &fila.nuestro
                  : impl == "bgl"      ? &fila.bgl
                  : impl == "csr"      ? &fila.csr
                  : impl == "literal"  ? &fila.literal
                  : impl == "caliente" ? &fila.caliente
                                       : nullptr;
      if (!t) continue;
      if (r.run_type != Run::RT_Aggregate || agregado == "median") {
        t->mediana = us;
        // A single run is its own least and greatest, which num() takes as the sign to print one
        // figure.
        if (r.run_type != Run::RT_Aggregate) t->min = t->max = us;
        if (impl == "nuestro") {
          contador("pico_MB", fila.pico);
          contador("resto_B", fila.resto);
          contador("rss_MB", fila.rss);
          contador("indice_us", fila.indice);
        }
      } else if (agregado == "min") {
        t->min = us;
      } else {
        t->max = us;
      }
    }
  }
};

std::string num(double v) {
  // Rounds to the nearest whole number by truncating after adding a half: 12.6 gives 13.
  return v < 0 ? std::string("-") : std::to_string(static_cast<long long>(v + 0.5));
}
// "median (least-greatest)", or the one run alone.
std::string num(const Tiempo& t) {
  if (t.mediana < 0) return "-";
  if (t.min < 0 || t.max < 0 || (t.min == t.mediana && t.max == t.mediana)) return num(t.mediana);
  return num(t.mediana) + " (" + num(t.min) + "-" + num(t.max) + ")";
}

// The prefix test takes in longitud, longitud1000 and longitud32767. This decides which of the two
// tables a row goes to.
bool es_paseo(const std::string& c) {
  return c.rfind("longitud", 0) == 0 || c == "euleriano" || c == "mostrar_camino" || c == "ciclo_nodo";
}

// The faster of Boost's two representations, when both ran.
const Tiempo* mejor_bgl(const Fila& f) {
  // If only one ran it wins, a tie goes to CSR, and null means neither ran, so callers must check.
  if (f.bgl.mediana < 0) return f.csr.mediana < 0 ? nullptr : &f.csr;
  if (f.csr.mediana < 0) return &f.bgl;
  return f.csr.mediana <= f.bgl.mediana ? &f.csr : &f.bgl;
}

void imprimir_tablas() {
  std::printf(
      "\nYes/no queries and the graph input (us; median of the runs, least and greatest in brackets):\n\n");
  std::printf(
      "| familia | arcos | consulta | nuestro | BGL lista | BGL CSR | nuestro/mejor BGL | literal |\n");
  std::printf("|---|---:|---|---:|---:|---:|---:|---:|\n");
  for (const auto& [clave, f] : g_tabla) {
    const auto& [fam, arcos, consulta] = clave;
    // The bfs rows are a yardstick, shown as columns of the second table.
    if (es_paseo(consulta) || consulta == "bfs") continue;
    const Tiempo* mejor = mejor_bgl(f);
    char ratio[32] = "-";
    // Needs both times and a divisor above zero. Ours at 150 against 200 gives 0.75, so below 1 we
    // are faster.
    if (mejor && mejor->mediana > 0 && f.nuestro.mediana >= 0)
      std::snprintf(ratio, sizeof ratio, "%.2f", f.nuestro.mediana / mejor->mediana);
    std::string c = consulta;
    // The index time is a part of the load already counted in its total, so it goes beside the
    // query's name.
    if (consulta == "carga" && f.indice >= 0) c += " (indice " + num(f.indice) + ")";
    std::printf("| %s | %lld | %s | %s | %s | %s | %s | %s |\n",
                kFamilias[static_cast<std::size_t>(fam)].c_str(), arcos, c.c_str(), num(f.nuestro).c_str(),
                num(f.bgl).c_str(), num(f.csr).c_str(), ratio, num(f.literal).c_str());
  }
  std::printf(
      "\nWalks, first answer end to end, against one breadth-first search of the whole graph (BGL CSR), "
      "and options 3 and 4 against the same search by the faster BGL (median of the runs, least and "
      "greatest in brackets):\n\n");
  std::printf(
      "| familia | arcos | consulta | nuestro (us) | BFS CSR (us) | nuestro/BFS | BFS CSR sin trim (us) | "
      "mejor BGL (us) | nuestro/mejor BGL | pico (MB) | queda (B) | RSS tras trim (MB) |\n");
  std::printf("|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const auto& [clave, f] : g_tabla) {
    const auto& [fam, arcos, consulta] = clave;
    if (!es_paseo(consulta)) continue;
    // Looked up with find, since operator[] would insert an empty row into the map being walked.
    auto b = g_tabla.find({fam, arcos, "bfs"});
    // Without a bfs row the default -1 turns the time and its ratio into dashes.
    const Tiempo bfs = b == g_tabla.end() ? Tiempo{} : b->second.csr;
    const Tiempo caliente = b == g_tabla.end() ? Tiempo{} : b->second.caliente;
    char ratio[32] = "-", ratio_bgl[32] = "-", pico[32] = "-", rss[32] = "-";
    if (bfs.mediana > 0 && f.nuestro.mediana >= 0)
      std::snprintf(ratio, sizeof ratio, "%.1f", f.nuestro.mediana / bfs.mediana);
    const Tiempo* mejor = mejor_bgl(f);
    if (mejor && mejor->mediana > 0 && f.nuestro.mediana >= 0)
      std::snprintf(ratio_bgl, sizeof ratio_bgl, "%.2f", f.nuestro.mediana / mejor->mediana);
    if (f.pico >= 0) std::snprintf(pico, sizeof pico, "%.1f", f.pico);
    if (f.rss >= 0) std::snprintf(rss, sizeof rss, "%.0f", f.rss);
    // The strings num() returns live until the end of this whole call, so their c_str() pointers
    // hold while printf reads them.
    std::printf("| %s | %lld | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n",
                kFamilias[static_cast<std::size_t>(fam)].c_str(), arcos, consulta.c_str(),
                num(f.nuestro).c_str(), num(bfs).c_str(), ratio, num(caliente).c_str(),
                mejor ? num(*mejor).c_str() : "-", ratio_bgl, pico, num(f.resto).c_str(), rss);
  }
}

}  // namespace
}  // namespace senderos::banco
