#include "consultas/consulta_ejecutar.hpp"

#include <limits>
#include <optional>

#include "consultas/consulta_textos.hpp"
#include "graph/carga.hpp"
#include "graph/nombre_leido.hpp"
#include "shell/linea_progreso.hpp"

namespace senderos {

namespace {

constexpr double kDemoraProgresoMs = 1000, kIntervaloProgresoMs = 250;

// "aviso: CONSULTAS:3: \"x\" no es un nodo del grafo", for each name the
// query gives that the graph has not, whatever the row.
void avisar_desconocidos(const Plan& plan, const Peticion& p, const Valores& valores, Salida& salida,
                         const Avisar& avisar) {
  const std::vector<std::string_view> desconocidos = valores.desconocidos();
  if (desconocidos.empty() || !avisar) return;
  salida.vaciar();
  for (std::string_view nombre : desconocidos) {
    std::string m(kAviso);
    if (p.linea) m += en_linea(plan.consultas, p.linea, "");
    m += '"' + nombre_visible(nombre) + '"';
    m += kNoEsNodo;
    avisar(m);
  }
}

}  // namespace

namespace {

std::unique_ptr<Escritor> escritor_en(const Plan& plan, const AlmacenArcos& arcos, std::FILE* f,
                                      Maquetador* maquetador, Vigia vigia) {
  switch (plan.salida) {
    case FormaSalida::json: return escritor_json(arcos, f, plan.por_lineas);
    case FormaSalida::dot: return escritor_dot(arcos, f);
    case FormaSalida::svg: return escritor_svg(arcos, f, maquetador, std::move(vigia));
    case FormaSalida::texto: break;
  }
  return escritor_texto(arcos, f, locale_utf8(), plan.por_lineas);
}

}  // namespace

std::unique_ptr<Escritor> escritor_para(const Plan& plan, const AlmacenArcos& arcos, Salida& salida,
                                        Maquetador* maquetador) {
  return escritor_en(plan, arcos, salida.fichero(), maquetador, [&salida] { salida.vigilar(); });
}

std::unique_ptr<Escritor> escritor_para(const Plan& plan, const AlmacenArcos& arcos, std::FILE* salida) {
  return escritor_en(plan, arcos, salida, nullptr, {});
}

int responder(const AlmacenArcos& arcos, const Plan& plan, Escritor& escritor, Salida& salida,
              const Avisar& avisar, const std::string& programa) {
  std::optional<LineaProgreso> progreso;
  if (!programa.empty()) progreso.emplace("", kDemoraProgresoMs, kIntervaloProgresoMs);
  // A saved graph's file changed under the searches ends them too.
  const Vigia vigia = [&](const Avance& avance) {
    salida.vigilar();
    arcos.vigilar();
    if (progreso && progreso->toca()) {
      salida.vaciar();  // what the line would cover goes out first
      progreso->mostrar(cuanto_va(avance, progreso->transcurrido_ms()));
    }
  };
  // Before anything else reaches the terminal, and from then on the
  // search counts its second again.
  const auto sin_progreso = [&] {
    if (progreso) progreso->reiniciar();
  };
  const long long limite = plan.limite();
  bool alguna = false;
  for (const Peticion& p : plan.peticiones) {
    arcos.vigilar();
    const Valores valores = resolver(arcos, p);
    if (progreso)
      progreso->cambiar_prefijo(programa + ": calculando " + std::string(p.consulta->nombre) + ": ");
    sin_progreso();
    avisar_desconocidos(plan, p, valores, salida, avisar);
    escritor.empezar(p, valores);
    // A yes or no is one answer, and so is a walk or the reason why there is none.
    const Forma forma = p.consulta->forma;
    const bool una = forma == Forma::si_no || forma == Forma::veredicto || forma == Forma::recorrido;
    // Answers that make one picture together are all taken unless
    // --respuestas says how many.
    const bool juntas = p.consulta->figura != Figura::cada_respuesta && !plan.respuestas;
    const long long tope = una ? 1 : juntas ? std::numeric_limits<long long>::max() : limite;
    struct Basta {};
    Resultado r;
    r.numero = 0;
    Motivo motivo;
    try {
      motivo = p.consulta->buscar(
          arcos, valores,
          [&](std::span<const int> nodos) {
            ++r.numero;
            r.nodos = nodos;
            sin_progreso();
            escritor.respuesta(p, valores, r);
            salida.tras_respuesta();
            if (r.numero >= tope) throw Basta{};
          },
          vigia);
    } catch (const Basta&) {
    }
    sin_progreso();
    if (r.numero > 0) {
      alguna = true;
    } else if (una || motivo.dado()) {
      escritor.respuesta(p, valores, Resultado{1, false, motivo.ciclo, motivo.texto});
      salida.tras_respuesta();
    } else {
      escritor.ninguna(p, valores);
      salida.tras_respuesta();
    }
    escritor.acabar(p, valores);
  }
  escritor.terminar();
  salida.terminar();
  return alguna ? 0 : 1;
}

}  // namespace senderos
