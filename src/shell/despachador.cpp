// The dispatcher: one row per option, read as a line of the menu's
// dialogue: the headings and prompts it writes in the option window, the
// lines it reads, the operation it hands them to (each answer ends in the
// pause) and what it does when the option has no (further) answer. The
// operations write their own answers, in the option's file.
#include <span>
#include <vector>

#include "cycles/ciclos.hpp"
#include "cycles/dialogos/euleriano.hpp"
#include "graph/dialogos/leer_grafo.hpp"
#include "paths/dialogos/camino_longitud.hpp"
#include "paths/dialogos/mostrar_camino.hpp"
#include "shell/programa.hpp"

namespace senderos {

namespace {

// What the steps of a row have read, in order.
struct Leido {
  std::vector<nodo> nombres;
  int longitud = 0;
};

// One step before the operation: a text and a line break, a text alone, a
// name or an integer read, the window cleared.
struct Paso {
  enum class Tipo { linea, texto, nombre, entero, limpiar };
  Tipo tipo;
  std::u32string_view texto = {};
};
constexpr Paso linea(std::u32string_view t) { return {Paso::Tipo::linea, t}; }
constexpr Paso texto(std::u32string_view t) { return {Paso::Tipo::texto, t}; }
constexpr Paso kNombre{Paso::Tipo::nombre};
constexpr Paso kEntero{Paso::Tipo::entero};
constexpr Paso kLimpiar{Paso::Tipo::limpiar};

// Gives each answer through the continuation; false when its success has
// dropped the row's fallback.
using Operacion = bool (*)(Sesion&, const Leido&, const Respuesta<>&);
// What runs when a step's read fails or the operation has no (further)
// answer; nullptr: the turn fails.
using Alternativa = void (*)(Sesion&);

struct Fila {
  Opcion opcion;
  std::vector<Paso> pasos;
  Operacion operacion;
  Alternativa alternativa;
  // What its search is doing, for the progress row.
  std::u32string_view que;
};

bool hay_ciclos(Sesion& s, const Leido&, const Respuesta<>& respuesta) {
  if (!existen_ciclos(s.arcos, s.vigia)) return true;
  s.consola.escribir(U"Se ha comprobado que existen ciclos");
  respuesta();
  return false;  // a cycle found leaves nothing to try
}

void sin_ciclos(Sesion& s) {
  s.consola.escribir(U"Se ha comprobado que no existen ciclos");
  s.consola.nueva_linea();
  s.pausa();
}

void sin_camino(Sesion& s) {
  s.consola.limpiar_ventana();
  s.consola.escribir(U"No existe este camino");
  s.pausa();
}

void otra_pausa(Sesion& s) { s.pausa(); }

const std::vector<Fila>& filas() {
  using O = Opcion;
  static const std::vector<Fila> kFilas = {
      {O::existe_camino,
       {linea(U"Modulo de busqueda de un camino entre dos nodos"), linea(U"Introduce los dos nodos"), kNombre,
        kNombre, kLimpiar},
       [](Sesion& s, const Leido& l, const Respuesta<>& r) {
         existe_camino(s, l.nombres[0], l.nombres[1], r);
         return true;
       },
       nullptr,
       U"Buscando un camino"},
      {O::mostrar_camino,
       {linea(U"Modulo de busqueda de un camino entre 2 nodos"), linea(U"Introduce los dos nodos"), kNombre,
        kNombre, kLimpiar},
       [](Sesion& s, const Leido& l, const Respuesta<>& r) {
         mostrar_camino(s, l.nombres[0], l.nombres[1], r);
         return true;
       },
       nullptr,
       U"Buscando un camino"},
      {O::ciclo_por_nodo,
       {linea(U"Modulo de busqueda de un ciclo "), linea(U"Introduce el nodo por el que debe pasar el ciclo"),
        kNombre, kLimpiar},
       [](Sesion& s, const Leido& l, const Respuesta<>& r) {
         // A cycle through a node is a path from it back to itself.
         mostrar_camino(s, l.nombres[0], l.nombres[0], r);
         return true;
       },
       nullptr,
       U"Buscando un ciclo"},
      {O::existen_ciclos,
       {linea(U"Comprobar si existen ciclos en el grafo")},
       hay_ciclos,
       sin_ciclos,
       U"Buscando ciclos"},
      {O::camino_longitud,
       {linea(U"Busqueda de un camino de longitud N"), texto(U"¿ Longitud del camino (Numero de ejes)?"),
        kEntero, linea(U"¿ Nodos origen y final?"), kNombre, kNombre, linea(U"El camino es:")},
       [](Sesion& s, const Leido& l, const Respuesta<>& r) {
         camino_longitud(s, l.nombres[0], l.nombres[1], l.longitud, r);
         return true;
       },
       sin_camino,
       U"Buscando el camino"},
      {O::euleriano,
       {texto(U"lista de nodos :")},
       [](Sesion& s, const Leido&, const Respuesta<>& r) {
         ciclo_euleriano(s, r);
         return true;
       },
       otra_pausa,
       kComprobandoGrados},
  };
  return kFilas;
}

// While an option's operation runs, the session's check watches its search
// too: the progress row, and Esc to leave it.
class Vigilada {
 public:
  Vigilada(Sesion& s, std::u32string_view que) : s_(s), antes_(s.vigia) {
    s.vigia = [&s, antes = antes_](const Avance& a) {
      if (antes) antes(a);
      s.vigilancia.comprobar(a);
    };
    s.vigilancia.empezar(que);
  }
  ~Vigilada() {
    s_.vigilancia.terminar();
    s_.vigia = std::move(antes_);
  }
  Vigilada(const Vigilada&) = delete;
  Vigilada& operator=(const Vigilada&) = delete;

