// R(j) kept as one slot per node that moves by what changes from one j to
// the next of its class: the engine that serves any graph. Its argument,
// of correctness and of cost, is at the top of alcance_conjuntos.cpp.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "graph/vigia.hpp"
#include "paths/alcance_marcha.hpp"
#include "paths/alcance_registro.hpp"
#include "paths/filtro.hpp"
#include "paths/vista.hpp"

namespace senderos {

class AlcanceConjuntos {
 public:
  // R(0) .. R(hasta) will be asked for; `presupuesto` bounds, in bytes, what
  // is kept beyond the few arrays of one entry per node. The view's period
  // must not be 0. With `tope`, the computation is abandoned as soon as its
  // first pass has done more than that work, in the hook's units.
  AlcanceConjuntos(const Vista& vista, int destino, long long hasta, std::size_t presupuesto, Ronda& vigia,
                   std::size_t tope = 0);
  // Past the tope: nothing may be asked.
  bool abandonado() const { return abandonado_; }
  bool contiene(long long j, int v) {
    if (j < 0 || j > hasta_ || !dentro_(v)) return false;
    if (q_ > 1 && vista_.clase(v) != resto(j)) return false;
    if (periodica(j) && fases_.hay) return en_fase(j, v);
    return en_cursor(j, v);
  }
  // From the repeat on, when no slot changes within the period: v is in R(j)
  // exactly when j = clase(v) mod the view's period and en_base(v).
  bool fijo(long long j) const { return periodica(j) && fases_.hay && fases_.fase.empty(); }
  bool en_base(int v) const { return bit(fases_.base, v); }

 private:
  static bool bit(const std::vector<std::uint64_t>& b, int v) {
    const auto iv = static_cast<std::size_t>(v);
    return (b[iv / 64] >> (iv % 64)) & 1U;
  }

  // What the budget allows, in units of a restart point's volume (about 8
  // bytes each: an entry of a change, or a step's offset) and in bytes.
  struct Medidas {
    std::size_t bloque;     // the volume of one block of the log
    std::size_t max_hitos;  // restart points of one level
    std::size_t copias;     // bytes of the cursor's copies
    std::size_t fases;      // entries of the periodic phases
  };
  // The repeat of the first pass: the state after step ancla (slots and
  // phase mod q) is the state after step ancla + periodo, so that R(j) =
  // R(j + periodo) for every j > ancla - q. periodo is 0 when none was
  // found by hasta. fin is the last step made: the slots after it are those
  // after ancla.
  struct Repeticion {
    long long ancla = 0, periodo = 0, fin = 0;
  };
  // Restart points over the steps [desde, hasta), the first at desde;
  // volumen_hasta is the volume before hasta. Level 0 covers the first pass;
  // a segment of a level too large for one block is split by a level below
  // it, made when first entered (one chain of levels at a time).
  struct Nivel {
    long long desde = 0, hasta = 0;
    std::size_t volumen_hasta = 0;
    std::vector<Hito> hitos;
  };
  // The periodic part (with hay): base holds the slots after ancla, and
  // fase[inicio[v] .. inicio[v+1]) the c in 1 .. periodo - 1, in order, at
  // which v's slot changes; v's slot after ancla + c is its base bit flipped
  // once per phase <= c. Not kept (hay false) when the phases do not fit the
  // budget.
  struct Fases {
    bool hay = false;
    std::vector<std::uint64_t> base;
    std::vector<std::uint32_t> inicio, fase;
  };
  // The sets asked for last: ranuras holds the slots after step c, and so
  // the sets c - q + 1 .. c; leido is the bitmap of the sets of step
  // leido_c, the cursor's or a copy's. Copies hold the sets that a walk's
  // search came back up to.
  struct Cursor {
    std::vector<std::uint64_t> ranuras;
    long long c = 0;
    const std::uint64_t* leido = nullptr;
    long long leido_c = -1;
    std::unordered_map<long long, std::vector<std::uint64_t>> copias;
    std::size_t bytes_copias = 0;
  };
  // The last j asked for and j mod q: a walk asks for j, j-1, j-2, ... in
  // turn, so the last one saves a division.
  struct Resto {
    long long j = 0, r = 0;
  };

  // The volume at the last restart point of level 0, and between two.
  struct Espaciado {
    std::size_t ultimo, espacio;
  };

  void primera_pasada();
  void guardar_hito(Espaciado& e, std::size_t volumen);
  // A repeat needs two steps of one phase besides equal slots (see the .cpp).
  bool misma_fase(long long a, long long b) const { return (b - a) % q_ == 0; }
  bool iguales_en_el_registro(long long a, long long b) const;
  void guardar_fases();
  Cambio cambio(long long j);
  void cargar(const Hito& h, long long hasta);
  void subdividir(std::size_t nivel, std::size_t k, long long hasta, std::size_t volumen_hasta);
  long long canonico(long long j) const;
  void leer(long long c);
  void mover(long long c);
  void alternar(long long j);
  bool en_fase(long long j, int v) const;
  bool periodica(long long j) const { return rep_.periodo > 0 && j > rep_.ancla - q_; }
  long long resto(long long j) {
    if (j == resto_.j - 1)
      resto_.r = resto_.r == 0 ? q_ - 1 : resto_.r - 1;
    else if (j != resto_.j)
      resto_.r = j % q_;
    resto_.j = j;
    return resto_.r;
  }
  bool en_cursor(long long j, int v) {
    const long long c = canonico(j);
    if (c != cursor_.leido_c) leer(c);
    const auto iv = static_cast<std::size_t>(v);
    return (cursor_.leido[iv / 64] >> (iv % 64)) & 1U;
  }

  const Vista& vista_;
  Filtro dentro_;
  Ronda& vigia_;
  long long hasta_;
  long long q_;  // the view's period: each set is compared with the one q before it
  Medidas medidas_;
  Marcha marcha_;
  RegistroCambios registro_;
  std::vector<Nivel> niveles_;
  Repeticion rep_;
  Fases fases_;
  Cursor cursor_;
  Resto resto_;
  std::size_t tope_;
  bool abandonado_ = false;
};

}  // namespace senderos
