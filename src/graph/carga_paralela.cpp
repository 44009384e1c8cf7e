// The loader of a text on several threads (carga_paralela.hpp). The text
// comes in windows, each read on a thread of its own while the one before
// is worked on. The format cuts a window into parts, and each step below
// runs on all threads:
//   1. the format reads each part: the names of its arcs (their bytes stay
//      in the window) or the part's first problem; each name is hashed
//      once;
//   2. every name is filed under one of kFragmentos shards by its hash, in
//      window order, with all its lookup reads: its key and first bytes;
//   3. each shard's names are looked up, in window order, in the shard's
//      own table: a name seen before has its number, a new one is marked
//      new at its first appearance in the window;
//   4. the new names are numbered in the order of their first appearance,
//      which is the order of the text, as one thread would;
//   5. the arcs get their numbers, and the new names go to the store in
//      that order (one thread: only what is new is copied).
// Nothing after a window's first problem is kept: the arcs before it are
// stored (a limit they pass is what the load reports), and then the
// problem is the error. The store's own name table is built once at the
// end, as one thread's would have grown, and the index on all threads.
//
// Memory: the window's arrays are made once, for as many names as a window
// can hold, and only the part of them that names fill is ever touched; so a
// window of lines that are no arcs costs its text alone.
#include "graph/carga_paralela.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "graph/hilos.hpp"
#include "graph/linea_aristas.hpp"
#include "graph/nombre_leido.hpp"

namespace senderos {

namespace {

constexpr std::size_t kFragmentos = kFragmentosCarga;
// The names a window's steps after the first take at a time: a window of
// short lines has hundreds of thousands, and what the steps hold for them
// is bounded so.
constexpr std::size_t kTanda = std::size_t{1} << 18;

// A name's place in the window, or a number of the store: the top bit says
// which.
constexpr std::uint32_t kProvisional = 0x80000000U;

using Ocurrencia = NombreDeVentana;
constexpr std::uint16_t kAparte = kNombreAparte;

// What a lookup reads, in the order of the shard's list: the name's key
// (clave(), below), its first 8 bytes, and its place in the window, which
// the lookup replaces by its answer.
struct Consulta {
  std::uint32_t clave;
  std::uint32_t valor;
  std::uint64_t prefijo;
};

// A key: how long the name is (0 to 8, or 9 for longer) over 28 bits of
// its hash. Names have no NUL, so two names of at most 8 bytes with the
// same key and the same first 8 bytes (zeros after the name) are the same.
constexpr unsigned kBitsClave = 28;
constexpr std::uint32_t kMascaraClave = (1U << kBitsClave) - 1;
std::uint32_t clave(std::uint32_t alta, std::size_t largo) {
  return static_cast<std::uint32_t>(std::min<std::size_t>(largo, 9)) << kBitsClave | (alta & kMascaraClave);
}
std::uint64_t prefijo(std::string_view x) {
  std::uint64_t p = 0;
  std::memcpy(&p, x.data(), std::min<std::size_t>(x.size(), 8));
  return p;
}
bool corto(std::uint32_t clave) { return clave >> kBitsClave <= 8; }

// The names of one shard: open addressing over slots that hold a name's
// key, its value (its number + 1 in the store, or kProvisional and its
// place in the window while it is new) and its first 8 bytes, so that a
// name of up to 8 bytes is found in its slot alone, one cache miss. The
// slot's place comes from the key's hash bits, so the table grows without
// the names' text, up to 2^kBitsClave slots; past that (only names made to
// fall in one shard get there), from the whole hash of the text.
class TablaFragmento {
 public:
  struct Hueco {
    std::uint32_t clave = 0, valor = 0;  // valor 0: free
    std::uint64_t prefijo = 0;
  };
  // Where the lookup of c starts; `alta(c)` the high half of its hash.
  template <class Alta>
  std::size_t inicio(const Consulta& c, const Alta& alta) const {
    return (grande_ ? alta(c) : c.clave) & mascara_;
  }
  // Asks the cache for c's slot (in a table past 2^kBitsClave slots, for
  // some slot: harmless).
  void anticipar(const Consulta& c) const { __builtin_prefetch(huecos_.data() + (c.clave & mascara_)); }
  // The value of c's slot, or 0 when it was not there and has been put in
  // with `nuevo`. `igual(valor)`: whether the name of a slot of that value
  // is c's, for names longer than 8 bytes. The table grows as names come
  // in, never for names already there.
  template <class Alta, class AltaDe, class Igual>
  std::uint32_t buscar_o_poner(const Consulta& c, std::uint32_t nuevo, const Alta& alta,
                               const AltaDe& alta_de, const Igual& igual) {
    for (std::size_t i = inicio(c, alta);; i = (i + 1) & mascara_) {
      Hueco& h = huecos_[i];
      if (h.valor == 0) {
        if ((ocupados_ + 1) * 4 > huecos_.size() * 3) {
          preparar(1, alta_de);
          return buscar_o_poner(c, nuevo, alta, alta_de, igual);
        }
        h = {c.clave, nuevo, c.prefijo};
        ++ocupados_;
        nuevos_.push_back(static_cast<std::uint32_t>(i));
        return 0;
      }
      if (h.clave == c.clave && h.prefijo == c.prefijo && (corto(c.clave) || igual(h.valor))) return h.valor;
    }
  }
  // Room for `cuantos` more names; `alta_de(valor)` the high half of the
  // hash of a slot's name, for a table past 2^kBitsClave slots.
  template <class AltaDe>
  void preparar(std::size_t cuantos, const AltaDe& alta_de) {
    if ((ocupados_ + cuantos) * 4 <= huecos_.size() * 3) return;
    std::size_t tam = std::max<std::size_t>(64, huecos_.size());
    while ((ocupados_ + cuantos) * 4 > tam * 3) tam *= 2;
    VectorGrande<Hueco> viejos(tam);
    viejos.swap(huecos_);
    mascara_ = tam - 1;
    grande_ = tam > (std::size_t{1} << kBitsClave);
    nuevos_.clear();  // their slots move: found again by their values
    for (const Hueco& h : viejos) {
      if (h.valor == 0) continue;
      std::size_t i = (grande_ ? alta_de(h.valor) : h.clave) & mascara_;
      while (huecos_[i].valor != 0) i = (i + 1) & mascara_;
      huecos_[i] = h;
      if (h.valor & kProvisional) nuevos_.push_back(static_cast<std::uint32_t>(i));
    }
  }
  // The window's new names take their numbers: f(valor) gives each one's.
  template <class Numero>
  void numerar(const Numero& numero) {
    for (const std::uint32_t i : nuevos_) huecos_[i].valor = numero(huecos_[i].valor) + 1;
    nuevos_.clear();
  }

