// Large inputs: no recursion on the machine stack, no crash, answers intact.
#include <gtest/gtest.h>

#include "apoyo.hpp"
#include "cycles/ciclos.hpp"
#include "cycles/dialogos/euleriano.hpp"
#include "cycles/grados.hpp"

namespace senderos {
namespace {

using namespace prueba;

TEST(Limites, PaseoDe32767ArcosPorLaOpcion6) {
  auto e = consulta({{U"a", U"b"}, {U"b", U"a"}}, 6, {U"32767", U"a", U"b"}, otras(2));
  EXPECT_EQ(e.estado, 0);
  std::string t = ultimo_turno(e);
  // The marker is 14 characters long with its line break, so desde falls on the first name. Each
  // name takes two characters with its space, hence 65534 for 32767 names.
  auto desde = t.find("El camino es:\n") + 14;
  auto hasta = t.find("\nPulsa S", desde);
  std::string linea = t.substr(desde, hasta - desde);
  EXPECT_EQ(linea.size(), 2U * 32767);  // "a b a b ... a " : 32767 names
  EXPECT_EQ(linea.substr(0, 6), "a b a ");
}

TEST(Limites, AnilloGrandeEnLaOpcion7) {
  // A ring of 200,000 nodes passes both checks, and its closed walk has
  // 200,000 arcs.
  const int n = 200000;
  TerminalGuion t({}, false);
  Consola con(t);
  con.crear_ventana(1, 7, 7, U"", 0, 0, 25, 80);
  con.crear_ventana(3, 7, 7, U"", 4, 2, 7, 75);
  Sesion s{con, {}};
  auto nombre = [](int i) { return U"v" + de_utf8(std::to_string(i)); };
  // The remainder closes the ring: the last arc goes from v199999 back to v0. indexar comes after
  // the last arc and before the first query.
  for (int i = 0; i < n; ++i) s.arcos.guardar_arco(nombre(i), nombre((i + 1) % n));
  s.arcos.indexar();
  ASSERT_EQ(s.nodos_del_grafo().size(), n);
  EXPECT_TRUE(existen_ciclos(s.arcos));
  EXPECT_EQ(euleriano(s), 1);
  long long k = numero_arcos(s.arcos);
  EXPECT_EQ(k, n);
  std::u32string escrito;
  // Recording starts only here, so that escrito holds what mostrar_ciclo writes and nothing from
  // the checks before it.
  con.grabar(&escrito);
  ASSERT_TRUE(mostrar_ciclo(s, k));
  EXPECT_EQ(escrito.substr(0, 6), U"v0 v1 ");
  // "v199999 " is 8 characters; ending on it shows that v0 is not repeated to close the walk.
  EXPECT_EQ(escrito.substr(escrito.size() - 8), U"v199999 ");
}

TEST(Limites, UnNombrePegadoNoPasaDe127) {
  Guion g = elegir(1, Guion{}.car(U' '));
  g.linea(std::u32string(300, U'x')).linea(U"b").enter().enter();
  TerminalGuion t(g.teclas, false);
  t.pegar(true);
  Programa p(t, tabla_menu(false));
  p.arranque();
  // An ASSERT, because the next line reads element 0 of the list.
  ASSERT_EQ(p.sesion().nodos_del_grafo().lista().size(), 2U);
  EXPECT_EQ(p.sesion().nodos_del_grafo().lista()[0], std::u32string(127, U'x'));
}

}  // namespace
}  // namespace senderos
