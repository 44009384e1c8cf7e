#include "graph/cargar_aristas.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "graph/carga_paralela.hpp"
#include "graph/hilos.hpp"
#include "graph/linea_aristas.hpp"
#include "graph/nombre_leido.hpp"

namespace senderos {

namespace {

constexpr std::uint64_t kLineasPorAviso = 1 << 16;

// Arcs on their way to the store, a batch at a time: on a large name table
// every lookup is a cache miss, and a batch lets them overlap. Most names
// are views into the read block; a name that NFC or decoding rewrote, or
// one of a line taken in pieces, is copied meanwhile into `aparte_`, whose
// room is reserved once so that the views into it stay valid. The batch
// goes to the store before the block moves.
class Lote {
 public:
  explicit Lote(AlmacenArcos& almacen) : almacen_(almacen) {
    nombres_.reserve(2 * kArcos);
    aparte_.reserve(2 * kArcos * 4 * kMaxCaracteresNombre);
  }
  void anadir(std::string_view x, bool copiar_x, std::string_view y, bool copiar_y) {
    guardar(x, copiar_x);
    guardar(y, copiar_y);
    if (nombres_.size() == 2 * kArcos) vaciar();
  }
  void vaciar() {
    almacen_.guardar_arcos_utf8(nombres_);
    nombres_.clear();
    aparte_.clear();
  }

 private:
  static constexpr std::size_t kArcos = 256;
  void guardar(std::string_view nombre, bool copiar) {
    if (copiar) [[unlikely]] {
      aparte_ += nombre;
      nombre = std::string_view(aparte_).substr(aparte_.size() - nombre.size());
    }
    nombres_.push_back(nombre);
  }
  AlmacenArcos& almacen_;
  std::vector<std::string_view> nombres_;
  std::string aparte_;
};

// One load: the text read a block at a time into `buf_`, each line handed
// to the grammar whole when the block holds it and in pieces when it is too
// long to wait for, and the arcs into a store of its own, which replaces
// the caller's only when the whole text has been read.
class CargaAristas {
 public:
  CargaAristas(Lectura& lectura, std::string_view fichero, const OpcionesCarga& opciones)
      : lectura_(lectura),
        fichero_(fichero),
        opciones_(opciones),
        capacidad_(std::max<std::size_t>(opciones.bloque, 1)),
        buf_(new char[capacidad_]),
        linea_(opciones.utf8),
        arco_(opciones.utf8),
        lote_(nuevo_) {
    nuevo_.limitar(opciones.limites);
    nuevo_.derramar_en(opciones.derrame);
  }
  bool cargar(AlmacenArcos& destino, std::string& error);

 private:
  bool entera(std::string_view l);
  bool decidida(const LineaAristas::Final& f, bool en_trozos);
  void contar_linea();
  void reservar(std::size_t sin_leer);

