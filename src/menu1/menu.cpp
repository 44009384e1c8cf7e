/*
 * Shows a list of options in a framed window and lets the keyboard move a bar over them until one
 * is chosen. The window is sized from the option count and the longest text, then shifted to fit
 * the screen. The key loop works with 0-based rows, and the result is turned into the caller's
 * 1-based numbering at the end.
 */
#include "menu1/menu.hpp"

#include "menu1/tecla.hpp"

namespace senderos {

int longitud_maxima(const std::vector<std::u32string>& opciones) {
  int l = 0;
  for (const auto& t : opciones)
    if (static_cast<int>(Consola::longitud_texto(t)) > l) l = static_cast<int>(t.size());
  return l;
}

int contar_opciones(const std::vector<std::u32string>& opciones) { return static_cast<int>(opciones.size()); }

// Moves the window up or left just enough to end on the screen.
Esquina ajustar_posicion(int fila, int columna, int alto, int ancho) {
  return {fila < kFilas - alto ? fila : kFilas - alto,
          columna < kColumnas - ancho ? columna : kColumnas - ancho};
}

namespace {

void escribir_opciones(Consola& con, const std::vector<std::u32string>& opciones, int longitud) {
  for (int i = 0; i < static_cast<int>(opciones.size()); ++i) con.escribir_campo(i, 0, longitud, opciones[i]);
}

// The key loop: the index chosen, -1 for Esc, nothing when a key read fails.
std::optional<int> elegir_opcion(Consola& con, int n, int longitud, int barra) {
  for (;;) {
    con.color_campo(barra, 0, longitud, kAtributoBarra);
    con.poner_cursor(barra, 0);
    auto t = leer_tecla(con);
    if (!t) return std::nullopt;
    switch (t->tipo) {
      case Tecla::Tipo::esc: return -1;
      case Tecla::Tipo::cr: return barra;
      case Tecla::Tipo::ftast:
        if (t->n == 10) return barra;
        break;
      case Tecla::Tipo::up:
        // The row being left is recoloured before the index moves: from row 2, row 2 turns
        // visited, barra becomes 1, and the next turn of the loop paints row 1.
        if (barra > 0) con.color_campo(barra--, 0, longitud, kAtributoVisitado);
        break;
      case Tecla::Tipo::down:
        if (barra < n - 1) con.color_campo(barra++, 0, longitud, kAtributoVisitado);
        break;
      default: break;
    }
  }
}

}  // namespace

std::optional<int> menu(Consola& con, int fila, int columna, const std::vector<std::u32string>& opciones,
                        int barra) {
  int l = longitud_maxima(opciones);
  int n = contar_opciones(opciones);
  // Checked before the window exists, so this return has nothing to remove and the key loop has at
  // least one row.
  if (n == 0) return kMenuVacio;
  int alto = n + 2, ancho = l + 4;
  Esquina e = ajustar_posicion(fila, columna, alto, ancho);
  con.crear_ventana(kVentanaMenu, kAtributoMenu, kAtributoMarcoMenu, U"", e.fila, e.columna, alto, ancho);
  escribir_opciones(con, opciones, l + 2);
  con.poner_cursor(0, 0);
  auto elegido = elegir_opcion(con, n, l + 2, barra >= 0 && barra < n ? barra : 0);
  if (!elegido) return std::nullopt;
  con.quitar_ventana();
  // Index 2 gives 3, and the -1 of Esc gives 0.
  return *elegido + 1;
}

}  // namespace senderos
