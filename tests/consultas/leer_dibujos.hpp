// The pictures read back as their readers read them: a DOT digraph by
// cgraph, an SVG document by expat.
#pragma once

#include <expat.h>
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace senderos::prueba {

// Filled by leer_dot. Arcs are (tail, head) name pairs, and an arc stored twice stays as two equal
// pairs; rojos repeats those of arcos whose color is exactly "red".
struct Leido_dot {
  std::vector<std::pair<std::string, std::string>> arcos, rojos;
  std::map<std::string, std::string> rotulos;
  std::vector<std::string> nodos_rojos;
  std::string titulo;
};

// The digraph as cgraph reads it back.
inline Leido_dot leer_dot(const std::string& dot) {
  Leido_dot r;
  Agraph_t* g = agmemread(dot.c_str());
  if (!g) {
    ADD_FAILURE() << "cgraph no lee:\n" << dot;
    return r;
  }
  EXPECT_TRUE(agisdirected(g));
  char etiqueta[] = "label", color[] = "color";
  // agget gives null for an attribute the graph never declares, and a std::string cannot be made
  // from null.
  r.titulo = agget(g, etiqueta) ? agget(g, etiqueta) : "";
  for (Agnode_t* n = agfstnode(g); n; n = agnxtnode(g, n)) {
    const char* l = agget(n, etiqueta);
    // \N is Graphviz's escape for the node's own name, so a label that is only that is left out of
    // rotulos.
    if (l && std::string_view(l) != "\\N") r.rotulos[agnameof(n)] = l;
    const char* cn = agget(n, color);
    if (cn && std::string_view(cn) == "red") r.nodos_rojos.push_back(agnameof(n));
    // Walking only the out-arcs meets each arc once, at its tail.
    for (Agedge_t* e = agfstout(g, n); e; e = agnxtout(g, e)) {
      std::pair<std::string, std::string> x{agnameof(agtail(e)), agnameof(aghead(e))};
      r.arcos.push_back(x);
      const char* c = agget(e, color);
      if (c && std::string_view(c) == "red") r.rojos.push_back(x);
    }
  }
  agclose(g);
  // Sorted by name, so that comparisons do not depend on the order cgraph walks in.
  std::sort(r.arcos.begin(), r.arcos.end());
  std::sort(r.rojos.begin(), r.rojos.end());
  std::sort(r.nodos_rojos.begin(), r.nodos_rojos.end());
  return r;
}

// What expat finds in a document: its root, how many svg elements, all its
// text, and the text of each of its text elements.
struct Estado {
  std::string raiz, texto;
  int svg = 0;
  std::vector<std::string> textos;
  bool en_texto = false;
};
// Adds to estado without clearing it, so each document needs a fresh one; after a parse error it
// keeps what was read before it.
inline bool xml(const std::string& documento, Estado& estado) {
  XML_Parser p = XML_ParserCreate("UTF-8");
  XML_SetUserData(p, &estado);
  XML_SetElementHandler(
      p,
      [](void* datos, const XML_Char* nombre, const XML_Char**) {
        auto& e = *static_cast<Estado*>(datos);
        if (e.raiz.empty()) e.raiz = nombre;
        e.svg += std::string_view(nombre) == "svg";
        if (std::string_view(nombre) == "text") {
          e.en_texto = true;
          // Opened even if no characters follow, so an empty element counts as "" and back() below
          // has a string.
          e.textos.emplace_back();
        }
      },
      [](void* datos, const XML_Char* nombre) {
        if (std::string_view(nombre) == "text") static_cast<Estado*>(datos)->en_texto = false;
      });
  XML_SetCharacterDataHandler(p, [](void* datos, const XML_Char* s, int n) {
    auto& e = *static_cast<Estado*>(datos);
    e.texto.append(s, static_cast<std::size_t>(n));
    // Expat may hand over one run of text in pieces, as around the entity in "a&amp;b", hence
    // append.
    if (e.en_texto) e.textos.back().append(s, static_cast<std::size_t>(n));
  });
  const bool bien = XML_Parse(p, documento.data(), static_cast<int>(documento.size()), 1) == XML_STATUS_OK;
  // The error and its line are read from the parser, so this comes before it is freed.
  if (!bien)
    ADD_FAILURE() << XML_ErrorString(XML_GetErrorCode(p)) << " en la linea " << XML_GetCurrentLineNumber(p);
  XML_ParserFree(p);
  return bien;
}

}  // namespace senderos::prueba
