// Answers as pictures: the graph as a DOT digraph, one per answer, with the
// answer's nodes and arcs in red and the query's ends labelled with their
// role; or that digraph laid out by Graphviz's dot, as SVG. The DOT is
// written here; the layout runs in another process (consulta_maquetador).
#include "consultas/consulta_dibujo.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "consultas/consulta_documento.hpp"
#include "consultas/consulta_escritor.hpp"
#include "consultas/consulta_maquetador.hpp"
#include "consultas/consulta_textos.hpp"

namespace senderos {

namespace {

// A label is read for escapes (\n, \N...): a backslash in a name stays one.
std::string escapar(std::string_view texto) {
  std::string r;
  for (char c : texto) {
    if (c == '\\') r += '\\';
    r += c;
  }
  return r;
}

// Whether DOT's quotes hold `nombre` as cgraph writes it, each quote as \":
// its reader takes backslashes two at a time, so an odd run of them before
// a quote or at the end would end the quotes early or never.
bool cabe_entre_comillas(std::string_view nombre) {
  std::size_t seguidas = 0;
  for (char c : nombre) {
    if (c == '"' && seguidas % 2 == 1) return false;
    seguidas = c == '\\' ? seguidas + 1 : 0;
  }
  return seguidas % 2 == 0;
}
// Whether an HTML-like ID, <...>, holds it: its angle brackets pair up.
bool cabe_entre_angulos(std::string_view nombre) {
  int abiertos = 0;
  for (char c : nombre) {
    abiertos += c == '<' ? 1 : c == '>' ? -1 : 0;
    if (abiertos < 0) return false;
  }
  return abiertos == 0;
}
// A quoted DOT string, each quote as \": whole when cabe_entre_comillas.
std::string entre_comillas(std::string_view texto) {
  std::string r = "\"";
  for (char c : texto) {
    if (c == '"') r += '\\';
    r += c;
  }
  return r + '"';
}

// One picture's DOT text, statement by statement.
class TextoDot {
 public:
  explicit TextoDot(const std::string& nombre) { texto_ = "digraph " + nombre + " {\n"; }
  // The graph's attributes; a node's label is its name unless it says otherwise.
  void grafo(std::string_view atributos) {
    texto_ += "\tgraph [" + std::string(atributos) + "];\n\tnode [label=\"\\N\"];\n";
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

std::string atributo(std::string_view nombre, std::string_view valor) {
  return std::string(nombre) + "=" + entre_comillas(valor);
}

}  // namespace

std::optional<std::string> id_dot(std::string_view nombre) {
  if (cabe_entre_comillas(nombre)) return entre_comillas(nombre);
  // An HTML-like ID, which cgraph reads back as the same text.
  if (cabe_entre_angulos(nombre)) return "<" + std::string(nombre) + ">";
  return std::nullopt;
}

namespace {

// Colours for the components of more than one node, in turn.
constexpr const char* kColores[] = {"red",    "blue",  "darkgreen", "darkorange",
                                    "purple", "brown", "magenta",   "turquoise4",
                                    "gold3",  "navy",  "olivedrab", "deeppink4"};
constexpr const char* kRojo = kColores[0];

// How a picture draws its nodes and arcs beyond the graph's own look.
struct Aspecto {
  explicit Aspecto(const AlmacenArcos& arcos, const Dibujo& d)
      : color(static_cast<std::size_t>(arcos.num_nodos()), nullptr), color_arco(d.arcos.size(), nullptr) {}
  std::vector<const char*> color;       // of each node of the store; none, the graph's
  std::vector<const char*> color_arco;  // of each arc of the picture
  std::vector<int> rango;               // of each node of the store, if the picture has ranks; -1: none
  std::vector<long long> puesto;        // of each node, 1, 2, ..., shown below its name; 0: none
};

// The query's ends, by role (an end that is in no arc is drawn alone), and
// those of them that are nodes.
struct Extremos {
  std::map<std::string, std::string> papeles;
  std::vector<int> nodos;
};

Extremos extremos_de(const Valores& v) {
  Extremos e;
  for (const auto& valor : v.todos()) {
    if (valor.argumento->clase != Argumento::nodo || valor.texto.empty()) continue;
    std::string& papel = e.papeles[valor.texto];
    const std::string_view este = valor.argumento->nombre == "hasta" ? kPapelHasta : kPapelDesde;
    papel = papel.empty() || papel == este ? std::string(este) : std::string(kPapelAmbos);
    if (valor.nodo != AlmacenArcos::kNinguno) e.nodos.push_back(valor.nodo);
  }
  return e;
}

class EscritorDibujo : public Escritor {
 public:
  // SVG when `svg`, laid out by `maquetador` or by a writer's own.
  EscritorDibujo(const AlmacenArcos& arcos, std::FILE* f, bool svg, Maquetador* maquetador, Vigia vigia)
      : arcos_(arcos), f_(f), svg_(svg), maquetador_(maquetador), vigia_(std::move(vigia)), documento_(f) {
    if (svg_ && !maquetador_) {
      propio_ = std::make_unique<Maquetador>();
      maquetador_ = propio_.get();
    }
  }