 private:
  VectorGrande<Hueco> huecos_;
  std::size_t mascara_ = 0, ocupados_ = 0;
  bool grande_ = false;
  std::vector<std::uint32_t> nuevos_;  // the slots of this window's new names
};

class CargaParalela {
 public:
  CargaParalela(Lectura& lectura, std::string_view fichero, const OpcionesCarga& opciones, unsigned hilos,
                GramaticaParalela& gramatica)
      : lectura_(lectura),
        fichero_(fichero),
        opciones_(opciones),
        gramatica_(gramatica),
        hilos_(hilos),
        // Places in a window are 32-bit.
        bloque_(std::clamp<std::size_t>(opciones.bloque, 1, std::size_t{1} << 28)),
        // Two blocks, or the text when it is shorter.
        capacidad_(lectura.total() > 0 ? std::min<std::uint64_t>(2 * bloque_, lectura.total() + 1)
                                       : 2 * bloque_),
        partes_(4 * std::size_t{hilos_.cuantos()}),
        inicios_(partes_.size()),
        tablas_(kFragmentos),
        linea_(opciones.utf8),
        arco_(opciones.utf8) {
    nuevo_.limitar(opciones.limites);
    nuevo_.derramar_en(opciones.derrame);
  }
  FinCarga cargar(AlmacenArcos& destino, std::string& error);

