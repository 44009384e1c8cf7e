// The edge-list loader on several threads. The text comes in windows of
// whole lines, each read while the one before is worked on. A window is cut
// into parts at line breaks, and each step below runs on all threads:
//   1. each part's lines go through the grammar (linea_aristas.hpp), which
//      gives the names of its arcs (their bytes stay in the window) or the
//      part's first bad line, with its line within the part;
//   2. every name is filed under one of kFragmentos shards by its hash, in
//      window order;
//   3. each shard's names are looked up, in window order, in the shard's
//      own table: a name seen before has its number, a new one is marked
//      new at its first appearance in the window;
//   4. the new names are numbered in the order of their first appearance,
//      which is the order of the text, as one thread would;
//   5. the arcs get their numbers, and the new names go to the store in
//      that order (one thread: only what is new is copied).
// Nothing after a window's first bad line is kept: the arcs before it are
// stored (a limit they pass is what the load reports), and then the bad
// line is the error. The store's own name table is built once at the end,
// as one thread's would have grown, and the index on all threads.
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "graph/cargar_aristas.hpp"
#include "graph/hilos.hpp"
#include "graph/linea_aristas.hpp"
#include "graph/nombre_leido.hpp"

namespace senderos {

namespace {

constexpr unsigned kBitsFragmentos = 8;
constexpr std::size_t kFragmentos = std::size_t{1} << kBitsFragmentos;

// A name of a window: its bytes in the window's text, or in its side
// buffer (`aparte`) when the grammar or NFC rewrote them, and its shard.
struct Ocurrencia {
  std::uint32_t desde;
  std::uint16_t largo;  // the top bit: in `aparte`
  std::uint16_t fragmento;
};
constexpr std::uint16_t kAparte = 0x8000;

// A name's place in a window's list of names, or a number of the store.
constexpr std::uint32_t kProvisional = 0x80000000U;

// What a part of a window gave.
struct Parte {
  std::string_view texto;  // whole lines
  std::uint64_t lineas = 0;
  bool fallo = false;
  std::string error;
  std::vector<Ocurrencia> nombres;  // two per arc, in order
  std::string aparte;
  std::uint32_t por_fragmento[kFragmentos];  // counted, then where its names of each shard go
  std::size_t base = 0;                      // its first name's place in the window
  std::size_t base_aparte = 0;               // its side buffer's place in the window's
  std::uint32_t primer_numero = 0;           // the number of its first new name
  std::size_t cuantos = 0;                   // its names
};

// The names of one shard: open addressing over 64-bit slots, the hash's
// bits 32 to 63 above (the slot's place is taken from them, so that the
// table grows without the names' text) and, below, the name's number + 1 in
// the store or its place in the window's list with kProvisional.
class TablaFragmento {
 public:
  static std::uint64_t marca(std::uint64_t h) { return h & 0xFFFFFFFF00000000ULL; }
  // The slot of x (hash h), or the free one where it goes.
  template <class Texto>
  std::size_t hueco(std::string_view x, std::uint64_t h, const Texto& texto) const {
    const std::size_t mascara = slots_.size() - 1;
    for (std::size_t i = (h >> 32) & mascara;; i = (i + 1) & mascara) {
      const std::uint64_t e = slots_[i];
      if (e == 0) return i;
      if (marca(e) == marca(h) && texto(static_cast<std::uint32_t>(e)) == x) return i;
    }
  }
  std::uint64_t& operator[](std::size_t i) { return slots_[i]; }
  void anticipar(std::uint64_t h) const {
    __builtin_prefetch(slots_.data() + ((h >> 32) & (slots_.size() - 1)));
  }
  // The first slot from h's place with h's mark, or 0: most often the name.
  std::uint64_t candidato(std::uint64_t h) const {
    const std::size_t mascara = slots_.size() - 1;
    for (std::size_t i = (h >> 32) & mascara;; i = (i + 1) & mascara)
      if (slots_[i] == 0 || marca(slots_[i]) == marca(h)) return slots_[i];
  }
  // Room for `cuantos` more names.
  void preparar(std::size_t cuantos = 1) {
    if ((ocupados_ + cuantos) * 4 <= slots_.size() * 3) return;
    std::size_t tam = std::max<std::size_t>(64, slots_.size());
    while ((ocupados_ + cuantos) * 4 > tam * 3) tam *= 2;
    std::vector<std::uint64_t> viejos(tam, 0);
    viejos.swap(slots_);
    const std::size_t mascara = slots_.size() - 1;
    nuevos_.clear();  // their slots move: found again by their marks
    for (const std::uint64_t e : viejos) {
      if (e == 0) continue;
      std::size_t i = (e >> 32) & mascara;
      while (slots_[i] != 0) i = (i + 1) & mascara;
      slots_[i] = e;
      if (e & kProvisional) nuevos_.push_back(static_cast<std::uint32_t>(i));
    }
  }
  void ocupar(std::size_t i, std::uint64_t e) {
    slots_[i] = e;
    ++ocupados_;
    nuevos_.push_back(static_cast<std::uint32_t>(i));
  }
  // The slots of this window's new names.
  std::vector<std::uint32_t>& nuevos() { return nuevos_; }

