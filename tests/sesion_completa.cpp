// A whole session of each program, every option with further answers asked
// for, run headless: the ground for the memory checker.
#include <cstdio>

#include "apoyo.hpp"

using namespace senderos;
using namespace senderos::prueba;

namespace {

// The menu number of each option in senderos, mapped for senderos2.
int numero(int opcion, bool alternativo) {
  static const int kAlt[] = {0, 1, 3, 4, 5, 6, 7, 2, 8};
  return alternativo ? kAlt[opcion] : opcion;
}

int sesion(bool alt) {
  Guion g = con_grafo({{U"a", U"b"}, {U"b", U"c"}, {U"c", U"a"}, {U"a", U"c"}, {U"Ávila", U"a"}});
  auto opcion = [&](int n, std::vector<std::u32string> lineas, int otras_teclas) {
    g = elegir(numero(n, alt), g);
    for (const auto& l : lineas) g.linea(l);
    for (int i = 0; i < otras_teclas; ++i) g.car(U'x');
    g.car(U's');
  };
  opcion(2, {U"a", U"c"}, 1);
  opcion(3, {U"a", U"c"}, 2);
  opcion(4, {U"a"}, 1);
  opcion(5, {}, 0);
  opcion(6, {U"4", U"a", U"c"}, 1);
  opcion(7, {}, 0);
  g = elegir(1, g);
  g.linea(U"x").linea(U"y").linea(U"y").linea(U"z").linea(U"z").linea(U"x").enter().enter().car(U's');
  opcion(7, {}, 1);
  g = elegir(8, g);
  Ejecucion e = ejecutar(g, alt, false);
  // Every key read: the session went through every option and ended in "Salir".
  if (e.leidas != g.teclas.size()) return 1;
  for (const char* texto : {"Si existe el camino buscado", "El camino es:", "Modulo de busqueda de un ciclo",
                            "Se ha comprobado que existen ciclos", "Busqueda de un camino de longitud N",
                            "lista de nodos :a b c Ávila", "HAY CICLO\nx y z "})
    if (e.grabado.find(texto) == std::string::npos) return 1;
  return e.estado;
}

}  // namespace

int main() {
  int a = sesion(false), b = sesion(true);
  std::printf("senderos: %d, senderos2: %d\n", a, b);
  return a == 0 && b == 0 ? 0 : 1;
}
