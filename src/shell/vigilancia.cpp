#include "shell/vigilancia.hpp"

#include <cmath>

#include "shell/linea_progreso.hpp"

namespace senderos {

void Vigilancia::empezar(std::u32string_view que) {
  activa_ = true;
  visible_ = false;
  que_ = que;
  inicio_ = consola_.ahora_ms();
  lecturas_ = consola_.lecturas();
}

void Vigilancia::comprobar(const Avance& avance) {
  if (!activa_) return;
  const double ahora = consola_.ahora_ms();
  if (consola_.lecturas() != lecturas_) {
    // A key was read (an answer and its pause): the search goes on from now.
    lecturas_ = consola_.lecturas();
    inicio_ = ahora;
    visible_ = false;
  }
  if (ahora - inicio_ < kDemoraMs) return;
  if (!visible_) {
    // What was typed before the row shows is type-ahead, Esc included.
    consola_.marcar_teclas();
    visible_ = true;
    mirado_ = ahora;
    dibujar(avance, ahora);
    return;
  }
  if (ahora - mirado_ >= kMirarMs) {
    mirado_ = ahora;
    if (consola_.tomar_escape()) throw BusquedaAbandonada{};
  }
  if (ahora - dibujado_ >= kIntervaloMs) dibujar(avance, ahora);
}

void Vigilancia::dibujar(const Avance& avance, double ahora) {
  dibujado_ = ahora;
  consola_.mostrar_estado(texto(que_, avance, ahora - inicio_));
}

std::u32string Vigilancia::texto(std::u32string_view que, const Avance& avance, double ms) {
  std::u32string r(que);
  r += U": ";
  for (char c : cuanto_va(avance, ms)) r += static_cast<char32_t>(c);
  r += U"   ( ESC para abandonar )";
  return r;
}

}  // namespace senderos
