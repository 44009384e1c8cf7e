/*
 * Fits the searches for paths, cycles and Eulerian walks to the one signature that rows of the
 * query table share. Arguments are taken from Valores by name, the search runs, and the walks
 * found go to the RespuestaNodos callback. The returned string is a reason for having no answer:
 * the two Eulerian queries fill it through motivo, and the others return it empty.
 */
#include "consultas/consulta_recorridos.hpp"

#include "consultas/consulta_recorridos_textos.hpp"
#include "cycles/ciclos_simples.hpp"
#include "cycles/circuito_euleriano.hpp"
#include "paths/caminos_simples.hpp"
#include "paths/mas_corto.hpp"

namespace senderos {

namespace {

// No bound on the length of a simple path or cycle.
constexpr long long kSinLongitudMaxima = -1;

std::string motivo(const AlmacenArcos& arcos, const RecorridoEuleriano& r, bool cerrado) {
  using Motivo = RecorridoEuleriano::Motivo;
  switch (r.motivo) {
    case Motivo::grados: {
      std::string t;
      // With `otro` set, two nodes are named and r.nodo's degrees tell which way they are off: 3
      // out and 2 in gives kUnoMasDeSalida. Otherwise one node is named with both its degrees, and
      // an in-degree of 1 takes the singular text.
      if (r.otro != AlmacenArcos::kNinguno) {
        t = kLosNodos;
        t += arcos.texto(r.otro);
        t += kY;
        t += arcos.texto(r.nodo);
        t += r.salida > r.entrada ? kUnoMasDeSalida : kUnoMasDeEntrada;
        return t;
      }
      t = kElNodo;
      t += arcos.texto(r.nodo);
      t += kTiene;
      t += std::to_string(r.entrada);
      t += r.entrada == 1 ? kArcoDeEntrada : kArcosDeEntrada;
      t += std::to_string(r.salida);
      t += kDeSalida;
      return t;
    }
    case Motivo::desconexo: return std::string(cerrado ? kMotivoCircuitoPartido : kMotivoCaminoPartido);
    case Motivo::vacio: return std::string(kMotivoSinArcos);
    case Motivo::ninguno: break;
  }
  return {};
}

// Gives either a reason or an answer, not both: with a reason `respuesta` is not called, and
// otherwise it gets the whole walk in one call and the string is empty.
std::string euleriano(const AlmacenArcos& arcos, const RecorridoEuleriano& r, bool cerrado,
                      const RespuestaNodos& respuesta) {
  if (r.motivo != RecorridoEuleriano::Motivo::ninguno) return motivo(arcos, r, cerrado);
  respuesta(r.nodos);
  return {};
}

}  // namespace

std::string consulta_mas_corto(const AlmacenArcos& a, const Valores& v, const RespuestaNodos& r,
                               const Vigia& w) {
  mas_corto(a, v.nodo("desde"), v.nodo("hasta"), r, w);
  return {};
}

std::string consulta_circuito_euleriano(const AlmacenArcos& a, const Valores&, const RespuestaNodos& r,
                                        const Vigia& w) {
  return euleriano(a, circuito_euleriano(a, w), true, r);
}

std::string consulta_camino_euleriano(const AlmacenArcos& a, const Valores&, const RespuestaNodos& r,
                                      const Vigia& w) {
  return euleriano(a, camino_euleriano(a, w), false, r);
}

std::string consulta_caminos_simples(const AlmacenArcos& a, const Valores& v, const RespuestaNodos& r,
                                     const Vigia& w) {
  // Without longitud-maxima the search gets -1, so leaving the argument out asks for paths of any
  // length.
  caminos_simples(a, v.nodo("desde"), v.nodo("hasta"), v.entero_o("longitud-maxima", kSinLongitudMaxima), r,
                  w);
  return {};
}

std::string consulta_ciclos_simples(const AlmacenArcos& a, const Valores& v, const RespuestaNodos& r,
                                    const Vigia& w) {
  ciclos_simples(a, v.entero_o("longitud-maxima", kSinLongitudMaxima), r, w);
  return {};
}

}  // namespace senderos
