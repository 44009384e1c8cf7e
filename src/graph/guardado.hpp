// Writing a graph's saved form (formato_guardado.hpp) in bounded memory:
//
//   auto g = Guardado::empezar("grafo.sdr", error);
//   opciones.derrame = g.get();           // the load sends its arcs to the file
//   cargar_fichero("grafo.txt", ..., arcos, error, opciones);
//   g->terminar(arcos, error);            // the indexes, the names, the header; renamed
//
// The file is written under a temporary name in the same folder and renamed
// at the end, so that no reader ever sees half of it; a Guardado dropped
// before terminar() takes its temporary file away. Memory: the names and
// their table, two counters per node, and at most `memoria` bytes of one
// index at a time; the arcs are read back from the file, once per
// `memoria` worth of them, for each of the two indexes.
#pragma once

#include <xxhash.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "graph/almacen_arcos.hpp"
#include "graph/formato_guardado.hpp"

namespace senderos {

class Guardado final : public Derrame {
 public:
  static constexpr std::size_t kMemoria = std::size_t{2} << 30;

  // A temporary file beside `ruta`; nullptr and `error` when it cannot be made.
  static std::unique_ptr<Guardado> empezar(const std::string& ruta, std::string& error);
  ~Guardado() override;
  Guardado(const Guardado&) = delete;
  Guardado& operator=(const Guardado&) = delete;

  void escribir(std::span<const AlmacenArcos::Arco> arcos) override;
  // Writes the rest of the saved form of `arcos` (loaded with this as its
  // derrame, or any indexed store, mapped or not), and renames the file.
  bool terminar(const AlmacenArcos& arcos, std::string& error, std::size_t memoria = kMemoria);

 private:
  Guardado() = default;
  void abrir_seccion(guardado::Seccion s);
  void poner(const void* datos, std::size_t n);
  void cerrar_seccion();
  void vaciar();
  [[noreturn]] void fallo_de_escritura() const;
  void leer_arcos(std::uint64_t desde, std::size_t n, AlmacenArcos::Arco* destino) const;
  void indice(bool salida, std::size_t n, std::size_t memoria);
  void nombrar();

  std::string ruta_;
  std::string temporal_;  // the hidden name, once it has one
  int fd_ = -1;
  bool hecho_ = false;
  std::uint64_t escritos_ = 0;  // arcs in the file
  // The file written in order: what waits in `buffer_` goes at `lugar_`.
  std::vector<char> buffer_;
  std::uint64_t lugar_ = guardado::kCabecera;
  // The section being written, its sum and its block that is not full yet.
  guardado::Cabecera cab_{};
  guardado::Seccion actual_ = guardado::kSecciones;
  std::unique_ptr<XXH3_state_t, XXH_errorcode (*)(XXH3_state_t*)> estado_{nullptr, XXH3_freeState};
  std::vector<unsigned char> bloque_;
  std::vector<std::uint64_t> sumas_;
};

}  // namespace senderos
