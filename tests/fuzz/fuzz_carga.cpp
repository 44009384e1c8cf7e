// Arbitrary bytes into the loaders. The first byte picks:
//   bit 0      the format (DOT when set);
//   bit 1      the character set: the locale's (C here) instead of UTF-8;
//   bits 2-4   b: when not 0, a text of up to 32 KB is also read in
//              blocks of 2^(b-1) bytes (1 to 64), from a source that gives
//              3 bytes at a time, and must load exactly as it does in one
//              block, on one thread and on three;
//   bits 5-7   r: when not 0, the middle of the rest (between its first two
//              0xFF bytes, or all of it) is repeated 4^(r+1) times (16 to
//              65536; 1 MB at most): large inputs from small ones, such as
//              a node of tens of thousands of arcs or a line past any name.
// The rest is the file. Checks what a load promises: on success every name
// is as a typed one could be and the store is indexed; on failure one line
// naming the file and the store as it was. Each load runs on a thread with a
// small stack (256 KiB), so that anything that grows the stack with the
// input (a recursion per arc of a node) shows on inputs that stay fast.
#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graph/carga.hpp"
#include "graph/lectura.hpp"
#include "repeticion.hpp"
#include "texto/ancho.hpp"
#include "texto/normalizar.hpp"
#include "texto/utf8.hpp"

namespace {

using namespace senderos;

bool nombre_valido(std::string_view n) {
  std::string nfc;
  if (n.empty() || !a_nfc(n, nfc) || nfc != n) return false;
  const std::u32string c = de_utf8(n);
  if (c.size() > 127) return false;
  for (char32_t x : c)
    if (!ocupa_una_celda(x)) return false;
  return true;
}

struct Carga {
  std::string_view texto;
  Formato formato = Formato::aristas;
  OpcionesCarga opciones;
  std::size_t trozo = 1;
  bool bien = false;
  std::string error;
  std::vector<std::pair<std::string, std::string>> arcos;
};

void cargar_y_comprobar(Carga& c) {
  AlmacenArcos arcos;
  arcos.guardar_arco_utf8("antes", "despues");
  arcos.indexar();
  FuenteTexto fuente(c.texto, c.trozo);
  c.bien = cargar(fuente, c.formato, "f", arcos, c.error, c.opciones);
  if (c.bien) {
    std::size_t salidas = 0;
    for (int i = 0; i < arcos.num_nodos(); ++i) {
      if (!nombre_valido(arcos.texto(i))) __builtin_trap();
      salidas += arcos.sucesores_de(i).size();
    }
    if (salidas != arcos.num_arcos()) __builtin_trap();
    for (const auto& a : arcos.arcos()) c.arcos.emplace_back(arcos.texto(a.desde), arcos.texto(a.hasta));
  } else {
    if (!c.error.starts_with("f:") || c.error.find('\n') != std::string::npos) __builtin_trap();
    if (arcos.num_arcos() != 1 || arcos.texto(0) != "antes" || arcos.texto(1) != "despues") __builtin_trap();
  }
}

void* en_hilo(void* c) {
  cargar_y_comprobar(*static_cast<Carga*>(c));
  return nullptr;
}

void en_pila_pequena(Carga& c) {
  pthread_attr_t atributos;
  pthread_attr_init(&atributos);
  pthread_attr_setstacksize(&atributos, 256 << 10);
  pthread_t hilo;
  if (pthread_create(&hilo, &atributos, en_hilo, &c) != 0) __builtin_trap();
  pthread_join(hilo, nullptr);
  pthread_attr_destroy(&atributos);
}

}  // namespace

constexpr std::size_t kMaxTroceado = 32 << 10;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  if (n == 0) return 0;
  const unsigned bloques = (datos[0] >> 2) & 7, repeticiones = datos[0] >> 5;
  const std::string texto =
      prueba::repetir_medio(std::string(reinterpret_cast<const char*>(datos + 1), n - 1), repeticiones);
  (void)detectar_formato("f", texto);

  Carga entera;
  entera.texto = texto;
  entera.formato = datos[0] & 1 ? Formato::dot : Formato::aristas;
  entera.opciones.utf8 = !(datos[0] & 2);
  entera.opciones.hilos = 1;
  entera.trozo = texto.size() + 1;
  en_pila_pequena(entera);
  // In blocks of a few bytes a window's fixed work is paid for every few
  // bytes: a repeated text of half a megabyte took the harness 20 s
  // where the program takes milliseconds, so only shorter texts are read
  // so (a line longer than a window still fits many times).
  if (bloques > 0 && texto.size() <= kMaxTroceado) {
    Carga troceada = entera;
    troceada.bien = false;
    troceada.error.clear();
    troceada.arcos.clear();
    troceada.opciones.bloque = std::size_t{1} << (bloques - 1);
    troceada.trozo = 3;
    en_pila_pequena(troceada);
    if (troceada.bien != entera.bien || troceada.error != entera.error || troceada.arcos != entera.arcos)
      __builtin_trap();
    // And on three threads, in windows of two such blocks.
    Carga paralela = troceada;
    paralela.bien = false;
    paralela.error.clear();
    paralela.arcos.clear();
    paralela.opciones.hilos = 3;
    en_pila_pequena(paralela);
    if (paralela.bien != entera.bien || paralela.error != entera.error || paralela.arcos != entera.arcos)
      __builtin_trap();
  }
  return 0;
}
