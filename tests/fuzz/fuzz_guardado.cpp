// Arbitrary bytes as a saved graph. The first byte picks:
//   bit 0   the sums are made again after the bytes are taken (every block's,
//           every section's and the header's, where the header's sizes
//           allow), so that what lies past the sums is reached: a file
//           written whole by someone who means harm;
//   bits 1+ which node names the queries ask about.
// The rest is the file. Checks what a saved graph promises: it is refused
// at open with one line naming it, or every query on it ends, answered or
// with the damage met (GrafoDanado, one line naming it); and when the whole
// check passes, no query meets any damage. A file whose sums were made
// again and that the whole check refuses may hold indexes that are another
// graph's than its arcs, or none's: it is read through the store (every
// list, name and lookup), and every search runs on it too, each within a
// budget of its check's calls (SENDEROS_FUZZ_PRESUPUESTO, 0 for none), so
// that a search that is merely slow on such a graph ends, and one that
// goes round without its check is libFuzzer's -timeout.
#include <sys/mman.h>
#include <unistd.h>
#include <xxhash.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "consultas/consulta.hpp"
#include "consultas/consulta_ejecutar.hpp"
#include "consultas/consulta_peticion.hpp"
#include "graph/formato_guardado.hpp"
#include "graph/grafo_mapeado.hpp"

