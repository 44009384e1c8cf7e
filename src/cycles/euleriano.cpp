#include "cycles/euleriano.hpp"

#include "graph/componentes.hpp"
#include "paths/camino.hpp"
#include "paths/camino_longitud.hpp"

namespace senderos {

namespace {

// Counts distinct neighbours with one marker array reused across nodes: the
// node being counted is its own stamp.
class Contador {
 public:
  explicit Contador(const AlmacenArcos& arcos) : arcos_(arcos), marca_(arcos.num_nodos(), -1) {}

  long long sucesores(int n) {
    long long k = 0;
    for (int m : arcos_.sucesores_de(n)) k += contar(n, m);
    return k;
  }
  long long grado(int n) {
    long long k = sucesores(n);
    for (int m : arcos_.predecesores_de(n)) k += contar(n, m);
    return k;
  }

 private:
  int contar(int sello, int m) {
    if (marca_[m] == sello) return 0;
    marca_[m] = sello;
    return 1;
  }
  const AlmacenArcos& arcos_;
  std::vector<int> marca_;
};

// The node numbers of l. The graph's own node list holds the names in the
// order the store numbered them, which is checked without hashing.
std::vector<int> numeros(const AlmacenArcos& arcos, const lista_nodos& l) {
  std::vector<int> r(l.size());
  bool en_orden = static_cast<int>(l.size()) == arcos.num_nodos();
  for (std::size_t i = 0; en_orden && i < l.size(); ++i) en_orden = l[i] == arcos.nombre(static_cast<int>(i));
  for (std::size_t i = 0; i < l.size(); ++i) r[i] = en_orden ? static_cast<int>(i) : arcos.id(l[i]);
  return r;
}

}  // namespace

long long grado(const AlmacenArcos& arcos, const nodo& n) {
  int i = arcos.id(n);
  return i == AlmacenArcos::kNinguno ? 0 : Contador(arcos).grado(i);
}

long long num_sucesores(const AlmacenArcos& arcos, const nodo& n) {
  int i = arcos.id(n);
  return i == AlmacenArcos::kNinguno ? 0 : Contador(arcos).sucesores(i);
}

long long numero_arcos(const AlmacenArcos& arcos, const lista_nodos& l) {
  Contador contador(arcos);
  long long total = 0;
  for (int i : numeros(arcos, l))
    if (i != AlmacenArcos::kNinguno) total += contador.sucesores(i);
  return total;
}

int grados_pares(Sesion& s, const lista_nodos& l) {
  Contador contador(s.arcos);
  for (int i : numeros(s.arcos, l)) {
    long long d = i == AlmacenArcos::kNinguno ? 0 : contador.grado(i);
    if (d % 2 != 0) {
      s.consola.escribir(U" No existe ciclo euleriano, hay un vertice de grado impar");
      return 0;
    }
  }
  return 1;
}

bool conectado(const AlmacenArcos& arcos, const nodo& n, const lista_nodos& l) {
  int a = arcos.id(n);
  for (const nodo& m : l) {
    int b = arcos.id(m);
    if (!hay_camino(arcos, a, b) && !hay_camino(arcos, b, a)) return false;
  }
  return true;
}

namespace {

// Whether every two nodes of the graph are joined by a path in at least one
// direction: the components, in topological order, must form a chain.
bool semiconexo(const AlmacenArcos& arcos) {
  Componentes c = componentes(arcos);
  // Arcs between components go from a higher number to a lower one, so the
  // chain is c-1 -> c-2 -> ... -> 0.
  std::vector<char> enlazada(c.cantidad, 0);
  for (const auto& a : arcos.arcos())
    if (c.de[a.desde] == c.de[a.hasta] + 1) enlazada[c.de[a.desde]] = 1;
  for (int k = 1; k < c.cantidad; ++k)
    if (!enlazada[k]) return false;
  return true;
}

// The node list holds each stored node once.
bool es_lista_del_grafo(const AlmacenArcos& arcos, const lista_nodos& l) {
  if (static_cast<int>(l.size()) != arcos.num_nodos()) return false;
  std::vector<char> visto(l.size(), 0);
  for (int i : numeros(arcos, l)) {
    if (i == AlmacenArcos::kNinguno || visto[i]) return false;
    visto[i] = 1;
  }
  return true;
}

}  // namespace

int conexo(Sesion& s, const lista_nodos& l) {
  bool ok;
  if (es_lista_del_grafo(s.arcos, l)) {
    ok = semiconexo(s.arcos);
  } else {
    ok = true;
    for (std::size_t i = 0; ok && i < l.size(); ++i)
      ok = conectado(s.arcos, l[i], lista_nodos(l.begin() + static_cast<long>(i) + 1, l.end()));
  }
  if (ok) return 1;
  s.consola.escribir(U"No existe un ciclo euleriano, el grafo no es conexo");
  return 0;
}

int euleriano(Sesion& s, const lista_nodos& l) {
  if (!grados_pares(s, l)) return 0;
  if (!conexo(s, l)) return 0;
  return 1;
}

bool mostrar_ciclo(Sesion& s, const lista_nodos& l, long long k) {
  if (k < 1 || l.empty()) return false;
  Componentes c = componentes(s.arcos);
  std::vector<long long> periodo = periodos(s.arcos, c);
  for (int h : numeros(s.arcos, l)) {
    if (h == AlmacenArcos::kNinguno) continue;
    // Every closed walk stays in one component, and its length is a multiple
    // of the component's period.
    long long p = periodo[c.de[h]];
    if (p == 0 || k % p != 0) continue;
    CaminoLongitud paseo(s.arcos, h, h, k, &c.de, c.de[h]);
    if (auto camino = paseo.siguiente()) {
      escribir_lista(s.consola, s.arcos, *camino);
      return true;
    }
  }
  return false;
}

}  // namespace senderos