 private:
  Sesion& s_;
  Vigia antes_;
};

// False when a read failed (Esc, or not an integer).
bool dar_paso(Sesion& s, const Paso& paso, Leido& leido) {
  Consola& con = s.consola;
  switch (paso.tipo) {
    case Paso::Tipo::linea:
      con.escribir(paso.texto);
      con.nueva_linea();
      return true;
    case Paso::Tipo::texto: con.escribir(paso.texto); return true;
    case Paso::Tipo::nombre: {
      NombresDelAlmacen nombres(s.arcos);
      auto n = con.leer_linea({&s.historia_nombres, &nombres});
      if (!n) return false;
      // The name is taken as typed; the bell says that no node has it.
      if (s.arcos.id(*n) == AlmacenArcos::kNinguno) con.campana();
      leido.nombres.push_back(std::move(*n));
      return true;
    }
    case Paso::Tipo::entero: {
      auto n = con.leer_entero({&s.historia_longitudes, nullptr});
      if (!n) return false;
      leido.longitud = *n;
      return true;
    }
    case Paso::Tipo::limpiar: con.limpiar_ventana(); return true;
  }
  return true;
}

}  // namespace

void Programa::ejecutar_opcion(int numero) {
  if (numero < 1 || numero > static_cast<int>(tabla_.size())) return;  // Esc: nothing runs
  Sesion& s = sesion_;
  const Opcion opcion = tabla_[static_cast<std::size_t>(numero - 1)].opcion;
  if (opcion == Opcion::leer_grafo) {
    if (s.fichero_cargado) confirmar_otro_grafo(s);
    return leer_grafo(s);  // its own window and pause
  }
  if (opcion == Opcion::salir) consola_.terminar();
  for (const Fila& fila : filas()) {
    if (fila.opcion != opcion) continue;
    s.abrir_ventana_opcion();
    Leido leido;
    bool leyo = true;
    for (const Paso& paso : fila.pasos)
      if (!(leyo = dar_paso(s, paso, leido))) break;
    try {
      Vigilada vigilada(s, fila.que);
      const bool queda = !leyo || fila.operacion(s, leido, [&s] { s.pausa(); });
      if (queda && fila.alternativa) fila.alternativa(s);
    } catch (const BusquedaAbandonada&) {
      s.busqueda_abandonada();
    }
    return;
  }
}

}  // namespace senderos
