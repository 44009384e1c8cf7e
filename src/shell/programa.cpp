#include "shell/programa.hpp"

#include "cycles/ciclos.hpp"
#include "cycles/euleriano.hpp"
#include "graph/leer_grafo.hpp"
#include "menu1/menu.hpp"
#include "paths/camino_longitud.hpp"
#include "paths/opciones_camino.hpp"

namespace senderos {

// ---------------------------------------------------------------- shared steps

void Sesion::pausa() {
  consola.nueva_linea();
  consola.escribir(U"Pulsa S para seguir");
  consola.nueva_linea();
  auto c = consola.leer_caracter();
  if (c && *c == U's') {
    consola.quitar_ventana();
    consola.activar_ventana(1);
    throw FinTurno{};
  }
}

void Sesion::abrir_ventana_opcion() {
  consola.crear_ventana(3, kAtributoVentana, kAtributoVentana, U"", 4, 2, 7, 75);
  consola.activar_ventana(3);
}

// ---------------------------------------------------------------- the loop

Programa::Programa(Terminal& terminal, const std::vector<EntradaMenu>& tabla)
    : consola_(terminal), sesion_{consola_, {}, {}}, tabla_(tabla) {
  for (const auto& e : tabla_) opciones_menu_.push_back(e.texto);
}

int Programa::arranque() {
  try {
    consola_.crear_ventana(1, kAtributoVentana, kAtributoVentana, U"", 0, 0, 25, 80);
    presentacion();
    for (;;) {
      try {
        bucle_menu();
        // The turn failed with nothing left to resume.
        consola_.terminar();
      } catch (const FinTurno&) {
      }
    }
  } catch (const FinPrograma& fin) {
    return fin.estado;
  }
}

void Programa::presentacion() {
  Consola& con = consola_;
  con.crear_ventana(6, kAtributoVentana, kAtributoVentana, U"", 4, 4, 15, 50);
  con.activar_ventana(6);
  auto linea = [&](std::u32string_view texto, int saltos) {
    con.escribir(texto);
    for (int i = 0; i < saltos; ++i) con.nueva_linea();
  };
  linea(U" PROGRAMA PARA BUSCAR CAMINOS EN UN GRAFO ", 3);
  linea(U" El grafo se introduce del siguiente modo:", 1);
  linea(U"(Nodo-a,Nodo-b), donde cada una de  estas ", 1);
  linea(U"parejas representa un arco del grafo.", 2);
  linea(U"A continuacion se dan diversas  opciones", 1);
  linea(U"utilizando para ello un menu.", 3);
  linea(U"Pulsa cualquier tecla para seguir ", 1);
  if (!con.leer_caracter()) con.terminar();
  con.quitar_ventana();
  con.activar_ventana(1);
}

void Programa::bucle_menu() {
  Consola& con = consola_;
  con.limpiar_ventana();
  con.activar_ventana(1);
  con.poner_cursor(4, 4);
  con.escribir(U"Elige una opcion del menu");
  auto numero = menu(con, 8, 20, opciones_menu_);
  if (!numero) return;
  ejecutar_opcion(*numero);
}

// ---------------------------------------------------------------- the dispatcher

void Programa::ejecutar_opcion(int numero) {
  if (numero < 1 || numero > static_cast<int>(tabla_.size())) return;  // Esc: nothing runs
  Sesion& s = sesion_;
  Consola& con = consola_;
  auto pausa = [&s] { s.pausa(); };
  auto linea = [&](std::u32string_view texto) {
    con.escribir(texto);
    con.nueva_linea();
  };

  switch (tabla_[numero - 1].opcion) {
    case Opcion::leer_grafo:
      leer_grafo(s);
      return;

    case Opcion::existe_camino:
      buscar_camino(s, pausa);
      return;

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
      if (existen_ciclos(s.arcos)) {
        con.escribir(U"Se ha comprobado que existen ciclos");
        s.pausa();
        return;  // the fallback was dropped with the success
      }
      // Fallback: no cycle.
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
      // Fallback: no (further) walk.
      con.limpiar_ventana();
      con.escribir(U"No existe este camino");
      s.pausa();
      return;
    }

    case Opcion::euleriano: {
      s.abrir_ventana_opcion();
      const lista_nodos& nodos = s.nodos_del_grafo.lista();
      con.escribir(U"lista de nodos :");
      escribir_lista(con, nodos);
      con.nueva_linea();
      if (euleriano(s, nodos)) {
        linea(U"HAY CICLO");
        long long t = numero_arcos(s.arcos, nodos);
        if (mostrar_ciclo(s, nodos, t))
          s.pausa();
        else if (nodos.empty())
          con.escribir(U"No existe un ciclo euleriano, el grafo no es conexo");
      }
      // Fallback: the pause once more.
      s.pausa();
      return;
    }

    case Opcion::salir:
      con.terminar();
  }
}

}  // namespace senderos