  void respuesta(const Peticion& p, const Valores& v, const Resultado& r) override {
    if (p.consulta->figura != Figura::cada_respuesta && r.si) {
      // Drawn together once the query has given them all.
      juntas_.insert(juntas_.end(), r.nodos.begin(), r.nodos.end());
      cortes_.push_back(juntas_.size());
      return;
    }
    const Extremos e = extremos_de(v);
    // A cycle, an answer's or a reason's, is drawn closed.
    std::vector<int> cerrado;
    if ((p.consulta->cerrada || !r.si) && !r.nodos.empty()) {
      cerrado.assign(r.nodos.begin(), r.nodos.end());
      cerrado.push_back(r.nodos.front());
    }
    const Dibujo d = dibujo(arcos_, cerrado.empty() ? r.nodos : std::span<const int>(cerrado), e.nodos);
    if (svg_ && d.arcos.size() > kMaxArcosSvg)
      throw std::runtime_error("la respuesta " + std::to_string(r.numero) +
                               " es demasiado grande para dibujarla: " + std::to_string(d.arcos.size()) +
                               " arcos, más de " + std::to_string(kMaxArcosSvg) +
                               " (--salida=dot la escribe)");
    Aspecto a(arcos_, d);
    for (int n : r.nodos) a.color[static_cast<std::size_t>(n)] = kRojo;
    for (std::size_t i = 0; i < d.arcos.size(); ++i)
      if (d.de_la_respuesta[i]) a.color_arco[i] = kRojo;
    dibujar(p, d, a, e, titulo(p, v, r, d.parte), r.numero);
  }

  // The answers drawn together: the nodes they hold, each answer's nodes in
  // a colour of its own, or the nodes in ranks of the order.
  void acabar(const Peticion& p, const Valores& v) override {
    if (cortes_.empty()) return;
    const Extremos e = extremos_de(v);
    std::vector<int> dentro = e.nodos;
    dentro.insert(dentro.end(), juntas_.begin(), juntas_.end());
    const Dibujo d = dibujo(arcos_, {}, dentro);
    if (svg_ && (d.arcos.size() > kMaxArcosSvg || d.nodos.size() > kMaxArcosSvg))
      throw std::runtime_error(
          "las respuestas son demasiado grandes para dibujarlas: " + std::to_string(d.arcos.size()) +
          " arcos y " + std::to_string(d.nodos.size()) + " nodos, más de " + std::to_string(kMaxArcosSvg) +
          " (--salida=dot las escribe)");
    Aspecto a(arcos_, d);
    switch (p.consulta->figura) {
      case Figura::nodos_juntos:
        for (int n : juntas_) a.color[static_cast<std::size_t>(n)] = kRojo;
        break;
      case Figura::componentes: colorear_componentes(d, a); break;
      case Figura::orden: por_rangos(a); break;
      case Figura::cada_respuesta: break;
    }
    const auto numero = static_cast<long long>(cortes_.size());
    std::string t = cabeza(p, v) + std::to_string(numero) + " " +
                    std::string(numero == 1 ? kTituloRespuesta : kTituloRespuestas);
    if (d.parte) t += " (" + std::string(kTituloParte) + ")";
    dibujar(p, d, a, e, t, 1);
    juntas_.clear();
    cortes_.clear();
  }

