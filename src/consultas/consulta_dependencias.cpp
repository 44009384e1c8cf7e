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
  const auto uno = de_uno_en_uno(r);
  for (const int x : o.orden) uno(x);
  Motivo m;
  m.ciclo = std::move(o.ciclo);
  return m;
}

}  // namespace senderos
