// The store's names by how they begin, for completing a name typed. A plain
// pass over the names, which lie one after another in one buffer: ten
// million of them take a few tens of milliseconds, with nothing to build
// first and nothing to keep up to date while a graph is typed.
#pragma once

#include <string>
#include <string_view>

#include "graph/almacen_arcos.hpp"

namespace senderos {

// The first name from number `desde` on that begins with `prefijo` (UTF-8);
// AlmacenArcos::kNinguno when there is none.
int siguiente_con_prefijo(const AlmacenArcos& arcos, std::string_view prefijo, int desde);
// The longest beginning shared by every name that begins with `prefijo`,
// never cut inside a character; `prefijo` itself when no name begins so.
std::string comienzo_comun(const AlmacenArcos& arcos, std::string_view prefijo);

}  // namespace senderos
