/*
 * Looks names up by prefix in a small arc store, checking the next node at or after a given number
 * and the longest start that all matches share. Numbers follow the order in which names were first
 * stored.
 */
#include "graph/prefijos.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace senderos {
namespace {

AlmacenArcos con_nombres(const std::vector<std::string>& nombres) {
  AlmacenArcos a;
  // A self-loop stores a name without bringing in a second one, so barco is node 0 and barca node
  // 2.
  for (const auto& n : nombres) a.guardar_arco_utf8(n, n);
  a.indexar();
  return a;
}

TEST(Prefijos, SiguienteYComienzoComun) {
  const AlmacenArcos a = con_nombres({"barco", "madrid", "barca", "bar", "ávila", "éfeso"});
  struct Caso {
    std::string prefijo;
    int desde, siguiente;
    std::string comun;
  };
  // From 1, "b" skips madrid and gives 2; from 4 it gives -1, since the search does not wrap
  // round. With no match, the common start is the prefix itself.
  const std::vector<Caso> casos = {
      {"b", 0, 0, "bar"},    {"b", 1, 2, "bar"}, {"b", 4, -1, "bar"}, {"barc", 0, 0, "barc"},
      {"m", 0, 1, "madrid"}, {"z", 0, -1, "z"},  {"", 0, 0, ""},      {"á", 0, 4, "ávila"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(siguiente_con_prefijo(a, c.prefijo, c.desde), c.siguiente) << c.prefijo << " " << c.desde;
    EXPECT_EQ(comienzo_comun(a, c.prefijo), c.comun) << c.prefijo;
  }
  // á and é share their first byte, which is no letter.
  EXPECT_EQ(comienzo_comun(con_nombres({"ávila", "éfeso"}), ""), "");
  EXPECT_EQ(comienzo_comun(con_nombres({"ñu", "ña"}), ""), "ñ");
}

}  // namespace
}  // namespace senderos