  void terminar() override { documento_.escribir(); }

 private:
  // "linea 3: camino a c: ", as a title begins.
  static std::string cabeza(const Peticion& p, const Valores& v) {
    std::string t = p.linea ? std::string(kTituloLinea) + " " + std::to_string(p.linea) + ": " : "";
    t += p.consulta->nombre;
    for (const auto& valor : v.todos()) t += " " + valor.texto;
    return t + ": ";
  }
  // "camino a c: respuesta 1", "existe a c: si", "euleriano: no, ...".
  static std::string titulo(const Peticion& p, const Valores& v, const Resultado& r, bool parte) {
    std::string t = cabeza(p, v);
    switch (p.consulta->forma) {
      case Forma::si_no: t += r.si ? kSi : kNo; break;
      case Forma::veredicto:
        t += r.si ? std::string(kSi) : std::string(kNo) + ", " + std::string(r.motivo);
        break;
      case Forma::recorrido:
        if (!r.si) {
          t += std::string(kNo) + ", " + std::string(r.motivo);
          break;
        }
        [[fallthrough]];
      case Forma::caminos:
      case Forma::partes:
      case Forma::nodos:
        t += r.si ? std::string(kTituloRespuesta) + " " + std::to_string(r.numero)
                  : std::string(kNo) + ", " + std::string(kTituloCiclo);
        break;
    }
    if (parte) t += " (" + std::string(kTituloParte) + ")";
    return t;
  }

  // Each answer of more than one node, and the arcs between its nodes, in a
  // colour of its own.
  void colorear_componentes(const Dibujo& d, Aspecto& a) const {
    std::vector<int> de(static_cast<std::size_t>(arcos_.num_nodos()), -1);
    std::size_t desde = 0, coloreadas = 0;
    for (std::size_t k = 0; k < cortes_.size(); desde = cortes_[k++]) {
      if (cortes_[k] - desde < 2) continue;
      const char* color = kColores[coloreadas++ % std::size(kColores)];
      for (std::size_t i = desde; i < cortes_[k]; ++i) {
        de[static_cast<std::size_t>(juntas_[i])] = static_cast<int>(k);
        a.color[static_cast<std::size_t>(juntas_[i])] = color;
      }
    }
    for (std::size_t i = 0; i < d.arcos.size(); ++i) {
      const int k = de[static_cast<std::size_t>(d.arcos[i].desde)];
      if (k >= 0 && k == de[static_cast<std::size_t>(d.arcos[i].hasta)])
        a.color_arco[i] = a.color[static_cast<std::size_t>(d.arcos[i].desde)];
    }
  }

  // The answers are the order: a node's rank is one more than the greatest
  // of its predecessors', 0 for a node without any, and its place in the
  // order is shown below its name. Its predecessors come before it, so
  // they are ranked when it comes.
  void por_rangos(Aspecto& a) const {
    a.rango.assign(static_cast<std::size_t>(arcos_.num_nodos()), -1);
    a.puesto.assign(a.rango.size(), 0);
    long long puesto = 0;
    for (int v : juntas_) {
      int rango = 0;
      for (int u : arcos_.predecesores_de(v))
        rango = std::max(rango, a.rango[static_cast<std::size_t>(u)] + 1);
      a.rango[static_cast<std::size_t>(v)] = rango;
      a.puesto[static_cast<std::size_t>(v)] = ++puesto;
    }
  }

