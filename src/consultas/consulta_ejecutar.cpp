#include "consultas/consulta_ejecutar.hpp"

#include "graph/carga.hpp"

namespace senderos {

std::unique_ptr<Escritor> escritor_para(const Plan& plan, const AlmacenArcos& arcos, std::FILE* salida) {
  switch (plan.salida) {
    case FormaSalida::json: return escritor_json(arcos, salida, plan.por_lineas);
    case FormaSalida::dot: return escritor_dibujo(arcos, salida, false);
    case FormaSalida::svg: return escritor_dibujo(arcos, salida, true);
    case FormaSalida::texto: break;
  }
  return escritor_texto(arcos, salida, locale_utf8(), plan.por_lineas);
}

int responder(const AlmacenArcos& arcos, const Plan& plan, Escritor& escritor, Salida& salida) {
  // A saved graph's file changed under the searches ends them too.
  const Vigia vigia = [&salida, &arcos] {
    salida.vigilar();
    arcos.vigilar();
  };
  const long long limite = plan.limite();
  bool alguna = false;
  for (const Peticion& p : plan.peticiones) {
    arcos.vigilar();
    const Valores valores = resolver(arcos, p);
    escritor.empezar(p, valores);
    // A yes or no is one answer, and so is a walk or the reason why there is none.
    const Forma forma = p.consulta->forma;
    const bool una = forma == Forma::si_no || forma == Forma::veredicto || forma == Forma::recorrido;
    const long long tope = una ? 1 : limite;
    struct Basta {};
    Resultado r;
    r.numero = 0;
    std::string motivo;
    try {
      motivo = p.consulta->buscar(
          arcos, valores,
          [&](std::span<const int> nodos) {
            ++r.numero;
            r.nodos = nodos;
            escritor.respuesta(p, valores, r);
            salida.tras_respuesta();
            if (r.numero >= tope) throw Basta{};
          },
          vigia);
    } catch (const Basta&) {
    }
    if (r.numero > 0) {
      alguna = true;
    } else if (una) {
      escritor.respuesta(p, valores, Resultado{1, false, {}, motivo});
      salida.tras_respuesta();
    }
  }
  escritor.terminar();
  salida.terminar();
  return alguna ? 0 : 1;
}

}  // namespace senderos
