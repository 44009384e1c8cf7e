// Answers as pictures: the graph as a DOT digraph, one per answer, with the
// answer's nodes and arcs in red and the query's ends labelled with their
// role; or that digraph laid out by Graphviz's dot, as SVG. cgraph builds the
// digraph and writes it, so that every name comes out quoted as DOT needs.
#include "consultas/consulta_dibujo.hpp"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "consultas/consulta_escritor.hpp"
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

// cgraph's API takes mutable strings it only reads. The default is what the
// objects of that kind that do not set it get.
void poner(void* objeto, const char* atributo, const std::string& valor, const char* omision = "") {
  std::string a = atributo, v = valor, o = omision;
  agsafeset(objeto, a.data(), v.data(), o.data());
}
// A node's label, whose default is the node's name.
void rotular(Agnode_t* nodo, const std::string& texto) { poner(nodo, "label", texto, "\\N"); }

class Grafo {
 public:
  explicit Grafo(const std::string& nombre) {
    std::string n = nombre;
    g_ = agopen(n.data(), Agdirected, nullptr);
    if (!g_) throw std::bad_alloc();
  }
  ~Grafo() { agclose(g_); }
  Grafo(const Grafo&) = delete;
  Grafo& operator=(const Grafo&) = delete;
  Agraph_t* g() const { return g_; }
  Agnode_t* nodo(std::string_view nombre) {
    std::string n(nombre);
    return agnode(g_, n.data(), 1);
  }

 private:
  Agraph_t* g_;
};

// One layout context for the whole run, never freed: Graphviz 2.42's text
// layout keeps a pointer into the fonts of the context it first served, so
// a second context would have it read freed memory.
GVC_t* contexto() {
  static GVC_t* gvc = gvContext();
  return gvc;
}

class EscritorDibujo : public Escritor {
 public:
  EscritorDibujo(const AlmacenArcos& arcos, std::FILE* f, bool svg) : arcos_(arcos), f_(f), svg_(svg) {}
  void respuesta(const Peticion& p, const Valores& v, const Resultado& r) override {
    std::vector<int> extremos;
    // The ends, by role; an end that is in no arc is drawn alone.
    std::map<std::string, std::string> papeles;
    for (const auto& valor : v.todos()) {
      if (valor.argumento->clase != Argumento::nodo || valor.texto.empty()) continue;
      std::string& papel = papeles[valor.texto];
      const std::string_view este = valor.argumento->nombre == "hasta" ? kPapelHasta : kPapelDesde;
      papel = papel.empty() || papel == este ? std::string(este) : std::string(kPapelAmbos);
      if (valor.nodo != AlmacenArcos::kNinguno) extremos.push_back(valor.nodo);
    }
    std::vector<int> cerrado;
    if (p.consulta->cerrada && !r.nodos.empty()) {
      cerrado.assign(r.nodos.begin(), r.nodos.end());
      cerrado.push_back(r.nodos.front());
    }
    const Dibujo d = dibujo(arcos_, cerrado.empty() ? r.nodos : std::span<const int>(cerrado), extremos);
    if (svg_ && d.arcos.size() > kMaxArcosSvg)
      throw std::runtime_error("la respuesta " + std::to_string(r.numero) +
                               " es demasiado grande para dibujarla: " + std::to_string(d.arcos.size()) +
                               " arcos, más de " + std::to_string(kMaxArcosSvg) +
                               " (--salida=dot la escribe)");

    Grafo grafo((p.linea ? std::string(kTituloLinea) + "_" + std::to_string(p.linea) + "_" : "") +
                std::string(kTituloRespuesta) + "_" + std::to_string(r.numero));
    Agraph_t* g = grafo.g();
    poner(g, "label", escapar(titulo(p, v, r, d.parte)));
    poner(g, "labelloc", "t");
    if (d.arcos.size() > kMaxArcosDibujo / 3) {
      // Fewer rounds of dot's ranking, placing and crossing reduction: a
      // picture of a few hundred arcs in a second, not in minutes.
      poner(g, "nslimit", "1");
      poner(g, "nslimit1", "1");
      poner(g, "mclimit", "0.1");
    }
    std::vector<Agnode_t*> nodos(static_cast<std::size_t>(arcos_.num_nodos()), nullptr);
    for (int n : d.nodos) {
      Agnode_t* x = grafo.nodo(arcos_.texto(n));
      nodos[static_cast<std::size_t>(n)] = x;
      if (arcos_.texto(n).find('\\') != std::string_view::npos) rotular(x, escapar(arcos_.texto(n)));
    }
    for (int n : r.nodos) {
      Agnode_t* x = nodos[static_cast<std::size_t>(n)];
      poner(x, "color", "red");
      poner(x, "fontcolor", "red");
      poner(x, "penwidth", "2");
    }
    for (const auto& [nombre, papel] : papeles) {
      Agnode_t* x = grafo.nodo(nombre);
      rotular(x, escapar(nombre) + "\\n(" + papel + ")");
    }
    for (std::size_t i = 0; i < d.arcos.size(); ++i) {
      const AlmacenArcos::Arco& a = d.arcos[i];
      Agedge_t* e = agedge(g, nodos[static_cast<std::size_t>(a.desde)],
                           nodos[static_cast<std::size_t>(a.hasta)], nullptr, 1);
      if (d.de_la_respuesta[i]) {
        poner(e, "color", "red");
        poner(e, "penwidth", "2");
      }
    }
    if (!svg_) {
      agwrite(g, f_);
      return;
    }
    GVC_t* gvc = contexto();
    if (!gvc || gvLayout(gvc, g, "dot") != 0)
      throw std::runtime_error("Graphviz no ha podido dibujar el grafo");
    char* datos = nullptr;
    unsigned int largo = 0;
    const int mal = gvRenderData(gvc, g, "svg", &datos, &largo);
    if (mal == 0) documentos_.emplace_back(datos, largo);
    gvFreeRenderData(datos);
    gvFreeLayout(gvc, g);
    if (mal != 0) throw std::runtime_error("Graphviz no ha podido escribir el SVG");
  }