  // The node's ID in the DOT. A name that no DOT text holds is an error in
  // DOT; in SVG, where only the layout reads the text, it gets an ID no
  // name can have (no name holds a tab) and is shown by its label.
  std::string id(std::string_view nombre, int numero, bool& propio) const {
    std::optional<std::string> i = id_dot(nombre);
    propio = i.has_value();
    if (propio) return *i;
    if (!svg_)
      throw std::runtime_error("el nombre \"" + std::string(nombre) + "\" no se puede escribir en DOT");
    return "\"\t" + std::to_string(numero) + "\"";
  }

  // The picture of `d` as `a` says, as DOT or laid out as SVG.
  void dibujar(const Peticion& p, const Dibujo& d, const Aspecto& a, const Extremos& e, const std::string& t,
               long long numero) {
    TextoDot dot((p.linea ? std::string(kTituloLinea) + "_" + std::to_string(p.linea) + "_" : "") +
                 std::string(kTituloRespuesta) + "_" + std::to_string(numero));
    std::string grafo = atributo("label", escapar(t)) + ", labelloc=t";
    if (d.arcos.size() > kMaxArcosDibujo / 3) {
      // Fewer rounds of dot's ranking, placing and crossing reduction: a
      // picture of a few hundred arcs in a second, not in minutes.
      grafo += ", nslimit=1, nslimit1=1, mclimit=0.1";
    }
    dot.grafo(grafo);
    std::vector<std::string> ids(static_cast<std::size_t>(arcos_.num_nodos()));
    // The nodes of each rank, lowest first.
    std::map<int, std::vector<std::string>> rangos;
    // The ends that are nodes, by node: their labels say their role.
    std::map<int, std::string> papeles;
    std::map<std::string, std::string> solos = e.papeles;
    for (int n : d.nodos) {
      const auto i = static_cast<std::size_t>(n);
      const std::string_view nombre = arcos_.texto(n);
      bool propio = true;
      ids[i] = id(nombre, n, propio);
      const auto papel = solos.find(std::string(nombre));
      std::string rotulo = escapar(nombre);
      if (!a.puesto.empty() && a.puesto[i] > 0) rotulo += "\\n" + std::to_string(a.puesto[i]);
      if (papel != solos.end()) {
        rotulo += "\\n(" + papel->second + ")";
        solos.erase(papel);
      }
      std::string atributos;
      if (rotulo != nombre || !propio) atributos = atributo("label", rotulo);
      if (a.color[i]) {
        if (!atributos.empty()) atributos += ", ";
        atributos += "color=" + std::string(a.color[i]) + ", fontcolor=" + a.color[i] + ", penwidth=2";
      }
      dot.nodo(ids[i], atributos);
      if (!a.rango.empty() && a.rango[i] >= 0) rangos[a.rango[i]].push_back(ids[i]);
    }
    for (const auto& [rango, suyos] : rangos) dot.mismo_rango(suyos);
    // The ends that are no node of the graph, alone.
    int otro = arcos_.num_nodos();
    for (const auto& [nombre, papel] : solos) {
      bool propio = true;
      dot.nodo(id(nombre, otro++, propio), atributo("label", escapar(nombre) + "\\n(" + papel + ")"));
    }
    for (std::size_t i = 0; i < d.arcos.size(); ++i) {
      const AlmacenArcos::Arco& arco = d.arcos[i];
      dot.arco(ids[static_cast<std::size_t>(arco.desde)], ids[static_cast<std::size_t>(arco.hasta)],
               a.color_arco[i] ? "color=" + std::string(a.color_arco[i]) + ", penwidth=2" : "");
    }
    const std::string texto = dot.fin();
    if (!svg_) {
      std::fwrite(texto.data(), 1, texto.size(), f_);
      return;
    }
    try {
      documento_.anadir(maquetador_->svg(texto, vigia_));
    } catch (const FalloMaqueta& x) {
      throw std::runtime_error("la respuesta " + std::to_string(numero) +
                               " no se ha podido dibujar: " + x.what());
    }
  }

