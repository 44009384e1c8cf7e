// Saving a graph and opening the saved form, through the real program, on
// random edge lists of m arcs over m/10 names (n0, n1, ..., tab-separated):
//
//   guardar    `senderos --guardar=G T`: seconds and peak (VmHWM)
//   texto      `senderos --consulta=existe --desde=n1 --hasta=n2 T`, the text loaded
//              as before: seconds and peak
//   abrir      the same query on G, page cache warm: seconds and peak
//   vecino     existe on G from n1 to its first successor: what opening costs
//              when the search has nearly nothing to do
//   privada    in a child of this program, the same query on G through the
//              library: the anonymous memory (RssAnon) it added, and the
//              file pages (RssFile) it mapped
//   varios     four children at once answering hay-ciclos on G: each one's
//              shared file pages (smaps_rollup Shared_Clean) and private
//              ones, then the memory the machine used for all four
//
// Each figure is the median of --veces runs with the least and the most;
// texto and abrir alternate, run by run. The files are written once into
// --dir and kept.
//
//   guardar_bench [--arcos=1000000,10000000] [--veces=5] [--dir=/tmp/senderos-guardar]
//                 [--programa=build/senderos]
//   guardar_bench --escribir --arcos=M [--nodos=N]    the text alone, on standard output
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "consultas/consulta_ejecutar.hpp"
#include "graph/carga.hpp"