 private:
  struct Ventana {
    PaginasSinTocar<char> buf;
    std::size_t lleno = 0;
    bool fin = false;  // the text ends with it
  };
  // How a window went.
  enum class Paso { bien, fallo, ajeno };
  void llenar(Ventana& v, std::string_view arrastre);
  void esperar_sin_fallo() {
    try {
      lector_.esperar();
    } catch (...) {  // later in the text than what is reported
    }
  }
  Paso linea_larga(Ventana& v, std::string& error);
  // The window's text up to its cut, its parts starting at inicios_: the
  // arcs before its first problem are stored; `fallo` and `error` when
  // there is one. While mirando_, the parts are only read.
  Paso trabajar(std::string_view texto, std::string& error);
  void repartir(Parte& p);
  void buscar_nombres(std::size_t grupo, std::size_t desde, std::size_t hasta);
  void numerar(Parte& p);
  void poner_arcos(const Parte& p, AlmacenArcos::Arco* arcos) const;
  std::string_view texto_de(const Ocurrencia& o) const {
    const char* base = (o.largo & kAparte) ? aparte_.data() : texto_.data();
    return {base + o.desde, static_cast<std::size_t>(o.largo & ~kAparte)};
  }
  // The name of a slot's value.
  std::string_view texto_de(std::uint32_t valor) const {
    return valor & kProvisional ? texto_de(nombres_[valor & ~kProvisional])
                                : nuevo_.texto(static_cast<int>(valor) - 1);
  }
  std::size_t grupos() const { return std::min(kFragmentos, 4 * std::size_t{hilos_.cuantos()}); }
  void guardar(std::size_t desde, std::size_t hasta);
  void reservar(std::size_t texto, std::size_t arcos, bool nombres);

  Lectura& lectura_;
  std::string_view fichero_;
  const OpcionesCarga& opciones_;
  GramaticaParalela& gramatica_;
  Hilos hilos_;
  Aparte lector_;
  std::size_t bloque_, capacidad_;  // a read; a window
  AlmacenArcos nuevo_;
  std::uint64_t lineas_antes_ = 0, consumidos_ = 0;
  bool reservados_arcos_ = false, reservados_nombres_ = false;
  // A problem was found: the rest of the text is only read, to tell
  // whether it is of the form (GramaticaParalela::mirar_el_resto). What
  // was found: an error line or an exception (a limit).
  bool mirando_ = false;
  std::string error_visto_;
  std::exception_ptr excepcion_vista_;

