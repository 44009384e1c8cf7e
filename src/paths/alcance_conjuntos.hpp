// R(j) kept as one set that moves by what changes from one j to the next
// of its class. See alcance_conjuntos.cpp for the argument.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "graph/vigia.hpp"
#include "paths/filtro.hpp"
#include "paths/vista.hpp"

namespace senderos {

class AlcanceConjuntos {
 public:
  // R(0) .. R(hasta) will be asked for; `presupuesto` bounds, in bytes, what
  // is kept beyond the few arrays of one entry per node. The view's period
  // must not be 0.
  AlcanceConjuntos(const Vista& arcos, int destino, long long hasta, std::size_t presupuesto, Ronda& vigia);
  bool contiene(long long j, int v) {
    if (j < 0 || j > hasta_ || !dentro_(v)) return false;
    if (q_ > 1 && arcos_.clase(v) != resto(j)) return false;
    if (periodica(j) && con_fases_) return en_fase(j, v);
    return en_cursor(j, v);
  }
  // From ancla() on the sets repeat with periodo(); periodo() is 0 when that
  // was not reached by hasta.
  long long ancla() const { return ancla_ - q_ + 1; }
  long long periodo() const { return periodo_; }
  // Blocks of changes computed again since construction.
  std::size_t recalculos() const { return recalculos_; }
  // The periodic part kept as each node's phases, without moving the set.
  bool con_fases() const { return con_fases_; }
  // From ancla() on, v is in R(j) exactly when j = clase(v) mod periodo of
  // the view and v is in fijo(): the sets of the period are whole classes
  // of a fixed set of nodes.
  bool fijo(long long j) const { return periodica(j) && con_fases_ && fases_.empty(); }

 private:
  // A point the forward computation can restart from: the set and the
  // change into it (see the .cpp).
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
  // A change D(j) as the log holds it: a list of its nodes or, when that
  // would take more room, a bitmap of n bits (from n/32 nodes on).
  struct Cambio {
    std::span<const int> lista;
    const std::uint64_t* bits = nullptr;  // with a bitmap, lista is empty
    std::size_t cuantos = 0;
  };
  Cambio cambio(long long j);
  template <class F>
  void para_cada(const Cambio& c, F f) const;
  void abrir_log();
  void anotar();
  void cargar(const Hito& h, long long hasta);
  void subdividir(std::size_t nivel, std::size_t k, long long hasta, std::size_t acumulado_hasta);
  long long canonico(long long j) const;
  void mover(long long c);
  void alternar(long long j);
  void guardar_fases();
  bool periodica(long long j) const { return periodo_ > 0 && j > ancla_ - q_; }
  // j mod q: a walk asks for j, j-1, j-2, ... in turn, so the last one asked
  // saves a division.
  long long resto(long long j) {
    if (j == resto_j_ - 1)
      resto_ = resto_ == 0 ? q_ - 1 : resto_ - 1;
    else if (j != resto_j_)
      resto_ = j % q_;
    resto_j_ = j;
    return resto_;
  }
  bool en_fase(long long j, int v) const;

 public:
  // With fijo(j): whether v is in that fixed set.
  bool en_base(int v) const {
    const auto iv = static_cast<std::size_t>(v);
    return (base_[iv / 64] >> (iv % 64)) & 1U;
  }

 private:
  bool en_cursor(long long j, int v) {
    const long long c = canonico(j);
    if (c != leido_c_) leer(c);
    const auto iv = static_cast<std::size_t>(v);
    return (leido_[iv / 64] >> (iv % 64)) & 1U;
  }
  void leer(long long c);

  const Vista& arcos_;
  Filtro dentro_;
  Ronda& vigia_;
  int destino_;
  long long hasta_;
  int n_;
  long long q_;  // the view's period: each set is compared with the one q before it
  long long resto_j_ = 0, resto_ = 0;
  std::size_t bloque_, max_hitos_, presupuesto_;

  // The forward computation: en_ holds, for each node, whether it is in the
  // last set of its class computed (its slot); cuenta_[u] its arcs into the
  // slots before the last change, cambio_ = that change, D(j_).
  long long j_ = 0;
  std::vector<std::uint8_t> en_;
  std::vector<std::uint64_t> marca_;  // candidates of the step, a bit each
  std::vector<int> cuenta_, cambio_, candidatos_, nuevo_;
  int unos_ = 1;  // slots that hold 1
  long long fin_ = 0, ancla_ = 0, periodo_ = 0;
  std::vector<Nivel> niveles_;
  // The changes for j in [log_desde_, log_hasta_), all in memory.
  long long log_desde_ = 0, log_hasta_ = 0;
  std::vector<int> log_;
  std::vector<std::uint32_t> log_inicio_;  // entries < bloque_ + n
  // The changes of the log kept as bitmaps, in log_bits_ one after the
  // other: their places in the log (their lists are empty), in order, and
  // their numbers of nodes. Nothing per j: a log may hold millions of steps.
  std::vector<std::uint32_t> log_con_bits_;
  std::vector<std::uint64_t> log_bits_;
  std::vector<std::size_t> log_cuantos_;
  std::size_t recalculos_ = 0;

  // The sets asked for last: the window of q_ sets up to canonical index c_.
  std::vector<std::uint64_t> cursor_;  // a bit per node
  long long c_ = 0;
  // Sets that a walk's search came back up to, kept whole within a share
  // of the budget, so that going down and up again between answers does
  // not move the cursor through the same changes each time; leido_ is the
  // set of canonical index leido_c_, a copy or the cursor.
  std::unordered_map<long long, std::vector<std::uint64_t>> copias_;
  std::size_t bytes_copias_ = 0;
  const std::uint64_t* leido_ = nullptr;
  long long leido_c_ = -1;
  // The periodic part: the slots at ancla_ and, per node, the phases in
  // 1 .. periodo-1 at which its slot changes, in order (none at all when no
  // slot changes).
  bool con_fases_ = false;
  std::vector<std::uint64_t> base_;
  std::vector<std::uint32_t> inicio_fase_, fases_;
};

}  // namespace senderos
