// The dispatcher: for each menu choice, the option window, the headings, the
// lines read and the option's operation; then the fallback, if the option
// has one. Each answer ends in the pause.
#include "cycles/ciclos.hpp"
#include "cycles/euleriano.hpp"
#include "cycles/grados.hpp"
#include "graph/escribir_lista.hpp"
#include "graph/leer_grafo.hpp"
#include "paths/camino_longitud.hpp"
#include "paths/mostrar_camino.hpp"
#include "shell/programa.hpp"

namespace senderos {

void Programa::ejecutar_opcion(int numero) {
  if (numero < 1 || numero > static_cast<int>(tabla_.size())) return;  // Esc: nothing runs
  Sesion& s = sesion_;
  Consola& con = consola_;
  auto pausa = [&s] { s.pausa(); };
  auto linea = [&](std::u32string_view texto) {
    con.escribir(texto);
    con.nueva_linea();
  };

  switch (tabla_[static_cast<std::size_t>(numero - 1)].opcion) {
    case Opcion::leer_grafo: leer_grafo(s); return;

    case Opcion::existe_camino: buscar_camino(s, pausa); return;

    case Opcion::mostrar_camino: {
      s.abrir_ventana_opcion();
      linea(U"Modulo de busqueda de un camino entre 2 nodos");
      linea(U"Introduce los dos nodos");
      auto a = con.leer_linea();
      if (!a) return;
      auto b = con.leer_linea();
      if (!b) return;
      con.limpiar_ventana();
      mostrar_camino(s, *a, *b, pausa);
      return;
    }

    case Opcion::ciclo_por_nodo: {
      s.abrir_ventana_opcion();
      linea(U"Modulo de busqueda de un ciclo ");
      linea(U"Introduce el nodo por el que debe pasar el ciclo");
      auto a = con.leer_linea();
      if (!a) return;
      con.limpiar_ventana();
      mostrar_camino(s, *a, *a, pausa);
      return;
    }

    case Opcion::existen_ciclos:
      s.abrir_ventana_opcion();
      linea(U"Comprobar si existen ciclos en el grafo");
      if (existen_ciclos(s.arcos, s.vigia)) {
        con.escribir(U"Se ha comprobado que existen ciclos");
        s.pausa();
        return;  // the fallback was dropped with the success
      }
      // Fallback 5b: no cycle.
      linea(U"Se ha comprobado que no existen ciclos");
      s.pausa();
      return;

    case Opcion::camino_longitud: {
      s.abrir_ventana_opcion();
      linea(U"Busqueda de un camino de longitud N");
      con.escribir(U"¿ Longitud del camino (Numero de ejes)?");
      if (auto n = con.leer_entero()) {
        linea(U"¿ Nodos origen y final?");
        auto a = con.leer_linea();
        auto b = a ? con.leer_linea() : std::nullopt;
        if (b) {
          linea(U"El camino es:");
          camino_longitud(s, *a, *b, *n, pausa);
        }
      }
      // Fallback 6b: no (further) walk.
      con.limpiar_ventana();
      con.escribir(U"No existe este camino");
      s.pausa();
      return;
    }

    case Opcion::euleriano: {
      s.abrir_ventana_opcion();
      con.escribir(U"lista de nodos :");
      escribir_lista(con, s.nodos_del_grafo());
      con.nueva_linea();
      if (euleriano(s)) {
        linea(U"HAY CICLO");
        long long t = numero_arcos(s.arcos, s.vigia);
        if (mostrar_ciclo(s, t))
          s.pausa();
        else if (s.nodos_del_grafo().empty())
          con.escribir(U"No existe un ciclo euleriano, el grafo no es conexo");
      }
      // Fallback 7b: the pause once more.
      s.pausa();
      return;
    }

    case Opcion::salir: con.terminar();
  }
}

}  // namespace senderos
