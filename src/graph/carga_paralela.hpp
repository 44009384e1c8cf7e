// The loader that reads a text on several threads (carga_paralela.cpp says
// how), for a format whose text can be cut into parts that each thread
// reads on its own: edge lists (cargar_aristas_paralelo.cpp) and the plain
// form of DOT (cargar_dot_plano.cpp). The format says where a window of the
// text may end and where its parts start, and reads a part's arcs; the
// loader numbers the names as one thread would and builds the store.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "graph/carga.hpp"
#include "graph/lectura.hpp"
#include "graph/nombres.hpp"

namespace senderos {

inline constexpr std::size_t kFragmentosCarga = 64;

// A name of a window as the loader keeps it: its bytes in the window's
// text, or in its side buffer when they are other bytes; its shard; and
// `valor`, which the loader's steps use in turn.
struct NombreDeVentana {
  std::uint32_t desde;
  std::uint32_t valor;
  std::uint16_t largo;  // the top bit: in the side buffer
  std::uint8_t fragmento;
};
inline constexpr std::uint16_t kNombreAparte = 0x8000;

// One part of a window. The format's reader fills what comes first; the
// rest is the loader's. Each thread writes its part's on every line, so
// parts share no cache line.
struct alignas(64) Parte {
  std::string_view texto;
  // What the reader found: the lines it holds (an edge list numbers its
  // errors by them), its first problem, whether it holds anything the
  // format does not read here (the whole text is then for another
  // reader), and two marks of the format's own.
  std::uint64_t lineas = 0;
  bool fallo = false;
  std::string error;
  bool ajena = false;
  bool marca = false, otra_marca = false;
  // The next name of the part's arcs, two per arc, in order: a view into
  // the window's text, or any other bytes, which are kept.
  void anotar(std::string_view nombre) {
    NombreDeVentana& o = salida[cuantos++];
    if (nombre.data() >= ventana.data() && nombre.data() < ventana.data() + ventana.size()) {
      o.desde = static_cast<std::uint32_t>(nombre.data() - ventana.data());
      o.largo = static_cast<std::uint16_t>(nombre.size());
    } else {
      o.desde = static_cast<std::uint32_t>(aparte.size());
      o.largo = static_cast<std::uint16_t>(nombre.size() | kNombreAparte);
      aparte += nombre;
    }
    const std::uint64_t h = Nombres::huella(nombre);
    o.valor = static_cast<std::uint32_t>(h >> 32);
    o.fragmento = static_cast<std::uint8_t>(h & (kFragmentosCarga - 1));
    ++por_fragmento[o.fragmento];
  }

  // The loader's: the window, and the part's stretch of its names.
  std::string_view ventana;
  NombreDeVentana* salida = nullptr;
  std::size_t primero = 0, cuantos = 0;
  std::string aparte;
  std::size_t base_aparte = 0;                    // its side buffer's place in the window's
  std::uint32_t por_fragmento[kFragmentosCarga];  // counted, then where its names of each shard go
  std::size_t primer_arco = 0;                    // its first arc's place among those stored with it
  std::uint32_t primer_numero = 0;                // the number of its first new name
  std::vector<std::uint32_t> nuevos;              // its names' first appearances, in order
};

class GramaticaParalela {
 public:
  virtual ~GramaticaParalela() = default;
  // At most how many names a byte of text gives: num / den.
  virtual std::pair<unsigned, unsigned> nombres_por_byte() const = 0;
  // A window: the text from where the last one ended (its whole text when
  // `fin`). How many of its bytes it takes, up to a place where a part may
  // start (0: none, a line or a statement longer than a window), and where
  // its parts start: the places in `inicios`, ascending, part i from
  // inicios[i] to the next (the window's text before inicios[0] belongs to
  // no part).
  virtual std::size_t cortar(std::string_view ventana, bool fin, std::span<std::size_t> inicios) = 0;
  // Reads one part on thread `hilo`; when `solo_mirar`, only whether it is
  // ajena (no names, no problem).
  virtual void leer(Parte& p, unsigned hilo, bool solo_mirar) = 0;
  // After a window's parts have been read, in order: false when the text
  // is not of the form read here.
  virtual bool tras_leer(std::span<const Parte>) { return true; }
  // At the text's end: false when it is not of the form.
  virtual bool al_acabar() { return true; }
  // The line a failed part's error is, given the lines before it.
  virtual std::string error(const Parte& p, std::uint64_t lineas_antes) const = 0;
  // Whether a window with no place to end is a line that is read in
  // pieces (an edge list's); otherwise the text is not of the form.
  virtual bool lineas_largas() const { return false; }
  // Whether a problem found is the load's only once the rest of the text
  // has been seen to be of the form (otherwise another reader reports).
  virtual bool mirar_el_resto() const { return false; }
};

enum class FinCarga {
  cargado,  // `destino` holds the graph
  error,    // `error` says why; `destino` as it was
  ajeno,    // the text is not of the form: nothing done, for another reader
};

// The load on `hilos` threads. Throws as cargar() does (a limit, the
// check's exceptions, ErrorDeLectura, std::bad_alloc).
FinCarga cargar_en_paralelo(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino,
                            std::string& error, const OpcionesCarga& opciones, unsigned hilos,
                            GramaticaParalela& gramatica);

// The threads a load should take: the options' number; else one when the
// text is known to be short (up to kBloquesEnParalelo blocks: its threads
// would cost more than they save), else one per core the process may run
// on that is free now (nucleos_libres), but none for less than 64 KiB of a
// window.
inline constexpr std::uint64_t kBloquesEnParalelo = 32;
unsigned hilos_de_carga(const Lectura& lectura, const OpcionesCarga& opciones);

}  // namespace senderos