namespace {

using namespace senderos;
using namespace senderos::guardado;

void rehacer_sumas(std::string& f) {
  if (f.size() < kCabecera) return;
  Cabecera c;
  std::memcpy(&c, f.data(), sizeof c);
  if (c.num_secciones != kSecciones) return;
  std::vector<std::uint64_t> sumas;
  for (unsigned s = 0; s < kSumas; ++s) {
    const auto& x = c.seccion[s];
    if (x.desde > f.size() || x.bytes > f.size() - x.desde) return;
    for (std::uint64_t b = 0; b < x.bytes; b += kBloque)
      sumas.push_back(XXH3_64bits(f.data() + x.desde + b, std::min<std::uint64_t>(kBloque, x.bytes - b)));
    c.seccion[s].suma = XXH3_64bits(f.data() + x.desde, x.bytes);
  }
  auto& y = c.seccion[kSumas];
  if (y.desde > f.size() || y.bytes > f.size() - y.desde) return;
  if (!sumas.empty())
    std::memcpy(f.data() + y.desde, sumas.data(), std::min<std::size_t>(y.bytes, sumas.size() * 8));
  y.suma = XXH3_64bits(f.data() + y.desde, y.bytes);
  c.suma = 0;
  std::memcpy(f.data(), &c, sizeof c);
  c.suma = XXH3_64bits(f.data(), kCabecera);
  std::memcpy(f.data(), &c, sizeof c);
}

void una_linea(const GrafoDanado& e) {
  if (!e.mensaje.starts_with("g: ") || e.mensaje.find('\n') != std::string::npos) __builtin_trap();
}

// The plan of each query of the table, a few answers each, asked about a
// few of the graph's names; whether reading a name met damage.
bool planes(const AlmacenArcos& arcos, unsigned eleccion, std::vector<Plan>& r) {
  std::vector<std::string> nodos = {"zz"};
  const int n = arcos.num_nodos();
  bool danado = false;
  try {
    for (int k = 0; k < 3 && n > 0; ++k)
      nodos.emplace_back(arcos.texto(static_cast<int>((eleccion >> k) % n)));
  } catch (const GrafoDanado& e) {
    una_linea(e);
    danado = true;
  }
  for (const Consulta& c : consultas()) {
    std::vector<std::string> a{"--consulta=" + std::string(c.nombre), "--respuestas=3"};
    for (std::size_t i = 0; i < c.argumentos.size(); ++i) {
      const Argumento* arg = buscar_argumento(c.argumentos[i]);
      a.push_back("--" + std::string(arg->nombre) + "=" +
                  (arg->clase == Argumento::nodo ? nodos[(i + eleccion) % nodos.size()] : std::string("3")));
    }
    const Ordenes o = analizar_ordenes(a, true);
    FalloPlan fallo;
    auto plan = planear(o, fallo);
    if (!plan) __builtin_trap();
    r.push_back(std::move(*plan));
  }
  return danado;
}

// Every query on `arcos` as the program answers it, writers and all;
// whether one met damage.
bool preguntar_todo(const AlmacenArcos& arcos, unsigned eleccion) {
  std::vector<Plan> todos;
  bool danado = planes(arcos, eleccion, todos);
  std::FILE* nada = std::fopen("/dev/null", "w");
  for (const Plan& plan : todos) {
    try {
      Salida salida(nada);
      const auto escritor = escritor_para(plan, arcos, nada);
      responder(arcos, plan, *escritor, salida);
    } catch (const GrafoDanado& e) {
      una_linea(e);
      danado = true;
    }
  }
  std::fclose(nada);
  return danado;
}

// Every query's search on `arcos`, each within the budget of its check's
// calls (one every Ronda::kCada steps or fewer). On any graph of n nodes
// and m arcs, with these arguments, a search takes fewer than 64 (n + m +
// 2)^3 steps (the most is option 7's walk: for each of n candidates, a
// reach computation of up to m lengths of n + m steps each): a search past
// that on a graph small enough to be under the budget is going round, a
// fault; on a larger one the budget only stops a slow one.
void buscar_todo(const AlmacenArcos& arcos, unsigned eleccion) {
  static const long presupuesto = [] {
    const char* e = std::getenv("SENDEROS_FUZZ_PRESUPUESTO");
    return e ? std::atol(e) : 2048L;
  }();
  const double tamano = static_cast<double>(arcos.num_nodos()) + static_cast<double>(arcos.num_arcos()) + 2;
  const double cota = 8 + 64 * tamano * tamano * tamano / Ronda::kCada;
  const bool pequeno = presupuesto > 0 && cota < static_cast<double>(presupuesto);
  const long limite = pequeno ? static_cast<long>(cota) : presupuesto;
  struct Agotado {};
  struct Basta {};
  std::vector<Plan> todos;
  planes(arcos, eleccion, todos);
  for (const Plan& plan : todos)
    for (const Peticion& p : plan.peticiones) {
      long llamadas = 0;
      const Vigia vigia = [&] {
        if (limite > 0 && ++llamadas > limite) {
          if (pequeno) __builtin_trap();
          throw Agotado{};
        }
      };
      int respuestas = 0;
      try {
        const Valores valores = resolver(arcos, p);
        p.consulta->buscar(
            arcos, valores,
            [&](std::span<const int> nodos) {
              for (int v : nodos)
                if (v < 0 || v >= arcos.num_nodos()) __builtin_trap();
              if (++respuestas == 3) throw Basta{};
            },
            vigia);
      } catch (const GrafoDanado& e) {
        una_linea(e);
      } catch (const Agotado&) {
      } catch (const Basta&) {
      }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  if (n < 1) return 0;
  std::string f(reinterpret_cast<const char*>(datos) + 1, n - 1);
  if (datos[0] & 1) rehacer_sumas(f);
  const int fd = memfd_create("g", MFD_CLOEXEC);
  if (fd < 0 || write(fd, f.data(), f.size()) != static_cast<ssize_t>(f.size())) std::abort();
  std::string error;
  auto mapa = GrafoMapeado::abrir(fd, "g", error);
  if (!mapa) {
    if (!error.starts_with("g: ") || error.find('\n') != std::string::npos) __builtin_trap();
    return 0;
  }
  const bool entero = mapa->comprobar_todo(error);
  if (!entero && (!error.starts_with("g: ") || error.find('\n') != std::string::npos)) __builtin_trap();
  AlmacenArcos arcos;
  arcos.usar_mapa(mapa);
  if ((datos[0] & 1) && !entero) {
    try {
      std::size_t total = 0;
      for (int v = 0; v < arcos.num_nodos(); ++v) {
        total += arcos.sucesores_de(v).size() + arcos.predecesores_de(v).size();
        if (arcos.id_utf8(arcos.texto(v)) < 0) total += 1;
      }
      total += arcos.arcos().size();
      if (total > 4 * arcos.num_arcos() + static_cast<std::size_t>(arcos.num_nodos())) __builtin_trap();
    } catch (const GrafoDanado& e) {
      una_linea(e);
    }
    buscar_todo(arcos, datos[0] >> 1);
    return 0;
  }
  const bool danado = preguntar_todo(arcos, datos[0] >> 1);
  if (entero && danado) __builtin_trap();
  return 0;
}
