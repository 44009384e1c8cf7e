// The table of queries: the menu's options as answers for scripts, each
// through the same search the option runs.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "consultas/consulta.hpp"
#include "consultas/consulta_dependencias.hpp"
#include "consultas/consulta_recorridos.hpp"
#include "cycles/ciclo_cerrado.hpp"
#include "cycles/ciclos.hpp"
#include "cycles/euleriano_textos.hpp"
#include "cycles/grados.hpp"
#include "cycles/semiconexo.hpp"
#include "paths/camino.hpp"
#include "paths/paseos.hpp"
#include "texto/utf8.hpp"

namespace senderos {

namespace {

// The reasons as the screen words them, without its leading blank, and
// with the accent the menu leaves out.
constexpr std::string_view kMotivoGradoImpar = "No existe ciclo euleriano, hay un vértice de grado impar";
const std::string kMotivoNoConexo = a_utf8(kNoConexo);

constexpr Argumento kArgumentos[] = {
    {"desde", Argumento::nodo},
    {"hasta", Argumento::nodo},
    // As the menu reads it: a 16-bit integer.
    {"longitud", Argumento::entero, -32768, 32767},
    // Any bound from 0 up; one of n or more bounds nothing.
    {"longitud-maxima", Argumento::entero, 0, std::numeric_limits<long long>::max()},
};

std::string existe(const AlmacenArcos& a, const Valores& v, const RespuestaNodos& r, const Vigia& w) {
  if (hay_camino(a, v.nodo("desde"), v.nodo("hasta"), w)) r({});
  return {};
}

std::string caminos(const AlmacenArcos& a, const Valores& v, const RespuestaNodos& r, const Vigia& w) {
  camino(a, v.nodo("desde"), v.nodo("hasta"), r, w);
  return {};
}

std::string ciclo(const AlmacenArcos& a, const Valores& v, const RespuestaNodos& r, const Vigia& w) {
  camino(a, v.nodo("desde"), v.nodo("desde"), r, w);
  return {};
}

// The yes comes with the cycle the search found, for a picture.
std::string hay_ciclos(const AlmacenArcos& a, const Valores&, const RespuestaNodos& r, const Vigia& w) {
  std::vector<int> ciclo;
  if (existen_ciclos(a, w, &ciclo)) r(ciclo);
  return {};
}

// Each walk from its start to its end: the search leaves the end out.
std::string longitud(const AlmacenArcos& a, const Valores& v, const RespuestaNodos& r, const Vigia& w) {
  const int fin = v.nodo("hasta");
  Alcance::Opciones opciones;
  opciones.vigia = w;
  std::vector<int> entero;
  paseos(
      a, v.nodo("desde"), fin, v.entero("longitud"),
      [&](std::span<const int> paseo) {
        entero.assign(paseo.begin(), paseo.end());
        entero.push_back(fin);
        r(entero);
      },
      std::move(opciones));
  return {};
}

// The checks of the menu's option, in its order, and its closed walk with
// the return to its start. With both checks passed and no closed walk of
// that many arcs the screen shows "HAY CICLO" and nothing below it: a yes
// with an empty walk (on a graph without nodes, the reason it then gives).
std::string euleriano(const AlmacenArcos& a, const Valores&, const RespuestaNodos& r, const Vigia& w) {
  long long k = 0;
  // How far: a third each for the degrees, the components and the walk.
  if (primer_grado_impar(a, w.parte(0, 3), &k) != AlmacenArcos::kNinguno)
    return std::string(kMotivoGradoImpar);
  const ComponentesConPeriodo c = componentes_y_periodos(a, w.parte(1, 3));
  if (!semiconexo(c)) return kMotivoNoConexo;
  std::optional<std::vector<int>> paseo;
  primer_ciclo_cerrado(
      a, TodosLosNodos{}, k, c, [&](std::span<const int> p) { paseo.emplace(p.begin(), p.end()); },
      w.parte(2, 3));
  if (!paseo) {
    if (const auto motivo = motivo_sin_paseo(a.num_nodos())) return a_utf8(*motivo);
    r({});
  } else {
    paseo->push_back(paseo->front());
    r(*paseo);
  }
  return {};
}

// The node list: the store numbers names in order of first appearance.
std::string nodos(const AlmacenArcos& a, const Valores&, const RespuestaNodos& r, const Vigia&) {
  for (int n = 0; n < a.num_nodos(); ++n) r(std::span<const int>(&n, 1));
  return {};
}

const Consulta kConsultas[] = {
    {"existe", {"desde", "hasta"}, Forma::si_no, existe},
    {"camino", {"desde", "hasta"}, Forma::caminos, caminos},
    {"ciclo", {"desde"}, Forma::caminos, ciclo},
    {"hay-ciclos", {}, Forma::si_no, hay_ciclos},
    {"longitud", {"longitud", "desde", "hasta"}, Forma::caminos, longitud},
    {"euleriano", {}, Forma::veredicto, euleriano},
    {"nodos", {}, Forma::nodos, nodos},
    {"mas-corto", {"desde", "hasta"}, Forma::caminos, consulta_mas_corto},
    {"circuito-euleriano", {}, Forma::recorrido, consulta_circuito_euleriano},
    {"camino-euleriano", {}, Forma::recorrido, consulta_camino_euleriano},
    {"caminos-simples", {"desde", "hasta", "longitud-maxima"}, Forma::caminos, consulta_caminos_simples, 1},
    {"ciclos-simples", {"longitud-maxima"}, Forma::caminos, consulta_ciclos_simples, 1, true},
    {"alcanzables", {"desde"}, Forma::nodos, consulta_alcanzables, 0, false, Figura::nodos_juntos},
    {"antecesores", {"hasta"}, Forma::nodos, consulta_antecesores, 0, false, Figura::nodos_juntos},
    {"componentes", {"desde"}, Forma::partes, consulta_componentes, 1, false, Figura::componentes},
    {"orden-topologico", {}, Forma::nodos, consulta_orden_topologico, 0, false, Figura::orden},
};

}  // namespace

std::span<const Argumento> argumentos_de_consulta() { return kArgumentos; }

const Argumento* buscar_argumento(std::string_view nombre) {
  for (const Argumento& a : kArgumentos)
    if (a.nombre == nombre) return &a;
  return nullptr;
}

const Valores::Valor* Valores::buscar(std::string_view argumento) const {
  for (const Valor& v : valores_)
    if (v.argumento->nombre == argumento) return &v;
  return nullptr;
}

const Valores::Valor& Valores::dado(std::string_view argumento) const {
  const Valor* v = buscar(argumento);
  // A row that names an argument it does not take: a fault of the table.
  if (!v) std::abort();
  return *v;
}

long long Valores::entero_o(std::string_view argumento, long long omision) const {
  const Valor* v = buscar(argumento);
  return v ? v->entero : omision;
}

std::vector<std::string_view> Valores::desconocidos() const {
  std::vector<std::string_view> r;
  for (const Valor& v : valores_)
    if (v.argumento->clase == Argumento::nodo && v.nodo == AlmacenArcos::kNinguno &&
        std::find(r.begin(), r.end(), v.texto) == r.end())
      r.push_back(v.texto);
  return r;
}

std::span<const Consulta> consultas() { return kConsultas; }

const Consulta* buscar_consulta(std::string_view nombre) {
  for (const Consulta& c : kConsultas)
    if (c.nombre == nombre) return &c;
  return nullptr;
}

}  // namespace senderos
