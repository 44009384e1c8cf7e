/*
 * Both functions scan the nodes in number order; the second takes its first match from the first,
 * then only ever shortens a length measured on that match.
 */
#include "graph/prefijos.hpp"

#include <algorithm>

namespace senderos {

int siguiente_con_prefijo(const AlmacenArcos& arcos, std::string_view prefijo, int desde) {
  for (int i = std::max(desde, 0); i < arcos.num_nodos(); ++i)
    if (arcos.texto(i).starts_with(prefijo)) return i;
  return AlmacenArcos::kNinguno;
}

std::string comienzo_comun(const AlmacenArcos& arcos, std::string_view prefijo) {
  int i = siguiente_con_prefijo(arcos, prefijo, 0);
  if (i == AlmacenArcos::kNinguno) return std::string(prefijo);
  const std::string_view primero = arcos.texto(i);
  std::size_t comun = primero.size();
  // Stops once nothing past the prefix is shared, since every match has at least the prefix in
  // common. With prefix "ca", the names "casa" and "cama" bring comun from 4 to 2, and the
  // remaining names are not read.
  for (++i; i < arcos.num_nodos() && comun > prefijo.size(); ++i) {
    const std::string_view t = arcos.texto(i);
    if (!t.starts_with(prefijo)) continue;
    const std::size_t n = std::min(comun, t.size());
    comun = static_cast<std::size_t>(
        std::mismatch(primero.begin(), primero.begin() + static_cast<long>(n), t.begin()).first -
        primero.begin());
  }
  // Back to the start of a character: a shared first byte of two different
  // letters is no letter.
  while (comun > prefijo.size() && comun < primero.size() &&
         (static_cast<unsigned char>(primero[comun]) & 0xC0) == 0x80)
    --comun;
  return std::string(primero.substr(0, comun));
}

}  // namespace senderos
