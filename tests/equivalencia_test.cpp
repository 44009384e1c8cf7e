// The fast searches against the literal ones on many random small graphs:
// every answer, in order, and every text the options write.
#include <gtest/gtest.h>

#include "apoyo.hpp"
#include "cycles/ciclos.hpp"
#include "cycles/dialogos/euleriano.hpp"
#include "cycles/grados.hpp"
#include "oracle/literal.hpp"
#include "paths/respuestas.hpp"

namespace senderos {
namespace {

using namespace prueba;

// The recorded output is UTF-32, so expected lists are converted to match. The prueba:: qualifier
// is needed: a plain texto(l) would find this function first and call itself without end.
std::u32string texto(const lista_nodos& l) { return de_utf8(prueba::texto(l)); }

TEST(Equivalencia, BusquedasRespuestaARespuesta) {
  // The fixed seed makes a failing case number, shown by the trace below, come up again on the
  // next run.
  AzarPequeno azar(20261222);
  for (int caso = 0; caso < 3000; ++caso) {
    Pares pares = azar.grafo();
    AlmacenArcos a = almacen(pares);
    literal::Almacen l = almacen_literal(pares);
    const lista_nodos nodos = l.nodos_del_grafo();
    SCOPED_TRACE(caso);
    ASSERT_EQ(NodosDelGrafo(a).lista(), nodos);

    for (int q = 0; q < 4; ++q) {
      // About one end in ten is zz instead of a drawn name, so the searches are also asked about a
      // name from outside the generator's usual choice.
      nodo i = azar.entre(0, 9) == 0 ? U"zz" : azar.nombre(7);
      nodo f = azar.entre(0, 9) == 0 ? U"zz" : azar.nombre(7);
      ASSERT_EQ(caminos(a, i, f), caminos(l, i, f));
      // Lengths start at -1, so the negative and zero cases have to agree as well.
      int k = azar.entre(-1, 7);
      ASSERT_EQ(paseos(a, i, f, k, 40), paseos(l, i, f, k, 40));
    }

    ASSERT_EQ(existen_ciclos(a), literal::existen_ciclos(l));
    ASSERT_EQ(numero_arcos(a), literal::numero_arcos(l, nodos));
    // One counter serves all the nodes in turn, so anything left behind by one count would show up
    // as a wrong degree in the next.
    ContadorGrados grados(a);
    for (const nodo& n : nodos) ASSERT_EQ(grados.grado(a.id(n)), literal::grado(l, n));

    TerminalGuion t({});
    Consola con(t);
    con.crear_ventana(1, 7, 7, U"", 0, 0, 25, 80);
    std::u32string escrito;
    // From here on what the console writes is collected in escrito, which lets the checks compare
    // the text as well as the returned value.
    con.grabar(&escrito);
    // The store is moved into the session, so the direct comparisons on a have to come before this
    // line; later ones use s.arcos, while l is still intact.
    Sesion s{con, std::move(a)};
    auto esperado = literal::euleriano(l, nodos);
    ASSERT_EQ(euleriano(s), esperado.resultado);
    ASSERT_EQ(escrito, esperado.mensaje);
    if (esperado.resultado) {
      long long k = numero_arcos(s.arcos);
      // Drops what euleriano wrote, so that the next comparison sees only the text of
      // mostrar_ciclo. When there is no cycle to show, that text must be empty.
      escrito.clear();
      auto ciclo = literal::mostrar_ciclo(l, nodos, k);
      ASSERT_EQ(mostrar_ciclo(s, k), ciclo.has_value());
      ASSERT_EQ(escrito, ciclo ? texto(*ciclo) : U"");
    }
  }
}

// Larger graphs for the path search, where pruning dead nodes matters most.
TEST(Equivalencia, CaminosEnGrafosMayores) {
  AzarPequeno azar(1234);
  for (int caso = 0; caso < 2000; ++caso) {
    Pares pares = azar.grafo(12, 30);
    AlmacenArcos a = almacen(pares);
    literal::Almacen l = almacen_literal(pares);
    SCOPED_TRACE(caso);
    for (int q = 0; q < 6; ++q) {
      nodo i = azar.nombre(12), f = azar.nombre(12);
      ASSERT_EQ(caminos(a, i, f), caminos(l, i, f));
    }
  }
}

// What each option writes, built from the literal searches, against what the
// whole program writes, with every pause answered by a key other than s.
const std::u32string P = de_utf8(prueba::P);

std::vector<std::u32string> literal_caminos(const literal::Almacen& a, const nodo& i, const nodo& f) {
  std::vector<std::u32string> r;
  for (const auto& c : caminos(a, i, f)) r.push_back(de_utf8(c));
  return r;
}

std::u32string esperado_2(const literal::Almacen& a, const nodo& i, const nodo& f) {
  std::u32string r =
      U"Modulo de busqueda de un camino entre dos nodos\nIntroduce los dos nodos\n" + i + U"\n" + f + U"\n\f";
  auto c = literal_caminos(a, i, f);
  if (c.empty()) return r + U"No existe ningun camino\n" + P;
  // The message and its pause come once for each path found, without the path itself: two paths
  // give it twice.
  for (std::size_t k = 0; k < c.size(); ++k) r += U"Si existe el camino buscado \n" + P;
  return r;
}

std::u32string esperado_3(const literal::Almacen& a, const nodo& i, const nodo& f) {
  std::u32string r =
      U"Modulo de busqueda de un camino entre 2 nodos\nIntroduce los dos nodos\n" + i + U"\n" + f + U"\n\f";
  auto c = literal_caminos(a, i, f);
  if (c.empty()) return r + U"No existe ningun camino\n" + P + P;
  // Each path found brings the heading and then the whole list again, not just its own line. Two
  // paths give two headings, four lines and, with the final one, five pauses.
  for (std::size_t k = 0; k < c.size(); ++k) {
    r += U"Si existe el camino buscado \nEl camino es:\n";
    for (const auto& linea : c) r += linea + P;
  }
  return r + P;
}

std::u32string esperado_6(const literal::Almacen& a, int n, const nodo& i, const nodo& f) {
  std::u32string r = U"Busqueda de un camino de longitud N\n¿ Longitud del camino (Numero de ejes)?" +
                     de_utf8(std::to_string(n)) + U"\n¿ Nodos origen y final?\n" + i + U"\n" + f +
                     U"\nEl camino es:\n";
  for (const auto& linea : paseos(a, i, f, n, 1000)) r += de_utf8(linea) + P;
  // This closing message comes after the walks too, not only when none was found.
  return r + U"\fNo existe este camino" + P;
}

std::u32string esperado_7(const literal::Almacen& a, const lista_nodos& l) {
  std::u32string r = U"lista de nodos :" + texto(l) + U"\n";
  auto v = literal::euleriano(a, l);
  if (!v.resultado) return r + v.mensaje + P;
  r += U"HAY CICLO\n";
  // The walk is asked for with the number of distinct arcs, and a shown walk is followed by two
  // pauses. Without one there is a single pause, and only an empty graph gets the message about
  // not being connected before it.
  if (auto c = literal::mostrar_ciclo(a, l, literal::numero_arcos(a, l))) return r + texto(*c) + P + P;
  if (l.empty()) r += U"No existe un ciclo euleriano, el grafo no es conexo";
  return r + P;
}

TEST(Equivalencia, TextosDeLasOpciones) {
  AzarPequeno azar(7);
  for (int caso = 0; caso < 150; ++caso) {
    Pares pares;
    for (const auto& par : azar.grafo())
      if (!par.first.empty()) pares.push_back(par);  // an empty first line ends the input
    literal::Almacen a = almacen_literal(pares);
    bool alt = azar.entre(0, 1) == 1;
    auto numero = [&](int senderos) {
      // Indexed by the usual option number: 7 becomes 2 in the alternate menu and 2 to 6 move up
      // by one, while 1 and 8 keep their places.
      static const int kAlt[] = {0, 1, 3, 4, 5, 6, 7, 2, 8};
      return alt ? kAlt[senderos] : senderos;
    };
    nodo i = azar.nombre(7), f = azar.nombre(7);
    int n = azar.entre(-1, 5);
    SCOPED_TRACE(caso);

    struct Consulta {
      int opcion;
      std::vector<std::u32string> lineas;
      std::u32string esperado;
    };
    // The expected texts all come from the literal store, before the program runs. For option 5
    // the text ends in a newline only when there are no cycles. Option 4 is left empty here and
    // filled in below by its position, index 2, so reordering the list means changing that index.
    std::vector<Consulta> consultas = {
        {2, {i, f}, esperado_2(a, i, f)},
        {3, {i, f}, esperado_3(a, i, f)},
        {4, {i}, U""},
        {5,
         {},
         std::u32string(U"Comprobar si existen ciclos en el grafo\n") +
             (literal::existen_ciclos(a) ? U"Se ha comprobado que existen ciclos"
                                         : U"Se ha comprobado que no existen ciclos\n") +
             P},
        {6, {de_utf8(std::to_string(n)), i, f}, esperado_6(a, n, i, f)},
        {7, {}, esperado_7(a, a.nodos_del_grafo())},
    };
    consultas[2].esperado = esperado_3(a, i, i);
    {
      // Option 4 is option 3 with one name for both ends; only the heading differs.
      std::u32string& e = consultas[2].esperado;
      // This heading stops just before the form feed, so the substr below keeps the form feed and
      // everything after it. The new heading echoes the name once, since option 4 asks for only
      // one.
      std::u32string viejo =
          U"Modulo de busqueda de un camino entre 2 nodos\nIntroduce los dos nodos\n" + i + U"\n" + i + U"\n";
      e = U"Modulo de busqueda de un ciclo \nIntroduce el nodo por el que debe pasar el ciclo\n" + i + U"\n" +
          e.substr(viejo.size());
    }
    for (const auto& q : consultas) {
      Pares p(pares);
      auto e = consulta(p, numero(q.opcion), q.lineas, otras(60), alt);
      if (e.estado != 0) continue;  // more answers than keys: nothing to compare in full
      // EXPECT rather than ASSERT, so a difference in one option does not keep the remaining ones
      // from being compared.
      EXPECT_EQ(de_utf8(ultimo_turno(e)), q.esperado) << "opcion " << q.opcion;
    }
  }
}

}  // namespace
}  // namespace senderos
