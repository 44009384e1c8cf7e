// R(j) built one set from the one before, each kept whole, for graphs whose
// sets settle in a few steps. See alcance_capas.cpp for when it is taken.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graph/vigia.hpp"
#include "paths/vista.hpp"

namespace senderos {

class AlcanceCapas {
 public:
  // Nothing when the sets do not repeat within its bounds of steps, work
  // and memory, unless `forzar`. The view's period must not be 0.
  static std::unique_ptr<AlcanceCapas> intentar(const Vista& vista, int destino, long long hasta,
                                                std::size_t presupuesto, bool forzar, Ronda& vigia);
  bool contiene(long long j, int v) const {
    if (j < 0 || j > hasta_) return false;
    if (j > ultima_) {
      if (!periodica_) return false;  // the sets ran out: empty from there on
      j = ancla_ + (j - ancla_) % q_;
    }
    return en_capa(static_cast<std::size_t>(j), v);
  }
  // Once the sets repeat they are whole classes of the nodes en_base()
  // accepts: v is in R(j) exactly when j = clase(v) mod the view's period
  // and en_base(v).
  bool fijo(long long j) const { return periodica_ && j >= ancla_; }
  bool en_base(int v) const {
    const auto iv = static_cast<std::size_t>(v);
    return (base_[iv / 64] >> (iv % 64)) & 1U;
  }

 private:
  AlcanceCapas() = default;
  class Constructor;
  bool en_capa(std::size_t j, int v) const;

  long long hasta_ = 0, q_ = 1;
  // R(0) .. R(ultima_) are kept; with periodica_, R(ancla_ + q) = R(ancla_),
  // so that R(j) = R(ancla_ + (j - ancla_) mod q) past ultima_; without, the
  // sets past ultima_ are empty.
  long long ultima_ = 0;
  long long ancla_ = 0;
  bool periodica_ = false;
  std::size_t palabras_ = 0;
  // Set j is lista_[inicio_[j] .. inicio_[j + 1]), in node order, or, when
  // mapa_[j] >= 0, bitmap number mapa_[j] of bits_: the same rule for every
  // set, so that two equal sets are kept the same way.
  std::vector<std::size_t> inicio_;
  std::vector<int> lista_;
  std::vector<int> mapa_;
  std::vector<std::uint64_t> bits_;
  // With periodica_: the union of the sets of the period.
  std::vector<std::uint64_t> base_;
};

}  // namespace senderos
