// Answers as pictures: the graph as a DOT digraph, one per answer, with the
// answer's nodes and arcs in red and the query's ends labelled with their
// role; or that digraph laid out by Graphviz's dot, as SVG. What the
// picture holds is chosen in consulta_contexto, its DOT written here with
// consulta_dot, and its layout runs in another process (consulta_maquetador).
#include "consultas/consulta_dibujo.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "consultas/consulta_documento.hpp"
#include "consultas/consulta_dot.hpp"
#include "consultas/consulta_escritor.hpp"
#include "consultas/consulta_maquetador.hpp"
#include "consultas/consulta_textos.hpp"

namespace senderos {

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

// The arcs a node of the centre leaves out, said by a note on each side:
// "+283 arcos". No name holds a tab, so the notes' IDs are no node's.
void notas(TextoDot& dot, const Dibujo& d, const std::vector<std::string>& ids) {
  for (const Dibujo::Resto& resto : d.resto) {
    const std::string& x = ids[static_cast<std::size_t>(resto.nodo)];
    for (const bool entran : {true, false}) {
      const std::size_t cuantos = entran ? resto.entran : resto.salen;
      if (cuantos == 0) continue;
      const std::string nota = "\"\t" + std::to_string(resto.nodo) + (entran ? "\tentran\"" : "\tsalen\"");
      dot.nodo(nota, atributo("label", "+" + std::to_string(cuantos) + " " +
                                           std::string(cuantos == 1 ? kArco : kArcos)) +
                         ", shape=plaintext, fontsize=11, fontcolor=gray35");
      dot.arco(entran ? nota : x, entran ? x : nota, "style=dashed, color=gray55, arrowsize=0.6, weight=4");
    }
  }
}

// A walk that passes no node twice is laid out down the page, one node a
// rank, so that it is a straight line however many nodes it has; a long one
// in several columns side by side, read like a page's, each as long as the
// fewest that keep the whole about as wide as the screen is.
struct Columnas {
  Columnas(const Dibujo& d, int nodos) : de(static_cast<std::size_t>(nodos), -1) {
    const std::size_t largo = d.sencillo.size();
    const std::size_t cuantas =
        largo < 14 ? 1 : static_cast<std::size_t>(std::lround(std::sqrt(0.5 * static_cast<double>(largo))));
    alto = (largo + cuantas - 1) / std::max<std::size_t>(cuantas, 1);
    for (std::size_t k = 0; k < largo; ++k)
      de[static_cast<std::size_t>(d.sencillo[k])] = static_cast<int>(k / alto);
  }
  // Whether the answer's arc `a` goes from one column to the next.
  bool salto(const AlmacenArcos::Arco& a) const {
    const int x = de[static_cast<std::size_t>(a.desde)], y = de[static_cast<std::size_t>(a.hasta)];
    return x >= 0 && y >= 0 && x != y;
  }
  std::vector<int> de;  // each node's column, -1 for none
  std::size_t alto = 0;
};

// How many ranks each arc of the picture spans. A node with many leaves
// (nodes with no other arc), or many roots, would have them all in one rank,
// as long a row as there are; every kPorEscalon of them go one rank further.
std::vector<int> escalones(const Dibujo& d) {
  constexpr std::size_t kPorEscalon = 8;
  std::map<int, std::size_t> grado;
  for (const AlmacenArcos::Arco& a : d.arcos) {
    ++grado[a.desde];
    ++grado[a.hasta];
  }
  std::vector<int> r(d.arcos.size(), 1);
  // Of each node, its leaves and then its roots, in the order they come.
  std::map<std::pair<int, bool>, std::vector<std::size_t>> sueltos;
  for (std::size_t i = 0; i < d.arcos.size(); ++i) {
    const AlmacenArcos::Arco& a = d.arcos[i];
    if (a.desde == a.hasta || d.de_la_respuesta[i]) continue;
    if (grado[a.hasta] == 1)
      sueltos[{a.desde, true}].push_back(i);
    else if (grado[a.desde] == 1)
      sueltos[{a.hasta, false}].push_back(i);
  }
  for (const auto& [nodo, arcos] : sueltos) {
    if (arcos.size() <= kPorEscalon) continue;
    const std::size_t niveles = (arcos.size() + kPorEscalon - 1) / kPorEscalon;
    for (std::size_t k = 0; k < arcos.size(); ++k) r[arcos[k]] = 1 + static_cast<int>(k % niveles);
  }
  return r;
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
    if (svg_ && d.nodos.size() > kMaxNodosSvg)
      throw std::runtime_error("la respuesta " + std::to_string(r.numero) +
                               " es demasiado grande para dibujarla: " + std::to_string(d.nodos.size()) +
                               " nodos, más de los " + std::to_string(kMaxNodosSvg) +
                               " que se leen en una pantalla (--salida=dot la escribe)");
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
    const Dibujo d = dibujo(arcos_, {}, dentro, true);
    // Of answers of a node each the first ones make a smaller picture; of
    // components, the first may already be too large.
    if (svg_ && juntas_.size() > kMaxNodosJuntos)
      throw std::runtime_error(
          "las respuestas son demasiado grandes para dibujarlas: " + std::to_string(juntas_.size()) +
          " nodos, más de los " + std::to_string(kMaxNodosJuntos) + " que se leen en una pantalla (" +
          (p.consulta->forma == Forma::nodos
               ? "--respuestas=" + std::to_string(kMaxNodosJuntos) + " dibuja los primeros; "
               : std::string()) +
          "--salida=dot las escribe)");
    if (svg_ && d.arcos.size() > kMaxArcosSvg)
      throw std::runtime_error(
          "las respuestas son demasiado grandes para dibujarlas: " + std::to_string(d.arcos.size()) +
          " arcos, más de " + std::to_string(kMaxArcosSvg) + " (--salida=dot las escribe)");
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

  // Each node's ID and label, its name in lines with its place in an
  // order and its role; the ends that are no node, by name, with their role.
  struct Rotulos {
    std::vector<std::string> ids;    // of each node of the store
    std::vector<std::string> texto;  // of each of the picture's nodes
    std::vector<char> propio;        // whether its ID is its name
    std::map<std::string, std::string> solos;
  };
  Rotulos rotulos(const Dibujo& d, const Aspecto& a, const Extremos& e) const {
    Rotulos r{std::vector<std::string>(static_cast<std::size_t>(arcos_.num_nodos())),
              std::vector<std::string>(d.nodos.size()), std::vector<char>(d.nodos.size(), 1), e.papeles};
    for (std::size_t k = 0; k < d.nodos.size(); ++k) {
      const int n = d.nodos[k];
      const auto i = static_cast<std::size_t>(n);
      const std::string_view nombre = arcos_.texto(n);
      bool propio = true;
      r.ids[i] = id(nombre, n, propio);
      r.propio[k] = propio;
      r.texto[k] = en_lineas(nombre);
      if (!a.puesto.empty() && a.puesto[i] > 0) r.texto[k] += "\\n" + std::to_string(a.puesto[i]);
      const auto papel = r.solos.find(std::string(nombre));
      if (papel != r.solos.end()) {
        r.texto[k] += "\\n(" + papel->second + ")";
        r.solos.erase(papel);
      }
    }
    return r;
  }

  // The DOT of the picture of `d` as `a` says, with its ranks across the
  // page when `de_lado`.
  std::string texto_dot(const Peticion& p, const Dibujo& d, const Aspecto& a, const Rotulos& r,
                        const std::string& t, long long numero, bool de_lado) const {
    const std::vector<std::string>& ids = r.ids;
    const bool camino =
        std::find(d.de_la_respuesta.begin(), d.de_la_respuesta.end(), 1) != d.de_la_respuesta.end();
    const std::vector<int> escalon = escalones(d);
    TextoDot dot((p.linea ? std::string(kTituloLinea) + "_" + std::to_string(p.linea) + "_" : "") +
                 std::string(kTituloRespuesta) + "_" + std::to_string(numero));
    std::string grafo = atributo("label", escapar(t)) + ", labelloc=t";
    if (d.arcos.size() > kArcosSinVueltas) {
      // Fewer rounds of dot's ranking, placing and crossing reduction: a
      // picture of a few hundred arcs in a second, not in minutes.
      grafo += ", nslimit=1, nslimit1=1, mclimit=0.1";
    }
    const Columnas columnas(d, arcos_.num_nodos());
    if (d.sencillo.size() > 2) grafo += ", ranksep=0.3";
    if (de_lado) grafo += ", rankdir=LR";
    // A set's nodes, often many in a rank (the packages one needs), low and
    // close together.
    if (!camino) grafo += ", nodesep=0.1";
    dot.grafo(grafo, camino ? "" : ", height=0.3");
    // The nodes of each rank, lowest first.
    std::map<int, std::vector<std::string>> rangos;
    for (std::size_t k = 0; k < d.nodos.size(); ++k) {
      const int n = d.nodos[k];
      const auto i = static_cast<std::size_t>(n);
      std::string atributos;
      if (r.texto[k] != arcos_.texto(n) || !r.propio[k]) atributos = atributo("label", r.texto[k]);
      if (a.color[i]) {
        if (!atributos.empty()) atributos += ", ";
        atributos += "color=" + std::string(a.color[i]) + ", fontcolor=" + a.color[i] + ", penwidth=2";
      }
      if (columnas.de[i] >= 0)
        atributos += std::string(atributos.empty() ? "" : ", ") + "group=c" + std::to_string(columnas.de[i]);
      dot.nodo(ids[i], atributos);
      if (!a.rango.empty() && a.rango[i] >= 0) rangos[a.rango[i]].push_back(ids[i]);
    }
    for (const auto& [rango, suyos] : rangos) dot.mismo_rango(suyos);
    notas(dot, d, ids);
    // The ends that are no node of the graph, alone.
    int otro = arcos_.num_nodos();
    for (const auto& [nombre, papel] : r.solos) {
      bool propio = true;
      dot.nodo(id(nombre, otro++, propio), atributo("label", escapar(nombre) + "\\n(" + papel + ")"));
    }
    for (std::size_t i = 0; i < d.arcos.size(); ++i) {
      const AlmacenArcos::Arco& arco = d.arcos[i];
      std::string atributos = a.color_arco[i] ? "color=" + std::string(a.color_arco[i]) + ", penwidth=2" : "";
      if (escalon[i] > 1)
        atributos += std::string(atributos.empty() ? "" : ", ") + "minlen=" + std::to_string(escalon[i]);
      if (d.de_la_respuesta[i]) {
        // Down a column, or from the foot of one to the head of the next.
        const bool salta = columnas.salto(arco);
        atributos += std::string(atributos.empty() ? "" : ", ") + (salta ? "constraint=false" : "weight=8");
      }
      dot.arco(ids[static_cast<std::size_t>(arco.desde)], ids[static_cast<std::size_t>(arco.hasta)],
               atributos);
    }
    return dot.fin();
  }

  // The picture of `d` as `a` says, as DOT or laid out as SVG. A walk runs
  // down the page, and a walk of one arc across it, where its neighbours
  // stack up and the screen is wider than it is tall. A set of nodes runs
  // across it too, where its many nodes of a rank stack up; but a deep one
  // fits better down it, and which is which only the layout tells: in SVG
  // both are laid out, and the one that fits a screen best is kept.
  void dibujar(const Peticion& p, const Dibujo& d, const Aspecto& a, const Extremos& e, const std::string& t,
               long long numero) {
    const Rotulos r = rotulos(d, a, e);
    const bool camino =
        std::find(d.de_la_respuesta.begin(), d.de_la_respuesta.end(), 1) != d.de_la_respuesta.end();
    const auto texto = [&](bool de_lado) { return texto_dot(p, d, a, r, t, numero, de_lado); };
    const bool de_lado = !camino || d.sencillo.size() == 2;
    if (!svg_) {
      const std::string t_dot = texto(de_lado);
      std::fwrite(t_dot.data(), 1, t_dot.size(), f_);
      return;
    }
    try {
      std::string svg = maquetador_->svg(texto(de_lado), vigia_);
      if (!camino) {
        std::string otro = maquetador_->svg(texto(false), vigia_);
        if (escala_en_pantalla(otro) > escala_en_pantalla(svg)) svg = std::move(otro);
      }
      documento_.anadir(svg);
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

std::unique_ptr<Escritor> escritor_dot(const AlmacenArcos& arcos, std::FILE* salida) {
  return std::make_unique<EscritorDibujo>(arcos, salida, false, nullptr, Vigia{});
}

std::unique_ptr<Escritor> escritor_svg(const AlmacenArcos& arcos, std::FILE* salida, Maquetador* maquetador,
                                       Vigia vigia) {
  return std::make_unique<EscritorDibujo>(arcos, salida, true, maquetador, std::move(vigia));
}

}  // namespace senderos
