// Arbitrary bytes into the loaders. The first byte picks the format (bit 0:
// DOT) and the character set (bit 1: the locale's, C here, instead of
// UTF-8); the rest is the file. Checks what a load promises: on success
// every name is as a typed one could be and the store is indexed; on
// failure one line naming the file and the store as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "graph/carga.hpp"
#include "shell/texto/ancho.hpp"
#include "shell/texto/normalizar.hpp"
#include "shell/texto/utf8.hpp"

namespace {

bool nombre_valido(std::string_view n) {
  std::string nfc;
  if (n.empty() || !senderos::a_nfc(n, nfc) || nfc != n) return false;
  const std::u32string c = senderos::de_utf8(n);
  if (c.size() > 127) return false;
  for (char32_t x : c)
    if (!senderos::ocupa_una_celda(x)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  using namespace senderos;
  if (n == 0) return 0;
  const Formato formato = datos[0] & 1 ? Formato::dot : Formato::aristas;
  OpcionesCarga opciones;
  opciones.utf8 = !(datos[0] & 2);
  const std::string_view texto(reinterpret_cast<const char*>(datos + 1), n - 1);
  (void)detectar_formato("f", texto);

  AlmacenArcos arcos;
  arcos.guardar_arco_utf8("antes", "despues");
  arcos.indexar();
  std::string error;
  if (cargar(texto, formato, "f", arcos, error, opciones)) {
    std::size_t salidas = 0;
    for (int i = 0; i < arcos.num_nodos(); ++i) {
      if (!nombre_valido(arcos.texto(i))) __builtin_trap();
      salidas += arcos.sucesores_de(i).size();
    }
    if (salidas != arcos.num_arcos()) __builtin_trap();
  } else {
    if (!error.starts_with("f:") || error.find('\n') != std::string::npos) __builtin_trap();
    if (arcos.num_arcos() != 1 || arcos.texto(0) != "antes" || arcos.texto(1) != "despues") __builtin_trap();
  }
  return 0;
}