  const AlmacenArcos& arcos_;
  std::FILE* f_;
  bool svg_;
  Maquetador* maquetador_;
  std::unique_ptr<Maquetador> propio_;
  Vigia vigia_;
  DocumentoSvg documento_;
  // The answers of a query drawn together, one after another, and where
  // each one ends in juntas_.
  std::vector<int> juntas_;
  std::vector<std::size_t> cortes_;
};

}  // namespace

Dibujo dibujo(const AlmacenArcos& arcos, std::span<const int> respuesta, std::span<const int> extremos) {
  Dibujo d;
  const auto n = static_cast<std::size_t>(arcos.num_nodos());
  // The answer's arcs, each taken at its first stored copy; a walk that
  // goes along an arc twice, as an Eulerian one through an arc stored twice
  // does, takes its first two copies.
  std::multiset<std::pair<int, int>> pendientes;
  for (std::size_t i = 1; i < respuesta.size(); ++i) pendientes.insert({respuesta[i - 1], respuesta[i]});
  auto suya = [&](const AlmacenArcos::Arco& a) {
    const auto p = pendientes.find({a.desde, a.hasta});
    if (p == pendientes.end()) return false;
    pendientes.erase(p);
    return true;
  };
  auto tomar = [&](const AlmacenArcos::Arco& a, bool suyo) {
    d.arcos.push_back(a);
    d.de_la_respuesta.push_back(suyo);
  };
  std::vector<char> dentro(n, 0);
  const auto en = [&](int x) { return dentro[static_cast<std::size_t>(x)] != 0; };
  if (arcos.num_arcos() <= kMaxArcosDibujo) {
    std::fill(dentro.begin(), dentro.end(), 1);
    for (const AlmacenArcos::Arco& a : arcos.arcos()) tomar(a, suya(a));
  } else {
    d.parte = true;
    for (int x : respuesta) dentro[static_cast<std::size_t>(x)] = 1;
    for (int x : extremos) dentro[static_cast<std::size_t>(x)] = 1;
    const std::span<const AlmacenArcos::Arco> todos = arcos.arcos();
    std::vector<char> elegido(todos.size(), 0);
    std::size_t otros = 0;
    for (std::size_t i = 0; i < todos.size(); ++i) {
      const AlmacenArcos::Arco& a = todos[i];
      if (!en(a.desde) || !en(a.hasta)) continue;
      if (suya(a))
        elegido[i] = 2;
      else if (otros < kMaxArcosDibujo)
        elegido[i] = 1, ++otros;
    }
    std::vector<char> vecino(n, 0);
    for (std::size_t i = 0; i < todos.size() && otros < kMaxArcosDibujo; ++i) {
      const AlmacenArcos::Arco& a = todos[i];
      if (elegido[i] || en(a.desde) == en(a.hasta)) continue;
      elegido[i] = 1;
      ++otros;
      vecino[static_cast<std::size_t>(en(a.desde) ? a.hasta : a.desde)] = 1;
    }
    for (std::size_t i = 0; i < todos.size(); ++i)
      if (elegido[i]) tomar(todos[i], elegido[i] == 2);
    for (std::size_t i = 0; i < n; ++i) dentro[i] = dentro[i] || vecino[i];
  }
  for (std::size_t i = 0; i < n; ++i)
    if (dentro[i]) d.nodos.push_back(static_cast<int>(i));
  return d;
}

std::unique_ptr<Escritor> escritor_dot(const AlmacenArcos& arcos, std::FILE* salida) {
  return std::make_unique<EscritorDibujo>(arcos, salida, false, nullptr, Vigia{});
}

std::unique_ptr<Escritor> escritor_svg(const AlmacenArcos& arcos, std::FILE* salida, Maquetador* maquetador,
                                       Vigia vigia) {
  return std::make_unique<EscritorDibujo>(arcos, salida, true, maquetador, std::move(vigia));
}

}  // namespace senderos
