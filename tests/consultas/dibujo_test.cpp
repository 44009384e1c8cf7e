// What a picture holds: names that DOT must quote written so that cgraph
// reads them back as they are.
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "consultas/consulta_dibujo.hpp"

namespace senderos {
namespace {

// Each name as an ID of a digraph that cgraph reads back: the same bytes;
// or none, for the names no DOT text holds.
TEST(ConsultaDibujo, NombresQueCgraphLeeIgual) {
  const std::vector<std::string> nombres = {
      "a\\", "b\"\\",  "<c>\\",    "\\",   "\\\\", "\\\\\\", "\"", "node",
      "->",  "a\\\"b", "a\\\\\"b", "\"\"", "a\\b", "<",      ">",
  };
  std::string dot = "digraph g {\n";
  for (const std::string& n : nombres) {
    const std::optional<std::string> id = id_dot(n);
    ASSERT_TRUE(id) << n;
    dot += *id + " -> fin;\n";
  }
  dot += "}\n";
  Agraph_t* g = agmemread(dot.c_str());
  ASSERT_TRUE(g) << dot;
  std::vector<std::string> leidos;
  for (Agnode_t* n = agfstnode(g); n; n = agnxtnode(g, n))
    if (std::string_view(agnameof(n)) != "fin") leidos.emplace_back(agnameof(n));
  agclose(g);
  std::vector<std::string> esperados = nombres;
  std::sort(esperados.begin(), esperados.end());
  std::sort(leidos.begin(), leidos.end());
  EXPECT_EQ(leidos, esperados) << dot;
  for (const char* imposible : {"<\\", "a>\\\"b", "<<\\"}) EXPECT_FALSE(id_dot(imposible)) << imposible;
}

}  // namespace
}  // namespace senderos
