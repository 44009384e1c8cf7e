// R(j) kept as one set that moves by what changes from one j to the next.
// See alcance_conjuntos.cpp for the argument.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graph/vigia.hpp"
#include "paths/filtro.hpp"
#include "paths/vista.hpp"

namespace senderos {

class AlcanceConjuntos {
 public:
  // R(0) .. R(hasta) will be asked for; `presupuesto` bounds, in bytes, what
  // is kept beyond the few arrays of one entry per node.
  AlcanceConjuntos(const Vista& arcos, int destino, long long hasta, Filtro filtro, std::size_t presupuesto,
                   Ronda& vigia);
  bool contiene(long long j, int v);

  // From ancla() on the sets repeat with periodo(); 0 when no repeat was met
  // up to hasta.
  long long ancla() const { return ancla_; }
  long long periodo() const { return periodo_; }
  // Blocks of changes computed again since construction.
  std::size_t recalculos() const { return recalculos_; }
  bool todos_guardados() const { return !fijos_.empty(); }

 private:
  // A point the forward computation can restart from: R(j) and the change
  // into it, D(j) = R(j) xor R(j-1).
  struct Hito {
    long long j;
    std::size_t acumulado;  // volume of the changes before j
    std::vector<std::uint64_t> conjunto;
    std::vector<int> cambio;
  };
  // Restart points over [desde, hasta); each level below the first splits one
  // segment of the level above it.
  struct Nivel {
    long long desde, hasta;
    std::size_t acumulado_hasta;
    std::vector<Hito> hitos;
  };

  void primera_pasada();
  void paso();
  void reiniciar(const Hito& h);
  Hito hito(std::size_t acumulado) const;
  std::span<const int> cambio(long long j);
  void cargar(const Hito& h, long long hasta);
  void subdividir(std::size_t nivel, std::size_t k, long long hasta, std::size_t acumulado_hasta);
  long long canonico(long long j) const;
  void mover(long long c);
  void alternar(long long j);
  void guardar_todos();

  const Vista& arcos_;
  Filtro dentro_;
  Ronda& vigia_;
  int destino_;
  long long hasta_;
  int n_;
  std::size_t bloque_, max_hitos_, presupuesto_;

  // The forward computation: en_ = R(j_), cuenta_[u] = arcs from u into
  // R(j_ - 1), cambio_ = D(j_).
  long long j_ = 0;
  std::vector<std::uint8_t> en_, marca_;
  std::vector<int> cuenta_, cambio_, candidatos_, nuevo_;

  long long fin_ = 0, ancla_ = 0, periodo_ = 0;
  std::vector<Nivel> niveles_;
  // The changes D(j) for j in [log_desde_, log_hasta_), all in memory.
  long long log_desde_ = 0, log_hasta_ = 0;
  std::vector<int> log_;
  std::vector<std::size_t> log_inicio_;
  std::size_t recalculos_ = 0;

  // The set asked for last, R at canonical index c_.
  std::vector<std::uint8_t> cursor_;
  long long c_ = 0;
  // When a repeat comes early, every distinct set as a bitmap.
  std::size_t palabras_ = 0;
  std::vector<std::uint64_t> fijos_;
};

}  // namespace senderos
