// The queries a script can ask on the command line, one row each: its name,
// the arguments it takes, the search that streams its answers as node
// sequences, and the form of those answers. The runner, the output forms and
// --consultas work from the row alone.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graph/almacen_arcos.hpp"

namespace senderos {

// What kind of value an argument holds.
struct Argumento {
  std::string_view nombre;  // --desde=, and its place in a --consultas line
  enum Clase { nodo, entero } clase;
  long long minimo = 0, maximo = 0;  // for entero
};
// Every argument a query may take; a query names the ones it needs.
std::span<const Argumento> argumentos_de_consulta();
const Argumento* buscar_argumento(std::string_view nombre);

// The values of a query's arguments once the graph is loaded: a node by its
// number (AlmacenArcos::kNinguno when no arc has that name), an integer, and
// each as given, in UTF-8.
class Valores {
 public:
  struct Valor {
    const Argumento* argumento;
    std::string texto;
    int nodo = AlmacenArcos::kNinguno;
    long long entero = 0;
  };
  void anadir(Valor v) { valores_.push_back(std::move(v)); }
  int nodo(std::string_view argumento) const { return dado(argumento).nodo; }
  long long entero(std::string_view argumento) const { return dado(argumento).entero; }
  // An argument that may be left out: `omision` when it was.
  long long entero_o(std::string_view argumento, long long omision) const;
  // Whether an argument that may be left out was given.
  bool lleva(std::string_view argumento) const { return buscar(argumento) != nullptr; }
  const std::vector<Valor>& todos() const { return valores_; }
  // The names given for node arguments that are no node of the graph, each
  // once, in the order of the arguments.
  std::vector<std::string_view> desconocidos() const;

 private:
  const Valor* buscar(std::string_view argumento) const;
  const Valor& dado(std::string_view argumento) const;
  std::vector<Valor> valores_;
};

// How the answers of a query are read.
enum class Forma {
  caminos,    // each answer a path, cycle or walk (or a component); none at all is an answer of its own
  si_no,      // the first answer means yes, none means no
  veredicto,  // yes with the nodes of the one answer, or no with the reason the search gives
  recorrido,  // the one walk, or (with no yes before it) the reason the search gives
  nodos,      // each answer one node; with none, the cycle the search gives, if it gives one
  partes,     // each answer nodes that no other answer holds (a component)
};

// What the pictures of a query's answers are.
enum class Figura {
  cada_respuesta,  // a picture of each answer, its nodes and arcs marked
  nodos_juntos,    // one picture of all the answers, their nodes marked
  componentes,     // one picture, each answer of more than one node in a colour of its own
  orden,           // one picture, the nodes in ranks by the order of the answers
};

// Why a search gave no answer: the reason's words, or the nodes of the
// cycle that keeps the graph from having an order. Neither, no reason.
struct Motivo {
  std::string texto;
  std::vector<int> ciclo;
  Motivo() = default;
  Motivo(std::string t) : texto(std::move(t)) {}  // the words alone
  bool dado() const { return !texto.empty() || !ciclo.empty(); }
};

using RespuestaNodos = Respuesta<std::span<const int>>;

struct Consulta {
  std::string_view nombre;
  std::vector<std::string_view> argumentos;  // names of argumentos_de_consulta(), in line order
  Forma forma;
  // Streams the answers; when it gives none, what it returns is the reason
  // (for Forma::veredicto and Forma::recorrido, and a cycle for Forma::nodos;
  // none otherwise). A search with words for its reason returns them alone.
  std::function<Motivo(const AlmacenArcos& arcos, const Valores& valores, const RespuestaNodos& respuesta,
                       const Vigia& vigia)>
      buscar;
  // How many of the last arguments may be left out.
  std::size_t opcionales = 0;
  // Each answer a cycle written without its first node again at the end: a
  // picture closes it.
  bool cerrada = false;
  Figura figura = Figura::cada_respuesta;
  std::size_t obligatorios() const { return argumentos.size() - opcionales; }
};

std::span<const Consulta> consultas();
const Consulta* buscar_consulta(std::string_view nombre);

}  // namespace senderos
