// The layout of a saved graph, shared by its writer (guardado.*) and its
// reader (grafo_mapeado.*). A saved graph is the store as the searches read
// it, section after section, each at a multiple of 4096 bytes:
//
//   0 arcos           the arcs in store order, two int32 each (from, to)
//   1 sal_inicio      n + 1 uint32: node v's successors are sal_destino[sal_inicio[v], sal_inicio[v + 1])
//   2 sal_destino     m int32, each node's successors in store order
//   3 ent_inicio      n + 1 uint32, the same for predecessors
//   4 ent_origen      m int32
//   5 nombres_inicio  n + 1 uint32: name i is nombres_bytes[nombres_inicio[i], nombres_inicio[i + 1])
//   6 nombres_bytes   the names' UTF-8, one after another
//   7 tabla           2^bits uint32, the name table's slots (nombres.hpp)
//   8 sumas           one 64-bit sum of each 4096-byte block of sections 0 to 7, in order
//
// The header takes the first 4096 bytes. Its magic, version and byte order
// stay where they are in every version, so that any version can say which
// one a file is. Integers are in the byte order of the machine that wrote
// them; the field `orden` tells which.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace senderos::guardado {

// A high byte first, so that no text file starts like it; then CR LF,
// Ctrl-Z and LF, which a transfer that rewrites line ends damages.
inline constexpr char kMagia[8] = {'\x89', 'S', 'D', 'R', '\r', '\n', '\x1a', '\n'};
// The first four bytes tell a saved graph from text.
inline constexpr std::size_t kFirma = 4;
inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::uint32_t kOrden = 0x01020304;
inline constexpr std::size_t kCabecera = 4096;
inline constexpr std::size_t kBloque = 4096;
inline constexpr std::size_t kAlineacion = 4096;

enum Seccion : unsigned {
  kArcos,
  kSalInicio,
  kSalDestino,
  kEntInicio,
  kEntOrigen,
  kNombresInicio,
  kNombresBytes,
  kTabla,
  kSumas,
  kSecciones
};
inline constexpr const char* kNombreSeccion[kSecciones] = {"arcos",         "sal_inicio", "sal_destino",
                                                           "ent_inicio",    "ent_origen", "nombres_inicio",
                                                           "nombres_bytes", "tabla",      "sumas"};

struct Cabecera {
  char magia[8];
  std::uint32_t version;
  std::uint32_t orden;
  std::uint32_t tam_cabecera;
  std::uint32_t num_secciones;
  std::uint64_t tam_fichero;
  std::uint64_t num_arcos;
  std::uint64_t num_nodos;
  std::uint64_t bytes_nombres;
  std::uint32_t bits_tabla;  // 0 with an empty table
  std::uint32_t banderas;
  std::uint32_t tam_bloque;
  std::uint32_t reservado;
  struct {
    std::uint64_t desde, bytes, suma;
  } seccion[kSecciones];
  // Of the header's 4096 bytes with this field 0 (the rest of them are 0).
  std::uint64_t suma;
};
static_assert(std::is_trivially_copyable_v<Cabecera> && sizeof(Cabecera) <= kCabecera);
inline constexpr std::uint32_t kImprimibles = 1;  // every name is printable ASCII

inline bool empieza_guardado(std::string_view comienzo) {
  return comienzo.size() >= kFirma && std::memcmp(comienzo.data(), kMagia, kFirma) == 0;
}

inline constexpr std::uint64_t redondear(std::uint64_t x) {
  return (x + kAlineacion - 1) / kAlineacion * kAlineacion;
}
inline constexpr std::uint64_t bloques(std::uint64_t bytes) { return (bytes + kBloque - 1) / kBloque; }

}  // namespace senderos::guardado