 private:
  std::vector<std::uint64_t> slots_;
  std::size_t ocupados_ = 0;
  std::vector<std::uint32_t> nuevos_;
};

class CargaParalela {
 public:
  CargaParalela(Lectura& lectura, std::string_view fichero, const OpcionesCarga& opciones, unsigned hilos)
      : lectura_(lectura),
        fichero_(fichero),
        opciones_(opciones),
        hilos_(hilos),
        bloque_(std::max<std::size_t>(opciones.bloque, 1)),
        capacidad_(2 * bloque_),
        partes_(4 * std::size_t{hilos_.cuantos()}),
        tablas_(kFragmentos) {
    for (unsigned h = 0; h < hilos_.cuantos(); ++h) {
      lineas_.emplace_back(opciones.utf8);
      arcos_de_linea_.emplace_back(opciones.utf8);
    }
    nuevo_.limitar(opciones.limites);
    nuevo_.derramar_en(opciones.derrame);
  }
  bool cargar(AlmacenArcos& destino, std::string& error);

 private:
  struct Ventana {
    std::unique_ptr<char[]> buf;
    std::size_t lleno = 0;
    bool fin = false;  // the text ends with it
  };
  void llenar(Ventana& v, std::string_view arrastre);
  bool linea_larga(Ventana& v, std::size_t& desde, std::string& error);
  // The window's lines: the arcs before its first bad line are stored;
  // false and `error` when there is one.
  bool trabajar(std::string_view texto, std::string& error);
  void leer_parte(Parte& p, unsigned hilo);
  void buscar_nombres(std::size_t grupo);
  std::string_view texto_de(const Ocurrencia& o) const {
    const char* base = (o.largo & kAparte) ? aparte_.data() : texto_.data();
    return {base + o.desde, static_cast<std::size_t>(o.largo & ~kAparte)};
  }
  std::string_view texto_de(std::uint32_t e) const {  // of a slot's low half
    return e & kProvisional ? texto_de(nombres_[e & ~kProvisional]) : nuevo_.texto(static_cast<int>(e) - 1);
  }
  std::size_t grupos() const { return std::min(kFragmentos, 4 * std::size_t{hilos_.cuantos()}); }
  // Calls f(i) for each used part, on every thread.
  template <class F>
  void en_cada_parte(const F& f) {
    hilos_.para_cada(usadas_, [&](std::size_t i, unsigned) { f(partes_[i]); });
  }
  void reservar();

  Lectura& lectura_;
  std::string_view fichero_;
  const OpcionesCarga& opciones_;
  Hilos hilos_;
  std::size_t bloque_, capacidad_;  // a read; a window
  std::vector<LineaAristas> lineas_;
  std::vector<ArcoDeLinea> arcos_de_linea_;
  AlmacenArcos nuevo_;
  std::uint64_t lineas_antes_ = 0, consumidos_ = 0;
  bool reservado_ = false;

