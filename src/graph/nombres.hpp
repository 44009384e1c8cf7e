// The distinct node names of a graph, numbered in order of first appearance.
// Every name is held once, as UTF-8, one after another in a single buffer
// with 32-bit offsets; the lookup table is open addressing over 32-bit
// slots. A graph of ten million arcs keeps its names in a few bytes each
// beyond their text.
#pragma once

#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graph/memoria_grande.hpp"

namespace senderos {

// A graph past what the store can number, found before the memory for it is
// taken. A std::bad_alloc, so that where nobody expects it (a graph typed
// by hand cannot get there) it ends things as memory running out does.
class GrafoDemasiadoGrande : public std::bad_alloc {
 public:
  GrafoDemasiadoGrande(std::uint64_t limite, const char* que) : limite_(limite), que_(que) {}
  std::uint64_t limite() const { return limite_; }
  const char* que() const { return que_; }  // "arcos", "nodos", "bytes en sus nombres"
  const char* what() const noexcept override { return "grafo demasiado grande"; }

 private:
  std::uint64_t limite_;
  const char* que_;
};

// A saved graph found damaged, or changed under the program, where it was
// read: one line, "FICHERO: what is wrong". Not a std::exception, so that
// nothing meant for other failures takes it.
struct GrafoDanado {
  std::string mensaje;
};

// How far the store's numbering goes: the arcs' index and the names'
// offsets are 32-bit, and a name's number shares a 32-bit slot of the table
// with hash bits (a table of 2^31 slots, three quarters full, at most).
struct Limites {
  std::uint64_t arcos = 0xFFFFFFFFU;
  std::uint64_t nodos = std::uint64_t{3} << 29;
  std::uint64_t bytes_nombres = 0xFFFFFFFFU;
};

class Nombres {
 public:
  static constexpr int kNinguno = -1;

  // The number of the name, and whether it was new.
  std::pair<int, bool> insertar(std::string_view utf8) { return insertar(utf8, huella(utf8)); }
  // insertar of each name in order, their numbers into `numeros`. On a
  // large table every lookup is a cache miss; a batch lets them overlap.
  void insertar_lote(std::span<const std::string_view> nombres, int* numeros);
  int buscar(std::string_view utf8) const;  // kNinguno when absent
  // For a loader that numbers the names itself, in order of first
  // appearance: a name known to be new gets the next number without a look
  // at the table, within the limits as insertar; rehacer_tabla then builds
  // the table once (the one insertar would have grown). In between, buscar
  // and insertar must not be called.
  void anadir_nuevo(std::string_view utf8) { guardar_texto(utf8); }
  void rehacer_tabla() {
    if (cantidad() > 0) rehacer(bits_para(static_cast<std::size_t>(cantidad())));
  }
  std::string_view texto(int numero) const {
    return {bytes_.data() + inicio_[static_cast<std::size_t>(numero)],
            inicio_[static_cast<std::size_t>(numero) + 1] - inicio_[static_cast<std::size_t>(numero)]};
  }
  int cantidad() const { return static_cast<int>(inicio_.size()) - 1; }
  // Asks the cache for where name `numero` starts, or (`texto`) for its
  // first bytes: a lookup that will compare with it waits less.
  void anticipar(int numero, bool texto) const {
    const auto i = static_cast<std::size_t>(numero);
    if (texto)
      __builtin_prefetch(bytes_.data() + inicio_[i]);
    else
      __builtin_prefetch(inicio_.data() + i);
  }
  // The bytes of names 0 .. numero-1 together.
  std::size_t bytes_antes(int numero) const { return inicio_[static_cast<std::size_t>(numero)]; }
  // Whether every name is printable ASCII, so that each of its bytes is
  // one character of one cell: known from the names as they come.
  bool imprimibles() const { return imprimibles_; }
  void vaciar();
  // Room for this many names and bytes of text, when the caller knows about
  // how many come (the table too, unless `tabla` is false); within the limits.
  void reservar(std::size_t nombres, std::size_t bytes, bool tabla = true);
  std::size_t bytes_de_texto() const { return bytes_.size(); }
  // Gives back a table reserved for more names than came: after it the
  // table is the one the names would have grown.
  void ajustar();
  // What the buffers and the table hold (their spare room is never
  // touched: address space, not memory).
  std::size_t bytes_usados() const;
  // Lower limits than the format's (the tests' way to reach them).
  void limitar(const Limites& l) { limites_ = l; }

  // The arrays as they are, for the saved form; the table's slots are
  // described in the private part.
  struct Partes {
    std::span<const char> bytes;
    std::span<const std::uint32_t> inicio, tabla;
    unsigned bits;
    bool imprimibles;
  };
  Partes partes() const { return {bytes_, inicio_, tabla_, bits_, imprimibles_}; }
  // The hash the table is made with; a saved graph's table keeps it.
  static std::uint64_t huella(std::string_view x);

 private:
  std::pair<int, bool> insertar(std::string_view x, std::uint64_t h);
  // Appends the text of a new name, or throws past a limit.
  void guardar_texto(std::string_view x);
  // The slot holding x, or the free slot where it would go.
  std::size_t hueco(std::string_view x, std::uint64_t h) const;
  static unsigned bits_para(std::size_t nombres);
  void agrandar();
  void rehacer(unsigned bits);
  std::uint32_t mascara_numero() const { return (1U << bits_) - 1; }

  VectorGrande<char> bytes_;
  VectorGrande<std::uint32_t> inicio_{0};  // name i is bytes_[inicio_[i], inicio_[i + 1])
  // Each slot: the name's number + 1 in the low `bits_` bits (0: free), and
  // high bits of its hash above, so that most mismatches cost no text compare.
  VectorGrande<std::uint32_t> tabla_;
  unsigned bits_ = 0;  // log2 of the table's size
  bool imprimibles_ = true;
  Limites limites_;
};

}  // namespace senderos
