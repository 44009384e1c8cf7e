// The forward computation of the moving set (alcance_conjuntos.cpp): one
// slot per node, moved from R(j) to R(j+1) by the arcs into what changed.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/vigia.hpp"
#include "paths/filtro.hpp"
#include "paths/vista.hpp"

namespace senderos {

// Where the forward computation can start again: the state after step j,
// given by its slots and its last change (the counts follow from them).
struct Hito {
  long long j = 0;
  std::size_t volumen = 0;             // of the changes before j, in the units of Marcha::volumen
  std::vector<std::uint64_t> ranuras;  // a bit per node
  std::vector<int> cambio;             // D(j)
};

// With q the view's period, c(v) the class of v, and j the last step made,
// these hold between steps:
//   en(v)      is v in R(i), for i the last index <= j with i = c(v) mod q
//              (false when there is none yet: the sets before R(0) are
//              empty); the slots of one class hold one set, and together
//              the q sets R(j-q+1) .. R(j);
//   cambio()   is D(j), the nodes whose slot step j changed: on class j mod
//              q, R(j) xor R(j-q) (D(0) = {target});
//   cuenta_[u] is the number of arcs from u, inside the view, into nodes
//              whose slot held 1 before D(j) was made;
//   unos()     is the number of slots that hold 1.
class Marcha {
 public:
  // The state after step 0: R(0) = {destino}, every other slot empty.
  Marcha(const Vista& vista, int destino, Ronda& vigia);

  int destino() const { return destino_; }
  long long j() const { return j_; }
  const std::vector<int>& cambio() const { return cambio_; }
  int unos() const { return unos_; }
  bool en(int v) const { return en_[static_cast<std::size_t>(v)] != 0; }
  // Words of a bitmap of one bit per node.
  std::size_t palabras() const { return marca_.size(); }
  // One step: from the state after j to the state after j + 1.
  void paso();
  // What one step costs in the units of a restart point's volume: its
  // change, and the step itself.
  std::size_t volumen() const { return cambio_.size() + 1; }
  // The work of every step made so far, in the hook's units.
  std::size_t trabajo() const { return trabajo_; }

  Hito hito(std::size_t volumen) const;
  // Back to the state after step h.j: the same state the steps made then,
  // so that the steps from there make the same changes again.
  void reiniciar(const Hito& h);
  // The slots as a bitmap.
  std::vector<std::uint64_t> ranuras() const;

 private:
  std::size_t contar(bool lista);
  std::size_t decidir(bool lista);
  // u is a candidate of this step: marked, and listed with `lista`.
  void marcar(int u, bool lista) {
    const auto iu = static_cast<std::size_t>(u);
    std::uint64_t& w = marca_[iu / 64];
    const std::uint64_t b = std::uint64_t{1} << (iu % 64);
    if (w & b) return;
    w |= b;
    if (lista) candidatos_.push_back(u);
  }

  const Vista& vista_;
  Filtro dentro_;
  Ronda& vigia_;
  int destino_;
  long long q_;
  long long j_ = 0;
  std::vector<std::uint8_t> en_;
  std::vector<int> cuenta_, cambio_;
  int unos_ = 1;
  std::size_t trabajo_ = 0;
  // Scratch of one step, empty between steps: its candidates as bits, and
  // listed while few; the new change.
  std::vector<std::uint64_t> marca_;
  std::vector<int> candidatos_, nuevo_;
};

}  // namespace senderos