  // The window being worked on. Part i has its names at [primero, +cuantos)
  // of nombres_, its own stretch: a part of b bytes has at most
  // b * num / den + 1 names (nombres_por_byte), and its stretch starts at
  // its first byte's place times that plus twice its rank.
  std::string_view texto_;
  std::vector<Parte> partes_;
  std::vector<std::size_t> inicios_;
  std::string aparte_;
  std::size_t plazas_ = 0;
  PaginasSinTocar<Ocurrencia> nombres_;
  // The names by shard, in window order, of the parts being stored, and
  // where each shard's start. Only the places of kTanda names or so are
  // ever touched.
  PaginasSinTocar<Consulta> lista_;
  std::uint32_t inicio_fragmento_[kFragmentos + 1];
  std::vector<TablaFragmento> tablas_;
  // How many new names each shard group found in each part.
  std::vector<std::uint32_t> nuevos_de_grupo_;
  // On one thread, the names as they go to the store.
  std::vector<std::string_view> lote_;
  // A line past a window (an edge list's), read in pieces.
  LineaAristas linea_;
  ArcoDeLinea arco_;
};

// x * num / den, without overflow for any x a window has.
std::size_t por_fraccion(std::size_t x, std::pair<unsigned, unsigned> f) {
  return x / f.second * f.first + x % f.second * f.first / f.second;
}

void CargaParalela::llenar(Ventana& v, std::string_view arrastre) {
  if (!arrastre.empty()) std::memmove(v.buf.data(), arrastre.data(), arrastre.size());
  v.lleno = arrastre.size();
  while (!v.fin && v.lleno < capacidad_) {
    const std::size_t n = lectura_.leer(v.buf.data() + v.lleno, std::min(bloque_, capacidad_ - v.lleno));
    v.fin = n == 0;
    v.lleno += n;
  }
}

FinCarga CargaParalela::cargar(AlmacenArcos& destino, std::string& error) {
  // Uninitialised: only the places names take are ever touched.
  plazas_ = por_fraccion(capacidad_, gramatica_.nombres_por_byte()) + 2 * partes_.size() + 2;
  nombres_ = PaginasSinTocar<Ocurrencia>(plazas_);
  lista_ = PaginasSinTocar<Consulta>(plazas_);
  Ventana una{PaginasSinTocar<char>(capacidad_)}, otra{PaginasSinTocar<char>(capacidad_)};
  llenar(una, {});
  for (;;) {
    if (opciones_.vigia) opciones_.vigia();
    const std::string_view todo(una.buf.data(), una.lleno);
    const std::size_t corte = gramatica_.cortar(todo, una.fin, inicios_);
    if (corte == 0 && !una.fin) {  // one line past the window
      if (!gramatica_.lineas_largas()) return FinCarga::ajeno;
      const Paso p = linea_larga(una, error);
      if (p != Paso::bien) return p == Paso::ajeno ? FinCarga::ajeno : FinCarga::error;
      continue;
    }
    // The next window, read meanwhile. What goes wrong in this window comes
    // before what goes wrong in reading the next.
    if (!una.fin) lector_.empezar([&] { llenar(otra, todo.substr(corte)); });
    Paso paso;
    try {
      paso = trabajar(todo.substr(0, corte), error);
    } catch (...) {
      esperar_sin_fallo();
      throw;
    }
    if (paso != Paso::bien) {
      esperar_sin_fallo();
      return paso == Paso::ajeno ? FinCarga::ajeno : FinCarga::error;
    }
    lector_.esperar();
    if (una.fin) break;
    std::swap(una, otra);
    if (!reservados_nombres_ && nuevo_.num_nodos() > 0) {
      reservados_nombres_ = true;
      reservar(0, 0, true);
    }
  }
  if (!gramatica_.al_acabar()) return FinCarga::ajeno;
  if (mirando_) {
    if (excepcion_vista_) std::rethrow_exception(excepcion_vista_);
    error = std::move(error_visto_);
    return FinCarga::error;
  }
  // What only the reading needed goes before the index is built.
  una.buf = {};
  otra.buf = {};
  nombres_ = {};
  lista_ = {};
  std::vector<TablaFragmento>().swap(tablas_);
  std::vector<Parte>().swap(partes_);
  if (hilos_.cuantos() > 1) nuevo_.rehacer_tabla();
  nuevo_.indexar(opciones_.vigia, &hilos_);
  destino = std::move(nuevo_);
  return FinCarga::cargado;
}

// A line longer than the window, from v's start: read on in blocks through
// an edge list's grammar until its end, the window then refilled from
// there. An arc it gives is stored as a window of its own.
CargaParalela::Paso CargaParalela::linea_larga(Ventana& v, std::string& error) {
  linea_.empezar();
  ++lineas_antes_;
  for (;;) {
    const char* salto = static_cast<const char*>(std::memchr(v.buf.data(), '\n', v.lleno));
    const std::size_t largo = salto ? static_cast<std::size_t>(salto - v.buf.data()) : v.lleno;
    consumidos_ += largo;
    if (!linea_.anadir({v.buf.data(), largo})) break;  // decided: the rest is not read
    if (salto || v.fin) {
      llenar(v, std::string_view(v.buf.data(), v.lleno).substr(std::min(largo + 1, v.lleno)));
      break;
    }
    v.lleno = 0;
    llenar(v, {});
  }
  const LineaAristas::Final f = linea_.acabar();
  std::string_view x, y;
  switch (arco_.leer(f, x, y, error)) {
    case ArcoDeLinea::Que::nada: break;
    case ArcoDeLinea::Que::error: error = en_linea(fichero_, lineas_antes_, error); return Paso::fallo;
    case ArcoDeLinea::Que::arco: {
      // Stored as the one line of a window, "x<TAB>y", which gives the
      // same names again (they hold no tab, and are what the store keeps).
      const std::string sola = std::string(x) + "\t" + std::string(y) + "\n";
      --lineas_antes_;
      gramatica_.cortar(sola, true, inicios_);
      return trabajar(sola, error);
    }
  }
  return Paso::bien;
}

// Step 2 for one part: its names into the shard lists, each one's place
// there in its valor.
void CargaParalela::repartir(Parte& p) {
  for (std::size_t g = p.primero; g < p.primero + p.cuantos; ++g) {
    Ocurrencia& o = nombres_[g];
    if (o.largo & kAparte) o.desde += static_cast<std::uint32_t>(p.base_aparte);
    const std::string_view x = texto_de(o);
    const std::uint32_t k = p.por_fragmento[o.fragmento]++;
    lista_[k] = {clave(o.valor, x.size()), static_cast<std::uint32_t>(g), prefijo(x)};
    o.valor = k;
  }
}

// Step 3 for the shards of one group: each name looked up in window order,
// the slots asked for some names ahead so that their cache misses overlap.
void CargaParalela::buscar_nombres(std::size_t grupo, std::size_t desde, std::size_t hasta) {
  // A part's names are at its stretch's start: its new ones counted by
  // the part whose stretch starts last at or before them.
  std::uint32_t* const nuevos = nuevos_de_grupo_.data() + grupo * partes_.size();
  auto contar = [&](std::uint32_t g) {
    const auto p = std::upper_bound(partes_.begin() + static_cast<std::ptrdiff_t>(desde),
                                    partes_.begin() + static_cast<std::ptrdiff_t>(hasta), g,
                                    [](std::uint32_t x, const Parte& q) { return x < q.primero; });
    ++nuevos[static_cast<std::size_t>(p - partes_.begin()) - 1];
  };
  auto alta = [&](const Consulta& c) {  // of a name still at its place
    return static_cast<std::uint32_t>(Nombres::huella(texto_de(nombres_[c.valor])) >> 32);
  };
  auto alta_de = [&](std::uint32_t valor) {
    return static_cast<std::uint32_t>(Nombres::huella(texto_de(valor)) >> 32);
  };
  constexpr std::uint32_t kAdelanto = 64;
  for (std::size_t s = kFragmentos * grupo / grupos(); s < kFragmentos * (grupo + 1) / grupos(); ++s) {
    TablaFragmento& tabla = tablas_[s];
    Consulta* const c = lista_.data() + inicio_fragmento_[s];
    const std::uint32_t n = inicio_fragmento_[s + 1] - inicio_fragmento_[s];
    if (n == 0) continue;
    tabla.preparar(1, alta_de);
    for (std::uint32_t k = 0; k < std::min(n, kAdelanto); ++k) tabla.anticipar(c[k]);
    for (std::uint32_t k = 0; k < n; ++k) {
      if (k + kAdelanto < n) tabla.anticipar(c[k + kAdelanto]);
      const std::uint32_t g = c[k].valor;
      const std::uint32_t e =
          tabla.buscar_o_poner(c[k], kProvisional | g, alta, alta_de,
                               [&](std::uint32_t valor) { return texto_de(valor) == texto_de(nombres_[g]); });
      if (e == 0) contar(g);
      c[k].valor = e == 0 ? kProvisional | g : e & kProvisional ? e : e - 1;
    }
  }
}

// Step 4 for one part, once the parts before it have counted their new
// names: each first appearance takes the next number; a later one of a
// name new in the window, kProvisional and the first's place.
void CargaParalela::numerar(Parte& p) {
  std::uint32_t numero = p.primer_numero;
  for (std::size_t g = p.primero; g < p.primero + p.cuantos; ++g) {
    Ocurrencia& o = nombres_[g];
    const std::uint32_t respuesta = lista_[o.valor].valor;
    if (respuesta == (kProvisional | g)) {
      o.valor = numero++;
      p.nuevos.push_back(static_cast<std::uint32_t>(g));
    } else {
      o.valor = respuesta;
    }
  }
}

// Step 5 for one part: its arcs, from every name's number.
void CargaParalela::poner_arcos(const Parte& p, AlmacenArcos::Arco* arcos) const {
  auto numero = [&](std::size_t g) {
    const std::uint32_t v = nombres_[g].valor;
    return static_cast<int>(v & kProvisional ? nombres_[v & ~kProvisional].valor : v);
  };
  AlmacenArcos::Arco* a = arcos + p.primer_arco;
  for (std::size_t g = p.primero; g < p.primero + p.cuantos; g += 2) *a++ = {numero(g), numero(g + 1)};
}

CargaParalela::Paso CargaParalela::trabajar(std::string_view texto, std::string& error) {
  texto_ = texto;
  // 1. The parts, read by the format.
  const std::size_t n = partes_.size();
  const auto fraccion = gramatica_.nombres_por_byte();
  for (std::size_t i = 0; i < n; ++i) {
    Parte& p = partes_[i];
    const std::size_t desde = std::min(inicios_[i], texto.size());
    const std::size_t hasta = i + 1 < n ? std::min(inicios_[i + 1], texto.size()) : texto.size();
    p.texto = texto.substr(desde, hasta - desde);
    p.ventana = texto;
    p.primero = por_fraccion(desde, fraccion) + 2 * i;
    p.salida = nombres_.data() + p.primero;
    p.lineas = 0;
    p.cuantos = 0;
    p.fallo = p.ajena = p.marca = p.otra_marca = false;
    p.aparte.clear();
    std::fill(std::begin(p.por_fragmento), std::end(p.por_fragmento), 0);
  }
  hilos_.para_cada(n, [&](std::size_t i, unsigned hilo) { gramatica_.leer(partes_[i], hilo, mirando_); });
  for (const Parte& p : partes_)
    if (p.ajena) return Paso::ajeno;
  if (!gramatica_.tras_leer(partes_)) return Paso::ajeno;
  consumidos_ += texto.size();
  if (mirando_) return Paso::bien;
  std::size_t usadas = 0, arcos = 0;  // parts up to the first with a problem
  aparte_.clear();
  while (usadas < n) {
    Parte& p = partes_[usadas++];
    p.base_aparte = aparte_.size();
    aparte_ += p.aparte;
    arcos += p.cuantos / 2;
    if (p.fallo) break;
  }
  try {
    // The arcs' room, before any is stored, is not copied.
    if (!reservados_arcos_ && arcos > 0) {
      reservados_arcos_ = true;
      reservar(texto.size(), arcos, false);
    }
    // 2 to 5, on the parts of about kTanda names at a time.
    for (std::size_t i = 0, j; i < usadas; i = j) {
      std::size_t nombres = partes_[i].cuantos;
      for (j = i + 1; j < usadas && nombres + partes_[j].cuantos <= kTanda; ++j)
        nombres += partes_[j].cuantos;
      guardar(i, j);
    }
  } catch (const GrafoDemasiadoGrande&) {
    if (!gramatica_.mirar_el_resto()) throw;
    mirando_ = true;
    excepcion_vista_ = std::current_exception();
    return Paso::bien;
  }
  for (std::size_t i = 0; i < usadas; ++i) lineas_antes_ += partes_[i].lineas;
  if (!partes_[usadas - 1].fallo) return Paso::bien;
  error = gramatica_.error(partes_[usadas - 1], lineas_antes_);
  if (!gramatica_.mirar_el_resto()) return Paso::fallo;
  mirando_ = true;
  error_visto_ = std::move(error);
  return Paso::bien;
}

// Steps 2 to 5 for parts [desde, hasta).
void CargaParalela::guardar(std::size_t desde, std::size_t hasta) {
  if (hilos_.cuantos() == 1) {  // the store's own lookups, as the loader of one thread
    lote_.clear();
    for (std::size_t i = desde; i < hasta; ++i)
      for (std::size_t g = partes_[i].primero; g < partes_[i].primero + partes_[i].cuantos; ++g) {
        Ocurrencia& o = nombres_[g];
        if (o.largo & kAparte) o.desde += static_cast<std::uint32_t>(partes_[i].base_aparte);
        lote_.push_back(texto_de(o));
      }
    nuevo_.guardar_arcos_utf8(lote_);
    return;
  }
  auto en_cada_parte = [&](const auto& f) {
    hilos_.para_cada(hasta - desde, [&](std::size_t i, unsigned) { f(partes_[desde + i]); });
  };
  // 2. The names by shard, in window order.
  std::uint32_t lugar = 0;
  for (std::size_t s = 0; s < kFragmentos; ++s) {
    inicio_fragmento_[s] = lugar;
    for (std::size_t i = desde; i < hasta; ++i) lugar += std::exchange(partes_[i].por_fragmento[s], lugar);
  }
  inicio_fragmento_[kFragmentos] = lugar;
  en_cada_parte([&](Parte& p) { repartir(p); });

  // 3. Each shard's names looked up in its table; each part's new names
  // counted.
  nuevos_de_grupo_.assign(grupos() * partes_.size(), 0);
  hilos_.para_cada(grupos(), [&](std::size_t g, unsigned) { buscar_nombres(g, desde, hasta); });

  // 4. The new names numbered in the order of the text. Each thread writes
  // only its own part's places, so that no cache line goes from core to
  // core.
  std::uint32_t siguiente = static_cast<std::uint32_t>(nuevo_.num_nodos());
  std::size_t arcos = 0;
  for (std::size_t i = desde; i < hasta; ++i) {
    std::uint32_t nuevos = 0;
    for (std::size_t grupo = 0; grupo < grupos(); ++grupo)
      nuevos += nuevos_de_grupo_[grupo * partes_.size() + i];
    partes_[i].primer_numero = siguiente;
    siguiente += nuevos;
    partes_[i].primer_arco = arcos;
    arcos += partes_[i].cuantos / 2;
  }
  en_cada_parte([&](Parte& p) {
    p.nuevos.clear();
    numerar(p);
  });

  // 5. The arcs, then the new names, in order; the shards' tables get the
  // names' numbers.
  AlmacenArcos::Arco* destino = nuevo_.anadir_arcos(arcos);
  hilos_.para_cada(hasta - desde + grupos(), [&](std::size_t i, unsigned) {
    if (i < hasta - desde) return poner_arcos(partes_[desde + i], destino);
    const std::size_t grupo = i - (hasta - desde);
    for (std::size_t s = kFragmentos * grupo / grupos(); s < kFragmentos * (grupo + 1) / grupos(); ++s)
      tablas_[s].numerar([&](std::uint32_t valor) { return nombres_[valor & ~kProvisional].valor; });
  });
  for (std::size_t i = desde; i < hasta; ++i)
    for (const std::uint32_t g : partes_[i].nuevos) nuevo_.anadir_nombre_nuevo(texto_de(nombres_[g]));
}

// Room as if the rest of the text were like what has been read (see the
// loader of one thread), once for the arcs, before the first window's are
// stored, and once for the names, after it (their table is built at the
// end).
void CargaParalela::reservar(std::size_t texto, std::size_t arcos, bool nombres) {
  const std::uint64_t total = lectura_.total(), leidos = consumidos_ + texto;
  if (total == 0 || leidos == 0 || leidos >= total) return;
  const double veces = static_cast<double>(total) / static_cast<double>(leidos) * 1.05;
  auto estimar = [&](std::size_t x) { return static_cast<std::size_t>(static_cast<double>(x) * veces) + 16; };
  try {
    if (nombres)
      nuevo_.reservar(0, estimar(static_cast<std::size_t>(nuevo_.num_nodos())),
                      estimar(nuevo_.bytes_de_nombres()), false);
    else
      nuevo_.reservar(estimar(nuevo_.num_arcos() + arcos), 0, 0, false);
  } catch (const std::bad_alloc&) {  // only a guess
  }
}

}  // namespace

FinCarga cargar_en_paralelo(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino,
                            std::string& error, const OpcionesCarga& opciones, unsigned hilos,
                            GramaticaParalela& gramatica) {
  return CargaParalela(lectura, fichero, opciones, hilos, gramatica).cargar(destino, error);
}

unsigned hilos_de_carga(const Lectura& lectura, const OpcionesCarga& opciones) {
  if (opciones.hilos) return opciones.hilos;
  const std::uint64_t total = lectura.total();
  if (total != 0 && total <= kBloquesEnParalelo * opciones.bloque) return 1;
  const std::uint64_t por_ventana = 2 * std::uint64_t{opciones.bloque} / (64 << 10);
  return static_cast<unsigned>(std::clamp<std::uint64_t>(por_ventana, 1, nucleos_libres()));
}

}  // namespace senderos
