#include "consultas/consulta_dependencias.hpp"

#include "cycles/orden_topologico.hpp"
#include "graph/lista_componentes.hpp"
#include "paths/alcanzables.hpp"

namespace senderos {

namespace {

// Each node as an answer of one node.
Respuesta<int> de_uno_en_uno(const RespuestaNodos& respuesta) {
  return [&respuesta](int v) { respuesta(std::span<const int>(&v, 1)); };
}

}  // namespace

Motivo consulta_alcanzables(const AlmacenArcos& a, const Valores& v, const RespuestaNodos& r,
                            const Vigia& w) {
  alcanzables(a, v.nodo("desde"), de_uno_en_uno(r), w);
  return {};
}

Motivo consulta_antecesores(const AlmacenArcos& a, const Valores& v, const RespuestaNodos& r,
                            const Vigia& w) {
  antecesores(a, v.nodo("hasta"), de_uno_en_uno(r), w);
  return {};
}

Motivo consulta_componentes(const AlmacenArcos& a, const Valores& v, const RespuestaNodos& r,
                            const Vigia& w) {
  if (v.lleva("desde"))
    componente_de(a, v.nodo("desde"), r, w);
  else
    cada_componente(a, r, w);
  return {};
}

Motivo consulta_orden_topologico(const AlmacenArcos& a, const Valores&, const RespuestaNodos& r,
                                 const Vigia& w) {
  OrdenTopologico o = orden_topologico(a, w);
  // Each name is a cache miss of its own in a large graph: fetched a few
  // answers ahead, they come while the ones before are written (a sixth less
  // for the whole query on a random graph of 10^7 arcs without a cycle).
  constexpr std::size_t kAdelanto = 16;
  for (std::size_t i = 0; i < o.orden.size(); ++i) {
    if (i + kAdelanto < o.orden.size()) __builtin_prefetch(a.texto(o.orden[i + kAdelanto]).data());
    r(std::span<const int>(&o.orden[i], 1));
  }
  Motivo m;
  m.ciclo = std::move(o.ciclo);
  return m;
}

}  // namespace senderos
