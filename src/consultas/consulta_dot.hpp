// The DOT text of a picture, which cgraph, dot and any other reader of DOT
// read back as it was meant: names as IDs that hold them byte for byte,
// labels with their escapes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace senderos {

// A text for a label, which is read for escapes (\\n, \\N...): a backslash in
// a name stays one.
std::string escapar(std::string_view texto);
// A long name's label in lines (escaped as escapar does).
std::string en_lineas(std::string_view nombre);
// nombre="valor", the value quoted.
std::string atributo(std::string_view nombre, std::string_view valor);

// A node's name as a DOT ID that cgraph reads back as the same bytes;
// nothing when no DOT text holds it (an odd run of backslashes before a
// quote or at the end, and angle brackets that do not pair up).
std::optional<std::string> id_dot(std::string_view nombre);

// One picture's DOT text, statement by statement.
class TextoDot {
 public:
  explicit TextoDot(const std::string& nombre) { texto_ = "digraph " + nombre + " {\n"; }
  // The graph's attributes, and the nodes' besides their label, which is
  // their name unless they say otherwise.
  void grafo(std::string_view atributos, std::string_view de_los_nodos = "") {
    texto_ += "\tgraph [" + std::string(atributos) + "];\n\tnode [label=\"\\N\"" + std::string(de_los_nodos) +
              "];\n";
  }
  void nodo(std::string_view id, std::string_view atributos) {
    texto_ += "\t" + std::string(id);
    cerrar(atributos);
  }
  void arco(std::string_view desde, std::string_view hasta, std::string_view atributos) {
    texto_ += "\t" + std::string(desde) + " -> " + std::string(hasta);
    cerrar(atributos);
  }
  // Nodes laid out in one rank.
  void mismo_rango(const std::vector<std::string>& ids) {
    texto_ += "\t{ rank=same;";
    for (const std::string& id : ids) texto_ += " " + id + ";";
    texto_ += " }\n";
  }
  std::string fin() { return texto_ + "}\n"; }

 private:
  void cerrar(std::string_view atributos) {
    if (!atributos.empty()) texto_ += " [" + std::string(atributos) + "]";
    texto_ += ";\n";
  }
  std::string texto_;
};

}  // namespace senderos
