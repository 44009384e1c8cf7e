// DOT files into the loader under a limit on memory, as prlimit would put
// one: a load ends with its arcs, with one line naming the file, or with
// std::bad_alloc (the memory message), never by a signal, and within its
// bounds of memory and time (libFuzzer's -timeout watches the time). The
// first byte picks:
//   bits 0-1   how much address space the load may add to the process:
//              none, 48, 96 or 256 MB (under AddressSanitizer always none:
//              its shadow takes terabytes of it);
//   bits 5-7   r: the middle of the rest repeated as repeticion.hpp says.
// The rest is the file. A parser whose process ended by a signal that was
// not taken for memory running out is a fault, and so is a load that
// changed the store when it failed.
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <new>
#include <string>

#include "graph/carga.hpp"
#include "repeticion.hpp"
#include "sanitizador.hpp"

namespace {

using namespace senderos;

// The process's address space now, in bytes.
std::uint64_t espacio_ocupado() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t paginas = 0;
  statm >> paginas;
  return paginas * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

// A limit on the address space for as long as it lives.
class Limite {
 public:
  explicit Limite(std::uint64_t mas) {
    getrlimit(RLIMIT_AS, &antes_);
    if (mas == 0) return;
    rlimit r = antes_;
    r.rlim_cur = espacio_ocupado() + mas;
    puesto_ = setrlimit(RLIMIT_AS, &r) == 0;
  }
  ~Limite() {
    if (puesto_) setrlimit(RLIMIT_AS, &antes_);
  }
  Limite(const Limite&) = delete;
  Limite& operator=(const Limite&) = delete;

 private:
  rlimit antes_{};
  bool puesto_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  if (n == 0) return 0;
  constexpr std::uint64_t kMegas[] = {0, 48, 96, 256};
  const std::uint64_t megas = prueba::kConAsan ? 0 : kMegas[datos[0] & 3];
  const std::string texto =
      prueba::repetir_medio(std::string(reinterpret_cast<const char*>(datos + 1), n - 1), datos[0] >> 5);
  AlmacenArcos arcos;
  arcos.guardar_arco_utf8("antes", "despues");
  arcos.indexar();
  std::string error;
  bool bien = false;
  try {
    Limite limite(megas << 20);
    bien = cargar(texto, Formato::dot, "f", arcos, error);
  } catch (const std::bad_alloc&) {
    // Memory ran out: the store as it was.
    if (arcos.num_arcos() != 1) __builtin_trap();
    return 0;
  }
  if (bien) return 0;
  if (!error.starts_with("f:") || error.find('\n') != std::string::npos) __builtin_trap();
  if (error.find("el analizador de DOT terminó") != std::string::npos) __builtin_trap();
  if (arcos.num_arcos() != 1 || arcos.texto(0) != "antes") __builtin_trap();
  return 0;
}
