// A saved graph (formato_guardado.hpp) mapped read-only and used in place:
// opening it reads its header and its block sums, nothing else, and the
// pages of the graph are the page cache's, shared by every process that
// has it open.
//
// It is never trusted. The header is checked whole at open. Each 4096-byte
// block of the arrays is checked against its sum, and its values against
// the graph's sizes, the first time anything in it is read, so a changed
// byte is met as GrafoDanado before its value is used; the lists' bounds
// are checked where they are read. Once a search has checked a few hundred
// blocks of a large section, threads on the other cores check the rest of
// it ahead of the search, which then mostly finds its blocks checked and
// their pages mapped; a damaged block they leave for the search to meet.
// A file truncated while mapped would raise SIGBUS on the next page read: a
// handler ends the program with one line instead (al_fallar_el_mapa), on
// whichever thread reads it. vigilar() tells a file changed in place.
#pragma once

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graph/almacen_arcos.hpp"
#include "graph/formato_guardado.hpp"

namespace senderos {

class GrafoMapeado {
 public:
  using Arco = AlmacenArcos::Arco;
  // The saved graph of `fd` (which it keeps), named `nombre` in messages;
  // nullptr and `error` ("NOMBRE: what is wrong") when it is not whole.
  static std::shared_ptr<GrafoMapeado> abrir(int fd, const std::string& nombre, std::string& error);
  ~GrafoMapeado();
  GrafoMapeado(const GrafoMapeado&) = delete;
  GrafoMapeado& operator=(const GrafoMapeado&) = delete;

  std::size_t num_arcos() const { return static_cast<std::size_t>(cab_.num_arcos); }
  int num_nodos() const { return static_cast<int>(cab_.num_nodos); }
  std::size_t bytes_de_nombres() const { return static_cast<std::size_t>(cab_.bytes_nombres); }
  bool imprimibles() const { return (cab_.banderas & guardado::kImprimibles) != 0; }
  unsigned bits_tabla() const { return cab_.bits_tabla; }

  // As AlmacenArcos's; each throws GrafoDanado when what it reads is damaged.
  std::span<const int> sucesores(int v) const {
    return lista(guardado::kSalInicio, guardado::kSalDestino, v);
  }
  std::span<const int> predecesores(int v) const {
    return lista(guardado::kEntInicio, guardado::kEntOrigen, v);
  }
  std::span<const Arco> arcos() const;
  std::string_view texto(int i) const;
  std::size_t bytes_antes(int i) const;
  int buscar(std::string_view nombre) const;
  // The name arrays, every block of them checked.
  std::span<const char> bytes_nombres() const;
  std::span<const std::uint32_t> inicio_nombres() const;
  std::span<const std::uint32_t> tabla() const;

  // Helpers from the search's `pedidos`-th block of a section of `bloques`
  // blocks or more: lower than the program's, the tests' way to reach them
  // on a small graph. Before any search.
  void ayudar_desde(std::uint32_t pedidos, std::uint64_t bloques);
  // Waits for the helpers started so far to finish (for the tests).
  void esperar_ayuda() const;

  // Throws GrafoDanado when the file is no longer what was opened (written
  // to, truncated, or its size or time changed).
  void vigilar() const;
  // Throws GrafoDanado: a search found that node v's successors and
  // predecessors are not those of one graph.
  [[noreturn]] void no_cuadra(int v) const;
  // Every section's sum and every block, as --comprobar asks; false and
  // `error` at the first damage.
  bool comprobar_todo(std::string& error) const;

 private:
  GrafoMapeado() = default;
  template <class T>
  const T* datos(guardado::Seccion s) const {
    return reinterpret_cast<const T*>(base_ + cab_.seccion[s].desde);
  }
  // Inline: every search reads its lists through it, most of them a few
  // entries long, whose blocks are checked already.
  std::span<const int> lista(guardado::Seccion inicio, guardado::Seccion otro, int v) const {
    const auto i = static_cast<std::uint64_t>(v);
    asegurar(inicio, 4 * i, 4 * i + 8);
    const auto* p = datos<std::uint32_t>(inicio);
    const std::uint32_t a = p[i], b = p[i + 1];
    if (a > b) [[unlikely]]
      no_crece(inicio, v);
    asegurar(otro, std::uint64_t{4} * a, std::uint64_t{4} * b);
    return {datos<int>(otro) + a, datos<int>(otro) + b};
  }
  [[noreturn, gnu::cold]] void no_crece(guardado::Seccion inicio, int v) const;
  // Checks the blocks of section s that hold bytes [desde, hasta).
  void asegurar(guardado::Seccion s, std::uint64_t desde, std::uint64_t hasta) const {
    if (desde >= hasta) return;
    const std::uint64_t primero = primer_bloque_[s] + desde / guardado::kBloque,
                        ultimo = primer_bloque_[s] + (hasta - 1) / guardado::kBloque;
    for (std::uint64_t b = primero; b <= ultimo; ++b)
      if (!(hechos_[b >> 6].load(std::memory_order_relaxed) >> (b & 63) & 1)) [[unlikely]]
        verificar(s, b);
  }
  void verificar(guardado::Seccion s, std::uint64_t bloque) const;
  void marcar(std::uint64_t bloque) const {
    hechos_[bloque >> 6].fetch_or(std::uint64_t{1} << (bloque & 63), std::memory_order_relaxed);
  }
  // The rest of section s checked on other cores; what one of them does.
  void ayudar(guardado::Seccion s) const;
  void revisar(guardado::Seccion s) const;
  struct Ayuda;
  // Empty when block b (of section s) is whole, else what is wrong with it.
  std::string fallo_de_bloque(guardado::Seccion s, std::uint64_t bloque) const;
  [[noreturn]] void danado(const std::string& que) const;

  const unsigned char* base_ = nullptr;
  std::size_t largo_ = 0;
  int fd_ = -1;
  struct stat estado_ {};
  std::string nombre_;
  guardado::Cabecera cab_{};
  std::uint64_t primer_bloque_[guardado::kSecciones]{};  // global number of each section's first block
  // One bit per block: checked. Set by the search and by the helpers;
  // what a set bit says is only that the block's bytes passed, so no order
  // between threads is needed.
  mutable std::unique_ptr<std::atomic<std::uint64_t>[]> hechos_;
  int registro_ = -1;             // its place among the SIGBUS handler's mappings
  std::unique_ptr<Ayuda> ayuda_;  // the helpers and what they share
};

// What the program does when a mapped graph's file shrinks under it: the
// handler of SIGBUS calls `antes` (async-signal-safe: the terminal's modes
// put back), writes "programa: FICHERO: el grafo guardado cambió mientras
// se usaba" and ends with `estado`. A SIGBUS outside a mapped graph keeps
// its default action.
void al_fallar_el_mapa(const char* programa, int estado, void (*antes)() = nullptr);

}  // namespace senderos