  // One picture as Graphviz wrote it; several as one document that a
  // browser shows whole, each picture an svg element below the one before.
  void terminar() override {
    if (documentos_.size() == 1) escribir(documentos_.front());
    if (documentos_.size() < 2) return;
    double ancho = 0, alto = 0;
    std::string dentro;
    for (const std::string& d : documentos_) {
      const std::size_t raiz = d.find("<svg");
      if (raiz == std::string::npos) continue;
      const double w = medida(d, raiz, "width=\""), h = medida(d, raiz, "height=\"");
      dentro += "<svg x=\"0\" y=\"" + puntos(alto) + "\"" + d.substr(raiz + 4);
      ancho = std::max(ancho, w);
      alto += h;
    }
    escribir("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"" + puntos(ancho) +
             "\" height=\"" + puntos(alto) +
             "\" xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n" +
             dentro + "</svg>\n");
  }

 private:
  // "camino a c: respuesta 1", "existe a c: si", "euleriano: no, ...".
  static std::string titulo(const Peticion& p, const Valores& v, const Resultado& r, bool parte) {
    std::string t = p.linea ? std::string(kTituloLinea) + " " + std::to_string(p.linea) + ": " : "";
    t += p.consulta->nombre;
    for (const auto& valor : v.todos()) t += " " + valor.texto;
    t += ": ";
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
      case Forma::nodos: t += std::string(kTituloRespuesta) + " " + std::to_string(r.numero); break;
    }
    if (parte) t += " (" + std::string(kTituloParte) + ")";
    return t;
  }

  // The value in points of an attribute of the root element at `raiz`.
  static double medida(const std::string& d, std::size_t raiz, std::string_view atributo) {
    const std::size_t p = d.find(atributo, raiz);
    return p == std::string::npos ? 0 : std::strtod(d.c_str() + p + atributo.size(), nullptr);
  }
  static std::string puntos(double x) {
    char b[32];
    std::snprintf(b, sizeof b, "%gpt", x);
    return b;
  }
  void escribir(std::string_view texto) { std::fwrite(texto.data(), 1, texto.size(), f_); }

  const AlmacenArcos& arcos_;
  std::FILE* f_;
  bool svg_;
  std::vector<std::string> documentos_;  // the SVG pictures, written at the end
};

}  // namespace

// Under LeakSanitizer: the font caches that Graphviz's text layout, pango
// and fontconfig keep for the whole run, and what 2.42's dot layout loses of
// the edges it reverses in a cycle, are not leaks of ours. Graphviz is built
// without frame pointers, so that last one's stack ends in libgvc's
// allocator; the graphs themselves come from cgraph, still checked.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango\nleak:libgvplugin_pango.so\nleak:libgvplugin_dot_layout.so\n"
         "leak:libgvc.so\n";
}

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

std::unique_ptr<Escritor> escritor_dibujo(const AlmacenArcos& arcos, std::FILE* salida, bool svg) {
  return std::make_unique<EscritorDibujo>(arcos, salida, svg);
}

}  // namespace senderos
