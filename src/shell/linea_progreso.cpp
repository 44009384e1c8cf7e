/*
 * Words the progress of long work and keeps it on one terminal line. The caller asks toca whether
 * a drawing is due and passes the text to mostrar; borrar and reiniciar clear it using the width
 * remembered in largo_. On anything but a terminal nothing is drawn.
 */
#include "shell/linea_progreso.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace senderos {

std::string cuanto_va(const Avance& avance, double ms) {
  const double f = avance.fraccion();
  // A negative fraction means the size is unknown. Rounding down turns 0.999 into "99%", and 12999
  // ms into "12 s".
  if (f >= 0) return std::to_string(static_cast<int>(std::floor(f * 100))) + "%";
  return std::to_string(static_cast<long long>(std::max(0.0, ms) / 1000)) + " s";
}

LineaProgreso::LineaProgreso(std::string prefijo, double demora_ms, double intervalo_ms, int fd,
                             std::function<double()> reloj)
    : prefijo_(std::move(prefijo)),
      demora_(demora_ms),
      intervalo_(intervalo_ms),
      fd_(fd),
      activo_(isatty(fd) != 0),
      reloj_(std::move(reloj)) {
  inicio_ = ahora();
}

double LineaProgreso::ahora() {
  if (reloj_) return reloj_();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool LineaProgreso::toca() {
  if (!activo_) return false;
  const double t = ahora();
  // ultimo_ starts hugely negative, so the first drawing waits only for the delay.
  if (t - inicio_ < demora_ || t - ultimo_ < intervalo_) return false;
  ultimo_ = t;
  return true;
}

void LineaProgreso::mostrar(std::string_view cuanto) {
  if (!activo_) return;
  std::string linea = "\r" + prefijo_;
  linea += cuanto;
  // A shorter line than the one before leaves nothing of it behind.
  const std::size_t largo = linea.size() - 1;
  // With 20 bytes shown and 18 new ones, two blanks follow and largo_ stays 20, enough for borrar.
  if (largo_ > largo) linea.append(largo_ - largo, ' ');
  largo_ = std::max(largo_, largo);
  escribir(linea);
}

void LineaProgreso::borrar() {
  if (largo_ == 0) return;
  escribir("\r" + std::string(largo_, ' ') + "\r");
  largo_ = 0;
}

void LineaProgreso::reiniciar() {
  borrar();
  inicio_ = ahora();
  ultimo_ = -1e300;
}

void LineaProgreso::escribir(std::string_view t) const {
  while (!t.empty()) {
    const ssize_t n = write(fd_, t.data(), t.size());
    if (n <= 0) return;  // a progress line is not worth a wait or a failure
    t.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace senderos
