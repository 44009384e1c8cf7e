// R(j): the nodes from which a target is reached in exactly j arcs, for
// 0 <= j <= hasta. Two exact ways of computing it, chosen per query:
// bitmaps over j for the few nodes that have a choice (alcance_cadenas), or
// one set moved by its changes (alcance_conjuntos). Whatever a query builds is
// freed with it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "graph/almacen_arcos.hpp"
#include "graph/vigia.hpp"
#include "paths/alcance_cadenas.hpp"
#include "paths/alcance_conjuntos.hpp"
#include "paths/vista.hpp"

namespace senderos {

class Alcance {
 public:
  enum class Motor { automatico, conjuntos, cadenas };
  struct Opciones {
    // With `componente`, only nodes v with (*componente)[v] == comp count.
    const std::vector<int>* componente = nullptr;
    int comp = -1;
    // Bytes beyond a few arrays of one entry per node; 0 for a fixed multiple
    // of the graph's size.
    std::size_t presupuesto = 0;
    Motor motor = Motor::automatico;
    // The caller's check, called every Ronda::kCada units of work; may
    // throw to stop.
    Vigia vigia;
  };

  Alcance(const AlmacenArcos& arcos, int destino, long long hasta, Opciones opciones);
  Alcance(const AlmacenArcos& arcos, int destino, long long hasta)
      : Alcance(arcos, destino, hasta, Opciones{}) {}
  // The engines keep a reference to the hook.
  Alcance(const Alcance&) = delete;
  Alcance& operator=(const Alcance&) = delete;
  // For 0 <= j <= hasta; false below 0.
  bool contiene(long long j, int v) {
    const int l = vista_.local(v);
    if (l < 0) return false;
    return cadenas_ ? cadenas_->contiene(j, l) : conjuntos_->contiene(j, l);
  }

  // The hook's counter, for a caller's own work.
  Ronda& ronda() { return ronda_; }
  Motor motor() const { return cadenas_ ? Motor::cadenas : Motor::conjuntos; }
  const AlcanceConjuntos* conjuntos() const { return conjuntos_.get(); }

  static std::size_t presupuesto_por_defecto(const AlmacenArcos& arcos);

 private:
  Vigia vigia_;
  Ronda ronda_{vigia_};
  Vista vista_;
  std::unique_ptr<AlcanceCadenas> cadenas_;
  std::unique_ptr<AlcanceConjuntos> conjuntos_;
};

}  // namespace senderos
