#include "cycles/dialogos/euleriano.hpp"

#include <optional>

#include "cycles/ciclo_cerrado.hpp"
#include "cycles/euleriano_textos.hpp"
#include "cycles/grados.hpp"
#include "cycles/semiconexo.hpp"
#include "graph/dialogos/escribir_lista.hpp"

namespace senderos {

void ciclo_euleriano(Sesion& s, const Respuesta<>& respuesta) {
  Consola& con = s.consola;
  escribir_lista(con, s.nodos_del_grafo());
  con.nueva_linea();
  // The checks count the arcs and find the components on the way, and the
  // walk takes them from there.
  Comprobado hecho;
  if (!euleriano(s, &hecho)) return;
  con.escribir(U"HAY CICLO");
  con.nueva_linea();
  if (mostrar_ciclo(s, hecho.arcos, &hecho.componentes)) {
    respuesta();
    return;
  }
  if (const auto motivo = motivo_sin_paseo(s.arcos.num_nodos())) con.escribir(*motivo);
}

bool grados_pares(Sesion& s, Comprobado* hecho) {
  s.vigilancia.etapa(kComprobandoGrados);
  if (primer_grado_impar(s.arcos, s.vigia, hecho ? &hecho->arcos : nullptr) == AlmacenArcos::kNinguno)
    return true;
  s.consola.escribir(kGradoImpar);
  return false;
}

bool conexo(Sesion& s, Comprobado* hecho) {
  s.vigilancia.etapa(kComprobandoConexo);
  if (hecho) hecho->componentes = componentes_y_periodos(s.arcos, s.vigia);
  if (hecho ? semiconexo(hecho->componentes) : semiconexo(s.arcos, s.vigia)) return true;
  s.consola.escribir(kNoConexo);
  return false;
}

bool euleriano(Sesion& s, Comprobado* hecho) { return grados_pares(s, hecho) && conexo(s, hecho); }

bool mostrar_ciclo(Sesion& s, long long k, const ComponentesConPeriodo* componentes) {
  s.vigilancia.etapa(kBuscandoCiclo);
  // Written from the search's own levels: a walk of m arcs is not copied.
  auto escribir = [&](std::span<const int> paseo) { escribir_lista(s.consola, s.arcos, paseo); };
  std::optional<ComponentesConPeriodo> propias;
  if (!componentes) componentes = &propias.emplace(componentes_y_periodos(s.arcos, s.vigia));
  // The node list is the store's nodes in order.
  return primer_ciclo_cerrado(s.arcos, TodosLosNodos{}, k, *componentes, escribir, s.vigia);
}

}  // namespace senderos