namespace {

using Reloj = std::chrono::steady_clock;

// The arcs of the random graph, as text, in blocks to `f`.
void escribir_texto(std::FILE* f, long long m, long long n) {
  std::mt19937_64 azar(static_cast<std::uint64_t>(m) * 31 + static_cast<std::uint64_t>(n));
  std::uniform_int_distribution<long long> nodo(0, n - 1);
  std::string buf;
  buf.reserve(1 << 22);
  for (long long i = 0; i < m; ++i) {
    buf += 'n';
    buf += std::to_string(nodo(azar));
    buf += "\tn";
    buf += std::to_string(nodo(azar));
    buf += '\n';
    if (buf.size() > (1 << 22) - 64) {
      if (std::fwrite(buf.data(), 1, buf.size(), f) != buf.size()) std::exit(1);
      buf.clear();
    }
  }
  if (std::fwrite(buf.data(), 1, buf.size(), f) != buf.size()) std::exit(1);
}

std::string generar(const std::string& dir, long long m) {
  const std::string ruta = dir + "/azar_" + std::to_string(m) + ".txt";
  if (std::filesystem::exists(ruta)) return ruta;
  std::FILE* f = std::fopen((ruta + ".tmp").c_str(), "wb");
  if (!f) std::exit(1);
  escribir_texto(f, m, std::max(1LL, m / 10));
  std::fclose(f);
  std::filesystem::rename(ruta + ".tmp", ruta);
  return ruta;
}

struct Medida {
  double segundos = -1;
  long long pico = 0;  // bytes
  int estado = -1;
};

// The program with these arguments, its output thrown away.
Medida correr(const std::vector<std::string>& argumentos) {
  std::fflush(stdout);  // not written again by the child
  const auto t = Reloj::now();
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int estado = 0;
  rusage uso{};
  wait4(pid, &estado, 0, &uso);
  Medida r;
  r.segundos = std::chrono::duration<double>(Reloj::now() - t).count();
  r.pico = uso.ru_maxrss * 1024LL;
  r.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
  return r;
}

// "Campo:   123 kB" of a /proc file, in bytes.
long long campo(const std::string& fichero, const char* nombre) {
  long long kb = 0;
  if (std::FILE* f = std::fopen(fichero.c_str(), "r")) {
    char linea[256];
    const std::size_t n = std::strlen(nombre);
    while (std::fgets(linea, sizeof linea, f))
      if (std::strncmp(linea, nombre, n) == 0 && linea[n] == ':') {
        kb = std::atoll(linea + n + 1);
        break;
      }
    std::fclose(f);
  }
  return kb * 1024;
}

// In this process: the saved graph opened and `consulta` answered into
// /dev/null; what that added, in bytes: anonymous, file pages, and the
// smaps_rollup fields asked for.
struct Memoria {
  long long anonima = 0, fichero = 0, compartida = 0, privada = 0;
};
Memoria responder_aqui(const std::string& guardado, const std::vector<std::string>& consulta,
                       int esperar_ms = 0) {
  using namespace senderos;
  const long long antes = campo("/proc/self/status", "RssAnon");
  AlmacenArcos arcos;
  std::string error;
  if (!cargar_fichero(guardado, std::nullopt, arcos, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  const Ordenes o = analizar_ordenes(consulta, true);
  FalloPlan fallo;
  const auto plan = planear(o, fallo);
  std::FILE* nada = std::fopen("/dev/null", "w");
  {
    Salida salida(nada);
    const auto escritor = escritor_para(*plan, arcos, nada);
    responder(arcos, *plan, *escritor, salida);
  }
  std::fclose(nada);
  if (esperar_ms) usleep(static_cast<useconds_t>(esperar_ms) * 1000);
  Memoria m;
  m.anonima = campo("/proc/self/status", "RssAnon") - antes;
  m.fichero = campo("/proc/self/status", "RssFile");
  m.compartida = campo("/proc/self/smaps_rollup", "Shared_Clean");
  m.privada = campo("/proc/self/smaps_rollup", "Private_Clean");
  return m;
}

template <class F>
Memoria en_hijo(F hacer) {
  int tubo[2];
  if (pipe(tubo) != 0) std::abort();
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    close(tubo[0]);
    const Memoria m = hacer();
    if (write(tubo[1], &m, sizeof m) != sizeof m) _exit(1);
    _exit(0);
  }
  close(tubo[1]);
  Memoria m;
  if (read(tubo[0], &m, sizeof m) != sizeof m) m = Memoria{};
  close(tubo[0]);
  waitpid(pid, nullptr, 0);
  return m;
}

struct Resumen {
  double mediana, menor, mayor;
};
Resumen resumir(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.front(), v.back()};
}
std::string segundos(const std::vector<double>& v) {
  const Resumen r = resumir(v);
  char b[96];
  std::snprintf(b, sizeof b, "%.3f (%.3f-%.3f)", r.mediana, r.menor, r.mayor);
  return b;
}
std::string megas(const std::vector<double>& v) {
  const Resumen r = resumir(v);
  char b[96];
  std::snprintf(b, sizeof b, "%.0f (%.0f-%.0f)", r.mediana / 1e6, r.menor / 1e6, r.mayor / 1e6);
  return b;
}

long long memoria_usada() {
  return campo("/proc/meminfo", "MemTotal") - campo("/proc/meminfo", "MemAvailable");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long long> tamanos = {1000000, 10000000};
  int veces = 5;
  long long nodos = 0;
  bool escribir = false;
  std::string dir = "/tmp/senderos-guardar", programa = "build/senderos";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.starts_with("--arcos=")) {
      tamanos.clear();
      for (std::size_t p = 8; p < a.size();) {
        const std::size_t q = std::min(a.find(',', p), a.size());
        tamanos.push_back(std::atoll(a.substr(p, q - p).c_str()));
        p = q + 1;
      }
    } else if (a.starts_with("--veces=")) {
      veces = std::max(1, std::atoi(a.c_str() + 8));
    } else if (a.starts_with("--nodos=")) {
      nodos = std::atoll(a.c_str() + 8);
    } else if (a.starts_with("--dir=")) {
      dir = a.substr(6);
    } else if (a.starts_with("--programa=")) {
      programa = a.substr(11);
    } else if (a == "--escribir") {
      escribir = true;
    } else {
      std::fprintf(stderr,
                   "uso: %s [--arcos=N,M,...] [--veces=N] [--dir=CARPETA] [--programa=RUTA]\n"
                   "     %s --escribir --arcos=M [--nodos=N]\n",
                   argv[0], argv[0]);
      return 2;
    }
  }
  if (escribir) {
    const long long m = tamanos.front();
    escribir_texto(stdout, m, nodos > 0 ? nodos : std::max(1LL, m / 10));
    return std::fclose(stdout) == 0 ? 0 : 1;
  }
  std::filesystem::create_directories(dir);
  std::printf(
      "| arcs | save s | save peak MB | saved MB | text query s | text peak MB | saved query s | saved peak "
      "MB "
      "| saved, an arc s | anon. MB | file MB |\n|---:|---|---|---:|---|---|---|---|---|---:|---:|\n");
  for (const long long m : tamanos) {
    const std::string texto = generar(dir, m), guardado = dir + "/azar_" + std::to_string(m) + ".sdr";
    std::vector<double> t_guardar, p_guardar, t_texto, p_texto, t_abrir, p_abrir, t_vecino;
    for (int v = 0; v < veces; ++v) {
      const Medida g = correr({programa, "--guardar=" + guardado, texto});
      if (g.estado != 0) return 1;
      t_guardar.push_back(g.segundos);
      p_guardar.push_back(static_cast<double>(g.pico));
    }
    const std::vector<std::string> existe = {"--consulta=existe", "--desde=n1", "--hasta=n2"};
    for (int v = 0; v < veces; ++v) {
      std::vector<std::string> a = {programa};
      a.insert(a.end(), existe.begin(), existe.end());
      a.push_back(texto);
      const Medida t = correr(a);
      a.back() = guardado;
      const Medida s = correr(a);
      if (t.estado > 1 || s.estado != t.estado) return 1;
      t_texto.push_back(t.segundos);
      p_texto.push_back(static_cast<double>(t.pico));
      t_abrir.push_back(s.segundos);
      p_abrir.push_back(static_cast<double>(s.pico));
    }
    std::string vecino = "n1";
    {
      senderos::AlmacenArcos a;
      std::string error;
      if (!senderos::cargar_fichero(guardado, std::nullopt, a, error)) return 1;
      const int n1 = a.id_utf8("n1");
      if (n1 >= 0 && !a.sucesores_de(n1).empty()) vecino = a.texto(a.sucesores_de(n1)[0]);
    }
    for (int v = 0; v < veces; ++v)
      t_vecino.push_back(
          correr({programa, "--consulta=existe", "--desde=n1", "--hasta=" + vecino, guardado}).segundos);
    const Memoria mem = en_hijo([&] { return responder_aqui(guardado, existe); });
    std::printf("| %lld | %s | %s | %.0f | %s | %s | %s | %s | %s | %.1f | %.1f |\n", m,
                segundos(t_guardar).c_str(), megas(p_guardar).c_str(),
                static_cast<double>(std::filesystem::file_size(guardado)) / 1e6, segundos(t_texto).c_str(),
                megas(p_texto).c_str(), segundos(t_abrir).c_str(), megas(p_abrir).c_str(),
                segundos(t_vecino).c_str(), static_cast<double>(mem.anonima) / 1e6,
                static_cast<double>(mem.fichero) / 1e6);
    std::fflush(stdout);
  }
  // Four processes on the largest saved graph at once.
  const long long m = tamanos.back();
  const std::string guardado = dir + "/azar_" + std::to_string(m) + ".sdr";
  const long long antes = memoria_usada();
  std::vector<int> tubos;
  std::vector<pid_t> hijos;
  for (int k = 0; k < 4; ++k) {
    int tubo[2];
    if (pipe(tubo) != 0) return 1;
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
      close(tubo[0]);
      const Memoria mem = responder_aqui(guardado, {"--consulta=hay-ciclos"}, 2000);
      if (write(tubo[1], &mem, sizeof mem) != sizeof mem) _exit(1);
      _exit(0);
    }
    close(tubo[1]);
    tubos.push_back(tubo[0]);
    hijos.push_back(pid);
  }
  usleep(1500000);
  const long long durante = memoria_usada();
  std::printf("\nFour processes answering hay-ciclos on the saved graph of %lld arcs at once:\n\n", m);
  std::printf(
      "| process | anon. MB | file MB | shared clean MB | private clean MB |\n|---:|---:|---:|---:|---:|\n");
  for (std::size_t k = 0; k < tubos.size(); ++k) {
    Memoria mem;
    if (read(tubos[k], &mem, sizeof mem) != sizeof mem) mem = Memoria{};
    waitpid(hijos[k], nullptr, 0);
    std::printf("| %zu | %.1f | %.1f | %.1f | %.1f |\n", k + 1, static_cast<double>(mem.anonima) / 1e6,
                static_cast<double>(mem.fichero) / 1e6, static_cast<double>(mem.compartida) / 1e6,
                static_cast<double>(mem.privada) / 1e6);
  }
  std::printf(
      "\nMemory in use on the machine (MemTotal - MemAvailable): %.0f MB before, %.0f MB while they ran; "
      "the saved file is %.0f MB.\n",
      static_cast<double>(antes) / 1e6, static_cast<double>(durante) / 1e6,
      static_cast<double>(std::filesystem::file_size(guardado)) / 1e6);
  return 0;
}