  Lectura& lectura_;
  std::string_view fichero_;
  const OpcionesCarga& opciones_;
  // The bytes not yet parsed are buf_[desde_, hasta_): whole lines, and the
  // start of one that waits for the next block unless it is too long to
  // wait for, when it goes to the grammar piece by piece (en_trozos_).
  std::size_t capacidad_;
  std::unique_ptr<char[]> buf_;
  std::size_t desde_ = 0, hasta_ = 0;
  bool en_trozos_ = false;
  LineaAristas linea_;
  ArcoDeLinea arco_;
  AlmacenArcos nuevo_;
  Lote lote_;
  bool reservado_ = false;
  std::uint64_t linea_actual_ = 0, para_aviso_ = kLineasPorAviso;
  std::string error_;
};

bool CargaAristas::cargar(AlmacenArcos& destino, std::string& error) {
  for (bool acabado = false;;) {
    if (!acabado) {
      if (desde_ > 0) {
        lote_.vaciar();
        reservar(hasta_ - desde_);
        std::memmove(buf_.get(), buf_.get() + desde_, hasta_ - desde_);
        hasta_ -= desde_;
        desde_ = 0;
      }
      if (opciones_.vigia) opciones_.vigia();
      const std::size_t n = lectura_.leer(buf_.get() + hasta_, capacidad_ - hasta_);
      acabado = n == 0;
      hasta_ += n;
    }
    for (;;) {
      const char* p = buf_.get() + desde_;
      const char* salto = static_cast<const char*>(std::memchr(p, '\n', hasta_ - desde_));
      if (!salto) break;
      const std::string_view l(p, static_cast<std::size_t>(salto - p));
      desde_ += l.size() + 1;
      if (!entera(l)) {
        error = std::move(error_);
        return false;
      }
    }
    const std::string_view resto(buf_.get() + desde_, hasta_ - desde_);
    if (acabado) {  // a last line without a break counts
      if ((!resto.empty() || en_trozos_) && !entera(resto)) {
        error = std::move(error_);
        return false;
      }
      break;
    }
    if (en_trozos_ || resto.size() == capacidad_ || resto.size() > kMaxBytesNombre) {
      if (!en_trozos_) {
        contar_linea();
        linea_.empezar();
        en_trozos_ = true;
      }
      if (!linea_.anadir(resto)) {  // decided: the rest of it does not matter
        decidida(linea_.acabar(), true);
        error = std::move(error_);
        return false;
      }
      desde_ = hasta_;
    }
  }
  lote_.vaciar();
  nuevo_.indexar();
  destino = std::move(nuevo_);
  return true;
}

// A whole line, its break left out, or the end of one begun in pieces.
bool CargaAristas::entera(std::string_view l) {
  if (en_trozos_) {
    en_trozos_ = false;
    linea_.anadir(l);
    return decidida(linea_.acabar(), true);
  }
  contar_linea();
  std::string_view x, y;
  if (linea_sencilla(l, x, y)) {  // views into the block, as entera() gives them
    lote_.anadir(x, false, y, false);
    return true;
  }
  return decidida(linea_.entera(l), false);
}

bool CargaAristas::decidida(const LineaAristas::Final& f, bool en_trozos) {
  std::string_view x, y;
  switch (arco_.leer(f, x, y, error_)) {
    case ArcoDeLinea::Que::nada: return true;
    case ArcoDeLinea::Que::error:
      // The arcs before it go to the store first: a limit they pass comes
      // first in the file, and is what the load reports.
      lote_.vaciar();
      error_ = en_linea(fichero_, linea_actual_, error_);
      return false;
    case ArcoDeLinea::Que::arco: break;
  }
  // Names of the block itself stay there until the batch is stored.
  lote_.anadir(x, en_trozos || x.data() != f.x.data(), y, en_trozos || y.data() != f.y.data());
  return true;
}

void CargaAristas::contar_linea() {
  ++linea_actual_;
  if (--para_aviso_ == 0) {
    para_aviso_ = kLineasPorAviso;
    if (opciones_.vigia) opciones_.vigia();
  }
}

// Room is reserved as if the rest of the file were like what has been read.
// The arcs' and names' arrays get it once, after the first block: where the
// guess is high that is only address space (room past their contents is
// never touched), and where it is right no large array is copied as it
// grows. The name table is written whole when it is made, so it grows block
// by block to one slot per arc still to come, but never past eight times
// the names seen: a file whose first block is dense and whose rest is
// comments pays for no more than its names.
void CargaAristas::reservar(std::size_t sin_leer) {
  const std::uint64_t total = lectura_.total(), leidos = lectura_.hecho() - sin_leer;
  if (total == 0 || leidos == 0 || leidos >= total || nuevo_.num_arcos() == 0) return;
  const double veces = static_cast<double>(total) / static_cast<double>(leidos) * 1.05;
  auto estimar = [&](std::size_t x) { return static_cast<std::size_t>(static_cast<double>(x) * veces) + 16; };
  const std::size_t arcos = estimar(nuevo_.num_arcos());
  try {
    if (!reservado_)
      nuevo_.reservar(arcos, estimar(static_cast<std::size_t>(nuevo_.num_nodos())),
                      estimar(nuevo_.bytes_de_nombres()), false);
    reservado_ = true;
    nuevo_.reservar(0, std::min(arcos, 8 * static_cast<std::size_t>(nuevo_.num_nodos())), 0, true);
  } catch (const std::bad_alloc&) {  // only a guess: the arrays grow as they must
  }
}

}  // namespace

bool cargar_aristas_en_un_hilo(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino,
                               std::string& error, const OpcionesCarga& opciones) {
  return CargaAristas(lectura, fichero, opciones).cargar(destino, error);
}

bool cargar_aristas(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino, std::string& error,
                    const OpcionesCarga& opciones) {
  const unsigned hilos = hilos_de_carga(lectura, opciones);
  const std::uint64_t total = lectura.total();
  if (hilos > 1 && (total == 0 || total > 2 * opciones.bloque))
    return cargar_aristas_en_paralelo(lectura, fichero, destino, error, opciones, hilos);
  return cargar_aristas_en_un_hilo(lectura, fichero, destino, error, opciones);
}

}  // namespace senderos