  // The window being worked on.
  std::string_view texto_;
  std::vector<Parte> partes_;
  std::size_t usadas_ = 0;  // parts up to the first with a bad line
  std::string aparte_;
  std::vector<Ocurrencia> nombres_;
  // The names by shard, in window order; after step 3, in their places,
  // each one's number or kProvisional and its first place.
  std::vector<std::uint32_t> lista_,
      inicio_fragmento_ = std::vector<std::uint32_t>(kFragmentos + 1);  // the names by shard, in window order
  // Each name's place in lista_ and then, from step 4 on, its number or
  // kProvisional and the place of its first appearance in the window; a
  // number from primer_nuevo_ on marks a new name's first appearance.
  std::vector<std::uint32_t> numero_;
  std::uint32_t primer_nuevo_ = 0;
  std::vector<TablaFragmento> tablas_;
};

void CargaParalela::llenar(Ventana& v, std::string_view arrastre) {
  if (!arrastre.empty()) std::memmove(v.buf.get(), arrastre.data(), arrastre.size());
  v.lleno = arrastre.size();
  while (!v.fin && v.lleno < capacidad_) {
    const std::size_t n = lectura_.leer(v.buf.get() + v.lleno, std::min(bloque_, capacidad_ - v.lleno));
    v.fin = n == 0;
    v.lleno += n;
  }
}

bool CargaParalela::cargar(AlmacenArcos& destino, std::string& error) {
  Ventana una{std::unique_ptr<char[]>(new char[capacidad_])},
      otra{std::unique_ptr<char[]>(new char[capacidad_])};
  llenar(una, {});
  for (;;) {
    if (opciones_.vigia) opciones_.vigia();
    std::size_t desde = 0;
    if (!una.fin && !std::memchr(una.buf.get(), '\n', una.lleno)) {  // one line past the window
      if (!linea_larga(una, desde, error)) return false;
    }
    const std::string_view todo(una.buf.get() + desde, una.lleno - desde);
    std::size_t corte = todo.size();
    if (!una.fin) corte = todo.rfind('\n') + 1;
    // The next window, read meanwhile; the reading thread takes no signal.
    std::exception_ptr fallo_lectura;
    std::thread lector;
    if (!una.fin) {
      sigset_t todas, antes;
      sigfillset(&todas);
      pthread_sigmask(SIG_SETMASK, &todas, &antes);
      lector = std::thread([&] {
        try {
          llenar(otra, todo.substr(corte));
        } catch (...) {
          fallo_lectura = std::current_exception();
        }
      });
      pthread_sigmask(SIG_SETMASK, &antes, nullptr);
    }
    bool bien;
    try {
      bien = trabajar(todo.substr(0, corte), error);
    } catch (...) {
      if (lector.joinable()) lector.join();
      throw;
    }
    if (lector.joinable()) lector.join();
    if (!bien) return false;
    if (fallo_lectura) std::rethrow_exception(fallo_lectura);
    if (una.fin) break;
    std::swap(una, otra);
    if (!reservado_) reservar();
  }
  // What only the reading needed goes before the index is built.
  una.buf.reset();
  otra.buf.reset();
  std::vector<Ocurrencia>().swap(nombres_);
  std::vector<std::uint32_t>().swap(lista_);
  std::vector<std::uint32_t>().swap(numero_);
  std::vector<TablaFragmento>().swap(tablas_);
  std::vector<Parte>().swap(partes_);
  nuevo_.rehacer_tabla();
  nuevo_.indexar(opciones_.vigia, &hilos_);
  destino = std::move(nuevo_);
  return true;
}

// A line longer than the window, from its start at v's: read on in blocks
// through the grammar until its end, the window then refilled from there
// (`desde`). An arc it gives is stored as a window of its own.
bool CargaParalela::linea_larga(Ventana& v, std::size_t& desde, std::string& error) {
  LineaAristas& linea = lineas_[0];
  linea.empezar();
  ++lineas_antes_;
  for (;;) {
    const char* salto = static_cast<const char*>(std::memchr(v.buf.get(), '\n', v.lleno));
    const std::size_t largo = salto ? static_cast<std::size_t>(salto - v.buf.get()) : v.lleno;
    if (!linea.anadir({v.buf.get(), largo})) break;  // decided: the rest is not read
    if (salto || v.fin) {
      llenar(v, std::string_view(v.buf.get(), v.lleno).substr(std::min(largo + 1, v.lleno)));
      break;
    }
    v.lleno = 0;
    llenar(v, {});
  }
  const LineaAristas::Final f = linea.acabar();
  std::string_view x, y;
  switch (arcos_de_linea_[0].leer(f, x, y, error)) {
    case ArcoDeLinea::Que::nada: break;
    case ArcoDeLinea::Que::error: error = en_linea(fichero_, lineas_antes_, error); return false;
    case ArcoDeLinea::Que::arco: {
      // Stored as the one line of a window, "x<TAB>y", which gives the
      // same names again (they hold no tab, and are what the store keeps).
      const std::string sola = std::string(x) + "\t" + std::string(y) + "\n";
      --lineas_antes_;
      if (!trabajar(sola, error)) return false;
      break;
    }
  }
  desde = 0;
  return true;
}

void CargaParalela::leer_parte(Parte& p, unsigned hilo) {
  p.lineas = 0;
  p.fallo = false;
  p.nombres.clear();
  p.aparte.clear();
  std::fill(std::begin(p.por_fragmento), std::end(p.por_fragmento), 0);
  p.nombres.reserve(p.texto.size() / 16);
  LineaAristas& gramatica = lineas_[hilo];
  ArcoDeLinea& arco = arcos_de_linea_[hilo];
  std::string_view resto = p.texto;
  while (!resto.empty()) {
    const char* salto = static_cast<const char*>(std::memchr(resto.data(), '\n', resto.size()));
    const std::size_t largo = salto ? static_cast<std::size_t>(salto - resto.data()) : resto.size();
    const std::string_view l = resto.substr(0, largo);
    resto.remove_prefix(std::min(largo + 1, resto.size()));
    ++p.lineas;
    const LineaAristas::Final f = gramatica.entera(l);
    std::string_view x, y;
    switch (arco.leer(f, x, y, p.error)) {
      case ArcoDeLinea::Que::nada: continue;
      case ArcoDeLinea::Que::error: p.fallo = true; return;
      case ArcoDeLinea::Que::arco: break;
    }
    for (std::string_view n : {x, y}) {
      Ocurrencia o;
      if (n.data() >= texto_.data() && n.data() < texto_.data() + texto_.size()) {
        o.desde = static_cast<std::uint32_t>(n.data() - texto_.data());
        o.largo = static_cast<std::uint16_t>(n.size());
      } else {
        o.desde = static_cast<std::uint32_t>(p.aparte.size());
        o.largo = static_cast<std::uint16_t>(n.size() | kAparte);
        p.aparte += n;
      }
      o.fragmento = static_cast<std::uint16_t>(Nombres::huella(n) >> (64 - kBitsFragmentos));
      ++p.por_fragmento[o.fragmento];
      p.nombres.push_back(o);
    }
  }
}

// Step 3 for the shards of one group: each name looked up in window order.
void CargaParalela::buscar_nombres(std::size_t grupo) {
  auto texto = [&](std::uint32_t e) { return texto_de(e); };
  for (std::size_t s = kFragmentos * grupo / grupos(); s < kFragmentos * (grupo + 1) / grupos(); ++s) {
    TablaFragmento& tabla = tablas_[s];
    tabla.nuevos().clear();
    // A batch at a time, as Nombres::insertar_lote: the slots asked for
    // first, then where the names they hold start, then their bytes, so
    // that the cache misses of the batch overlap.
    constexpr std::uint32_t kLote = 32;
    std::uint64_t h[kLote];
    for (std::uint32_t base = inicio_fragmento_[s]; base < inicio_fragmento_[s + 1]; base += kLote) {
      const std::uint32_t n = std::min(kLote, inicio_fragmento_[s + 1] - base);
      tabla.preparar(n);
      for (std::uint32_t j = 0; j < n; ++j) {
        h[j] = Nombres::huella(texto_de(nombres_[lista_[base + j]]));
        tabla.anticipar(h[j]);
      }
      for (int paso = 0; paso < 2; ++paso)
        for (std::uint32_t j = 0; j < n; ++j) {
          const auto e = static_cast<std::uint32_t>(tabla.candidato(h[j]));
          if (e != 0 && !(e & kProvisional)) nuevo_.anticipar(static_cast<int>(e) - 1, paso == 1);
        }
      for (std::uint32_t j = 0; j < n; ++j) {
        const std::uint32_t k = base + j, g = lista_[k];
        const std::size_t i = tabla.hueco(texto_de(nombres_[g]), h[j], texto);
        const auto e = static_cast<std::uint32_t>(tabla[i]);
        if (e == 0) {
          tabla.ocupar(i, TablaFragmento::marca(h[j]) | kProvisional | g);
          lista_[k] = kProvisional | g;
        } else {
          lista_[k] = e & kProvisional ? e : e - 1;
        }
      }
    }
  }
}

bool CargaParalela::trabajar(std::string_view texto, std::string& error) {
  texto_ = texto;
  // 1. The parts, cut after line breaks, through the grammar.
  const std::size_t n = partes_.size();
  for (std::size_t i = 0, desde = 0; i < n; ++i) {
    std::size_t hasta = std::max(desde, texto.size() * (i + 1) / n);
    if (hasta < texto.size()) {
      const void* salto = std::memchr(texto.data() + hasta, '\n', texto.size() - hasta);
      hasta =
          salto ? static_cast<std::size_t>(static_cast<const char*>(salto) - texto.data()) + 1 : texto.size();
    }
    partes_[i].texto = texto.substr(desde, hasta - desde);
    desde = hasta;
  }
  hilos_.para_cada(n, [&](std::size_t i, unsigned hilo) { leer_parte(partes_[i], hilo); });
  usadas_ = 0;
  std::size_t total = 0;
  aparte_.clear();
  while (usadas_ < n) {
    Parte& p = partes_[usadas_++];
    p.base = total;
    total += p.nombres.size();
    p.base_aparte = aparte_.size();
    aparte_ += p.aparte;
    if (p.fallo) break;
  }
  const Parte* mala = partes_[usadas_ - 1].fallo ? &partes_[usadas_ - 1] : nullptr;

  // 2. The names by shard, in window order.
  std::uint32_t lugar = 0;
  for (std::size_t s = 0; s < kFragmentos; ++s) {
    inicio_fragmento_[s] = lugar;
    for (std::size_t i = 0; i < usadas_; ++i) lugar += std::exchange(partes_[i].por_fragmento[s], lugar);
  }
  inicio_fragmento_[kFragmentos] = lugar;
  nombres_.resize(total);
  lista_.resize(total);
  numero_.resize(total);
  en_cada_parte([&](Parte& p) {
    p.cuantos = p.nombres.size();
    for (std::size_t j = 0; j < p.cuantos; ++j) {
      Ocurrencia o = p.nombres[j];
      if (o.largo & kAparte) o.desde += static_cast<std::uint32_t>(p.base_aparte);
      nombres_[p.base + j] = o;
      numero_[p.base + j] = p.por_fragmento[o.fragmento];
      lista_[p.por_fragmento[o.fragmento]++] = static_cast<std::uint32_t>(p.base + j);
    }
    std::vector<Ocurrencia>().swap(p.nombres);  // not held twice
  });

  // 3. Each shard's names looked up in its table.
  hilos_.para_cada(grupos(), [&](std::size_t g, unsigned) { buscar_nombres(g); });

  // 4. The new names numbered in the order of the text.
  // Each thread writes only its own part's places, so that no cache line
  // goes from core to core: the shards' answers are read where step 3 left
  // them, through each name's place in the shard lists (numero_, until the
  // name's number replaces it).
  auto primero = [&](std::size_t g) { return lista_[numero_[g]] == (kProvisional | g); };
  en_cada_parte([&](Parte& p) {
    p.primer_numero = 0;
    for (std::size_t g = p.base; g < p.base + p.cuantos; ++g) p.primer_numero += primero(g);
  });
  primer_nuevo_ = static_cast<std::uint32_t>(nuevo_.num_nodos());
  std::uint32_t siguiente = primer_nuevo_;
  for (std::size_t i = 0; i < usadas_; ++i) siguiente += std::exchange(partes_[i].primer_numero, siguiente);
  en_cada_parte([&](Parte& p) {
    std::uint32_t k = p.primer_numero;
    for (std::size_t g = p.base; g < p.base + p.cuantos; ++g)
      numero_[g] = primero(g) ? k++ : lista_[numero_[g]];
  });

  // 5. The arcs, then the new names, in order; the shards' tables get the
  // names' numbers.
  AlmacenArcos::Arco* arcos = nuevo_.anadir_arcos(total / 2);
  en_cada_parte([&](Parte& p) {
    for (std::size_t g = p.base; g < p.base + p.cuantos; g += 2) {
      auto numero = [&](std::size_t k) {
        const std::uint32_t e = numero_[k];
        return static_cast<int>(e & kProvisional ? numero_[e & ~kProvisional] : e);
      };
      arcos[g / 2] = {numero(g), numero(g + 1)};
    }
  });
  for (std::size_t g = 0; g < total; ++g)
    if (numero_[g] >= primer_nuevo_ && !(numero_[g] & kProvisional))
      nuevo_.anadir_nombre_nuevo(texto_de(nombres_[g]));
  hilos_.para_cada(grupos(), [&](std::size_t grupo, unsigned) {
    for (std::size_t s = kFragmentos * grupo / grupos(); s < kFragmentos * (grupo + 1) / grupos(); ++s) {
      TablaFragmento& tabla = tablas_[s];
      for (const std::uint32_t i : tabla.nuevos()) {
        const std::uint64_t e = tabla[i];
        tabla[i] = TablaFragmento::marca(e) | (numero_[static_cast<std::uint32_t>(e) & ~kProvisional] + 1);
      }
      tabla.nuevos().clear();
    }
  });

  for (std::size_t i = 0; i < usadas_; ++i) lineas_antes_ += partes_[i].lineas;
  consumidos_ += texto.size();
  if (!mala) return true;
  error = en_linea(fichero_, lineas_antes_, mala->error);
  return false;
}

// Room as if the rest of the text were like its first window (see the
// loader of one thread): the arcs' and names' arrays, once.
void CargaParalela::reservar() {
  reservado_ = true;
  const std::uint64_t total = lectura_.total();
  if (total == 0 || consumidos_ == 0 || consumidos_ >= total || nuevo_.num_arcos() == 0) return;
  const double veces = static_cast<double>(total) / static_cast<double>(consumidos_) * 1.05;
  auto estimar = [&](std::size_t x) { return static_cast<std::size_t>(static_cast<double>(x) * veces) + 16; };
  try {
    nuevo_.reservar(estimar(nuevo_.num_arcos()), estimar(static_cast<std::size_t>(nuevo_.num_nodos())),
                    estimar(nuevo_.bytes_de_nombres()), false);
  } catch (const std::bad_alloc&) {  // only a guess
  }
}

}  // namespace

bool cargar_aristas_en_paralelo(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino,
                                std::string& error, const OpcionesCarga& opciones, unsigned hilos) {
  return CargaParalela(lectura, fichero, opciones, hilos).cargar(destino, error);
}

}  // namespace senderos
