#include "graph/grafo_mapeado.hpp"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "graph/hilos.hpp"
#include "graph/nombre_leido.hpp"
#include "texto/local.hpp"

namespace senderos {

using namespace guardado;

namespace {

// ---- The SIGBUS handler and the mappings it knows ----

constexpr int kMapas = 16;
struct Registro {
  std::atomic<const unsigned char*> base{nullptr};
  std::atomic<std::size_t> largo{0};
  char mensaje[640]{};
  std::size_t n = 0;
};
Registro g_mapas[kMapas];
char g_programa[64] = "senderos";
std::atomic<int> g_estado{1};
std::atomic<void (*)()> g_antes{nullptr};
bool g_instalado = false;

void al_recibir_sigbus(int senal, siginfo_t* info, void*) {
  const auto* p = static_cast<const unsigned char*>(info->si_addr);
  for (Registro& r : g_mapas) {
    const unsigned char* base = r.base.load();
    if (base && p >= base && p < base + r.largo.load()) {
      if (auto antes = g_antes.load()) antes();
      [[maybe_unused]] auto e = write(STDERR_FILENO, r.mensaje, r.n);
      _exit(g_estado.load());
    }
  }
  // Not a graph's page: what SIGBUS always does.
  signal(senal, SIG_DFL);
}

int registrar(const unsigned char* base, std::size_t largo, const std::string& nombre) {
  if (!g_instalado) {
    struct sigaction sa {};
    sa.sa_sigaction = al_recibir_sigbus;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGBUS, &sa, nullptr);
    g_instalado = true;
  }
  for (int i = 0; i < kMapas; ++i) {
    Registro& r = g_mapas[i];
    if (r.base.load()) continue;
    const std::string m = std::string(g_programa) + ": " + nombre.substr(0, 400) +
                          ": el grafo guardado cambió mientras se usaba\n";
    const std::string local = AlLocale()(m);  // written by the handler as it is
    r.n = std::min(local.size(), sizeof r.mensaje);
    std::memcpy(r.mensaje, local.data(), r.n);
    r.largo.store(largo);
    r.base.store(base);
    return i;
  }
  return -1;  // more graphs than places: that one keeps the default action
}

bool utf8_valido(std::string_view x) {
  for (std::size_t i = 0; i < x.size();) {
    const auto b = static_cast<unsigned char>(x[i]);
    std::size_t n;
    if (b < 0x80)
      n = 0;
    else if ((b & 0xE0) == 0xC0)
      n = 1;
    else if ((b & 0xF0) == 0xE0)
      n = 2;
    else if ((b & 0xF8) == 0xF0)
      n = 3;
    else
      return false;
    if (x.size() - i <= n) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(x[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

std::string numero(std::uint64_t x) { return std::to_string(x); }

// A search of many blocks, and how many helpers at most.
constexpr std::uint32_t kAntesDeAyudar = 256;
constexpr std::uint64_t kSeccionGrande = 4096;
constexpr unsigned kAyudantes = 7;

// The largest of n values, each masked: eight at a time, so that no chain
// of comparisons waits on the one before (a block is checked as the search
// first meets it, and on a large graph that is most of the search's time).
// Unsigned maxima are vector instructions from AVX2 on, not in the x86-64
// base: a copy for it is taken where the processor has it.
[[gnu::target_clones("avx2", "default")]] std::uint32_t mayor_de(const std::uint32_t* v, std::size_t n,
                                                                 std::uint32_t mascara) {
  std::uint32_t m[8] = {};
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8)
    for (int k = 0; k < 8; ++k) m[k] = std::max(m[k], v[i + k] & mascara);
  for (; i < n; ++i) m[0] = std::max(m[0], v[i] & mascara);
  return *std::max_element(m, m + 8);
}

}  // namespace

void al_fallar_el_mapa(const char* programa, int estado, void (*antes)()) {
  std::strncpy(g_programa, programa, sizeof g_programa - 1);
  g_estado.store(estado);
  g_antes.store(antes);
}

// The helpers: per section, the blocks the search checked itself, whether
// helpers took it, and the next block for them to take.
struct GrafoMapeado::Ayuda {
  std::atomic<std::uint32_t> pedidos[kSecciones]{};
  std::atomic<std::uint64_t> proximo[kSecciones]{};
  std::atomic<bool> tomada[kSecciones]{};
  std::uint32_t antes = kAntesDeAyudar;
  std::uint64_t grande = kSeccionGrande;
  std::atomic<bool> parar{false};
  std::mutex cerrojo;
  std::vector<std::thread> hilos;
};

// ---- Opening: the header, whole ----

std::shared_ptr<GrafoMapeado> GrafoMapeado::abrir(int fd, const std::string& nombre, std::string& error) {
  auto fallo = [&](const std::string& que) -> std::shared_ptr<GrafoMapeado> {
    error = nombre + ": " + que;
    close(fd);
    return nullptr;
  };
  struct stat st {};
  if (fstat(fd, &st) != 0) return fallo(std::strerror(errno));
  const auto tam = static_cast<std::uint64_t>(st.st_size);
  Cabecera c{};
  const ssize_t leidos = pread(fd, &c, sizeof c, 0);
  if (leidos < 0) return fallo(std::strerror(errno));
  const auto n = static_cast<std::size_t>(leidos);
  const char* otra_vez = "; guárdelo de nuevo desde su texto con --guardar";
  if (n < sizeof c.magia || std::memcmp(c.magia, kMagia, sizeof kMagia) != 0) {
    if (n < sizeof c.magia && std::memcmp(c.magia, kMagia, n) == 0)
      return fallo("el grafo guardado está incompleto (tiene " + numero(tam) + " bytes)");
    return fallo("la cabecera del grafo guardado está dañada");
  }
  if (n >= 16 && c.orden != kOrden) {
    if (__builtin_bswap32(c.orden) == kOrden)
      return fallo(std::string("el grafo guardado es de una máquina con otro orden de bytes") + otra_vez);
    return fallo("la cabecera del grafo guardado está dañada");
  }
  if (n >= 12 && c.version != kVersion)
    return fallo("el grafo guardado es de otra versión del formato (" + numero(c.version) + "; esta lee la " +
                 numero(kVersion) + ")" + otra_vez);
  if (tam < kCabecera) return fallo("el grafo guardado está incompleto (tiene " + numero(tam) + " bytes)");
  {
    unsigned char bloque[kCabecera];
    if (pread(fd, bloque, kCabecera, 0) != static_cast<ssize_t>(kCabecera))
      return fallo(std::strerror(errno));
    std::memset(bloque + offsetof(Cabecera, suma), 0, sizeof c.suma);
    if (XXH3_64bits(bloque, kCabecera) != c.suma) return fallo("la cabecera del grafo guardado está dañada");
  }
  if (tam < c.tam_fichero)
    return fallo("el grafo guardado está incompleto (tiene " + numero(tam) + " bytes de " +
                 numero(c.tam_fichero) + ")");
  // The sizes: each section's from the counts, the sections one after
  // another, the file's from the last. Every count is bounded first, so
  // that no product overflows.
  const Limites lim;
  const std::uint64_t m = c.num_arcos, nn = c.num_nodos, bn = c.bytes_nombres;
  auto no_cuadran = [&](const std::string& que) {
    return fallo("las secciones del grafo guardado no cuadran: " + que);
  };
  if (c.tam_cabecera != kCabecera || c.num_secciones != kSecciones || c.tam_bloque != kBloque ||
      c.reservado != 0)
    return fallo("la cabecera del grafo guardado está dañada");
  if (m > lim.arcos || nn > lim.nodos || bn > lim.bytes_nombres || c.bits_tabla > 31 ||
      (c.banderas & ~kImprimibles) != 0)
    return no_cuadran("tamaños fuera de los límites");
  if ((m == 0) != (nn == 0) || nn > 2 * m || (nn > 0 && bn < nn) || bn > nn * 4 * kMaxCaracteresNombre)
    return no_cuadran("arcos, nodos y bytes de nombres");
  const std::uint64_t tabla = nn == 0 && c.bits_tabla == 0 ? 0 : std::uint64_t{4} << c.bits_tabla;
  if (nn > 0 && (tabla / 4 * 3 < nn * 4 || c.bits_tabla < 6)) return no_cuadran("la tabla de nombres");
  std::uint64_t esperado[kSecciones] = {8 * m, 4 * (nn + 1), 4 * m, 4 * (nn + 1), 4 * m, 4 * (nn + 1),
                                        bn,    tabla,        0};
  for (unsigned s = 0; s < kSumas; ++s) esperado[kSumas] += 8 * bloques(esperado[s]);
  std::uint64_t lugar = kCabecera;
  for (unsigned s = 0; s < kSecciones; ++s) {
    if (c.seccion[s].desde != lugar || c.seccion[s].bytes != esperado[s])
      return no_cuadran(std::string("la sección ") + kNombreSeccion[s]);
    lugar = redondear(lugar + esperado[s]);
  }
  if (c.tam_fichero != c.seccion[kSumas].desde + c.seccion[kSumas].bytes)
    return no_cuadran("el tamaño del fichero");
  if (tam != c.tam_fichero)
    return fallo("el grafo guardado tiene bytes de más (" + numero(tam) + " en vez de " +
                 numero(c.tam_fichero) + ")");

  void* p = mmap(nullptr, static_cast<std::size_t>(tam), PROT_READ, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) return fallo(std::strerror(errno));
  std::shared_ptr<GrafoMapeado> g(new GrafoMapeado);
  g->base_ = static_cast<const unsigned char*>(p);
  g->largo_ = static_cast<std::size_t>(tam);
  g->fd_ = fd;
  g->estado_ = st;
  g->nombre_ = nombre;
  g->cab_ = c;
  g->registro_ = registrar(g->base_, g->largo_, nombre);
  g->ayuda_ = std::make_unique<Ayuda>();
  std::uint64_t total = 0;
  for (unsigned s = 0; s < kSumas; ++s) {
    g->primer_bloque_[s] = total;
    total += bloques(esperado[s]);
  }
  g->primer_bloque_[kSumas] = total;
  g->hechos_ = std::make_unique<std::atomic<std::uint64_t>[]>(static_cast<std::size_t>(total / 64 + 1));
  // The block sums are read whole: a small part of the file (one
  // 512th), and every later check leans on them.
  const Seccion sumas = kSumas;
  if (XXH3_64bits(g->base_ + c.seccion[sumas].desde, static_cast<std::size_t>(c.seccion[sumas].bytes)) !=
      c.seccion[sumas].suma) {
    error = nombre + ": el grafo guardado está dañado (en la sección sumas)";
    return nullptr;
  }
  // The ends of the three index arrays, which every search trusts.
  try {
    auto extremos = [&](Seccion s, std::uint64_t ultimo) {
      g->asegurar(s, 0, 4);
      g->asegurar(s, 4 * nn, 4 * nn + 4);
      const auto* v = g->datos<std::uint32_t>(s);
      if (v[0] != 0 || v[nn] != ultimo)
        g->danado(std::string("los extremos de la sección ") + kNombreSeccion[s] + " no cuadran");
    };
    extremos(kSalInicio, m);
    extremos(kEntInicio, m);
    extremos(kNombresInicio, bn);
  } catch (const GrafoDanado& e) {
    error = e.mensaje;
    return nullptr;
  }
  return g;
}

GrafoMapeado::~GrafoMapeado() {
  if (ayuda_) {
    ayuda_->parar.store(true);
    for (std::thread& t : ayuda_->hilos) t.join();
  }
  if (registro_ >= 0) g_mapas[registro_].base.store(nullptr);
  if (base_) munmap(const_cast<unsigned char*>(base_), largo_);
  if (fd_ >= 0) close(fd_);
}

// ---- The blocks, checked as they are first read ----

void GrafoMapeado::danado(const std::string& que) const {
  throw GrafoDanado{nombre_ + ": el grafo guardado está dañado (" + que + ")"};
}

std::string GrafoMapeado::fallo_de_bloque(Seccion s, std::uint64_t b) const {
  const std::uint64_t k = b - primer_bloque_[s];
  const std::uint64_t desde = k * kBloque,
                      bytes = std::min<std::uint64_t>(kBloque, cab_.seccion[s].bytes - desde);
  const unsigned char* p = base_ + cab_.seccion[s].desde + desde;
  auto donde = [&] { return std::string("en la sección ") + kNombreSeccion[s] + ", bloque " + numero(k); };
  if (XXH3_64bits(p, static_cast<std::size_t>(bytes)) != datos<std::uint64_t>(kSumas)[b]) return donde();
  // The values, against the sizes: a node number below n, a place within
  // its array, a name's number + 1 at most n.
  const std::uint64_t cuantos = bytes / 4;
  const auto* v = reinterpret_cast<const std::uint32_t*>(p);  // each section starts on a page
  std::uint32_t tope, mascara = ~0U;
  switch (s) {
    case kArcos:
    case kSalDestino:
    case kEntOrigen: tope = static_cast<std::uint32_t>(cab_.num_nodos) - 1; break;
    case kSalInicio:
    case kEntInicio: tope = static_cast<std::uint32_t>(cab_.num_arcos); break;
    case kNombresInicio: tope = static_cast<std::uint32_t>(cab_.bytes_nombres); break;
    case kTabla:
      tope = static_cast<std::uint32_t>(cab_.num_nodos);
      mascara = (1U << cab_.bits_tabla) - 1;
      break;
    default: return {};
  }
  if (mayor_de(v, static_cast<std::size_t>(cuantos), mascara) > tope)
    return donde() + ": un valor fuera de su rango";
  return {};
}

void GrafoMapeado::verificar(Seccion s, std::uint64_t b) const {
  const std::string fallo = fallo_de_bloque(s, b);
  if (!fallo.empty()) danado(fallo);
  marcar(b);
  Ayuda& a = *ayuda_;
  if (a.pedidos[s].fetch_add(1, std::memory_order_relaxed) + 1 >= a.antes &&
      !a.tomada[s].load(std::memory_order_relaxed))
    ayudar(s);
}

// A search that has checked kAntesDeAyudar blocks of a section of at least
// kSeccionGrande blocks is a long one: its reads are spread over the
// section, and checking the rest on other cores, in order, costs them less
// than the search pays a block at a time (each a page fault and a read of
// 4 KB from memory before its first use). A short one never gets here. At
// 10^8 arcs existe from one node to another reads most of the 400 MB of
// successors: the helpers have checked them within some 20 ms of its
// start, and the query takes half the time (bench/README.md).
void GrafoMapeado::ayudar(Seccion s) const {
  Ayuda& a = *ayuda_;
  const std::lock_guard<std::mutex> cerrojo(a.cerrojo);
  if (a.tomada[s].exchange(true)) return;
  if (guardado::bloques(cab_.seccion[s].bytes) < a.grande) return;
  const unsigned otros = std::min(nucleos(), kAyudantes + 1) - 1;
  if (otros == 0) return;
  // Every signal blocked but those a fault raises: SIGBUS must reach the
  // handler on whichever thread reads a page of a file cut short.
  sigset_t casi_todas, antes;
  sigfillset(&casi_todas);
  for (const int senal : {SIGBUS, SIGSEGV, SIGFPE, SIGILL}) sigdelset(&casi_todas, senal);
  pthread_sigmask(SIG_SETMASK, &casi_todas, &antes);
  try {
    for (unsigned i = 0; i < otros; ++i) a.hilos.emplace_back([this, s] { revisar(s); });
  } catch (const std::system_error&) {
    // Fewer helpers, or none: the search checks what they do not.
  }
  pthread_sigmask(SIG_SETMASK, &antes, nullptr);
}

void GrafoMapeado::ayudar_desde(std::uint32_t pedidos, std::uint64_t bloques) {
  ayuda_->antes = pedidos;
  ayuda_->grande = bloques;
}

void GrafoMapeado::esperar_ayuda() const {
  const std::lock_guard<std::mutex> cerrojo(ayuda_->cerrojo);
  for (std::thread& t : ayuda_->hilos) t.join();
  ayuda_->hilos.clear();
}

void GrafoMapeado::revisar(Seccion s) const {
  constexpr std::uint64_t kTanda = 64;  // blocks taken at a time
  const std::uint64_t primero = primer_bloque_[s], bloques_s = guardado::bloques(cab_.seccion[s].bytes);
  try {
    while (!ayuda_->parar.load(std::memory_order_relaxed)) {
      const std::uint64_t desde = ayuda_->proximo[s].fetch_add(kTanda, std::memory_order_relaxed);
      if (desde >= bloques_s) return;
      for (std::uint64_t k = desde; k < std::min(bloques_s, desde + kTanda); ++k) {
        const std::uint64_t b = primero + k;
        if (hechos_[b >> 6].load(std::memory_order_relaxed) >> (b & 63) & 1) continue;
        if (fallo_de_bloque(s, b).empty()) marcar(b);
      }
    }
  } catch (...) {
    // Out of memory for a message: the search meets that block itself.
  }
}

void GrafoMapeado::no_crece(Seccion inicio, int v) const {
  danado(std::string("la sección ") + kNombreSeccion[inicio] + " no crece en el nodo " +
         numero(static_cast<std::uint64_t>(v)));
}

std::span<const GrafoMapeado::Arco> GrafoMapeado::arcos() const {
  asegurar(kArcos, 0, cab_.seccion[kArcos].bytes);
  return {datos<Arco>(kArcos), num_arcos()};
}

std::size_t GrafoMapeado::bytes_antes(int i) const {
  const auto k = static_cast<std::uint64_t>(i);
  asegurar(kNombresInicio, 4 * k, 4 * k + 4);
  return datos<std::uint32_t>(kNombresInicio)[k];
}

std::string_view GrafoMapeado::texto(int i) const {
  const auto k = static_cast<std::uint64_t>(i);
  asegurar(kNombresInicio, 4 * k, 4 * k + 8);
  const auto* p = datos<std::uint32_t>(kNombresInicio);
  const std::uint32_t a = p[k], b = p[k + 1];
  if (a > b || b - a > 4 * kMaxCaracteresNombre)
    danado("el nombre " + numero(k) + " no tiene un largo posible");
  asegurar(kNombresBytes, a, b);
  const std::string_view x(datos<char>(kNombresBytes) + a, b - a);
  if (!utf8_valido(x)) danado("el nombre " + numero(k) + " no es UTF-8");
  return x;
}

int GrafoMapeado::buscar(std::string_view x) const {
  const std::uint64_t slots = cab_.seccion[kTabla].bytes / 4;
  if (slots == 0) return AlmacenArcos::kNinguno;
  const std::uint64_t h = Nombres::huella(x);
  const std::uint32_t mascara_numero = (1U << cab_.bits_tabla) - 1;
  const auto alta = static_cast<std::uint32_t>(h >> 32) & ~mascara_numero;
  const auto* tabla = datos<std::uint32_t>(kTabla);
  // At most every slot once: a damaged table may have no free one.
  std::uint64_t i = h & (slots - 1);
  for (std::uint64_t vistos = 0; vistos < slots; ++vistos, i = (i + 1) & (slots - 1)) {
    asegurar(kTabla, 4 * i, 4 * i + 4);
    const std::uint32_t e = tabla[i];
    if (e == 0) break;
    if ((e & ~mascara_numero) != alta || (e & mascara_numero) == 0) continue;
    const int k = static_cast<int>((e & mascara_numero) - 1);
    if (texto(k) == x) return k;
  }
  return AlmacenArcos::kNinguno;
}

std::span<const char> GrafoMapeado::bytes_nombres() const {
  asegurar(kNombresBytes, 0, cab_.seccion[kNombresBytes].bytes);
  return {datos<char>(kNombresBytes), bytes_de_nombres()};
}

std::span<const std::uint32_t> GrafoMapeado::inicio_nombres() const {
  asegurar(kNombresInicio, 0, cab_.seccion[kNombresInicio].bytes);
  return {datos<std::uint32_t>(kNombresInicio), static_cast<std::size_t>(cab_.num_nodos) + 1};
}

std::span<const std::uint32_t> GrafoMapeado::tabla() const {
  asegurar(kTabla, 0, cab_.seccion[kTabla].bytes);
  return {datos<std::uint32_t>(kTabla), static_cast<std::size_t>(cab_.seccion[kTabla].bytes / 4)};
}

void GrafoMapeado::vigilar() const {
  struct stat st {};
  if (fstat(fd_, &st) != 0 || st.st_size != estado_.st_size || st.st_ino != estado_.st_ino ||
      st.st_mtim.tv_sec != estado_.st_mtim.tv_sec || st.st_mtim.tv_nsec != estado_.st_mtim.tv_nsec)
    throw GrafoDanado{nombre_ + ": el grafo guardado cambió mientras se usaba"};
}

void GrafoMapeado::no_cuadra(int v) const {
  danado("los sucesores y los predecesores no cuadran en el nodo " + numero(static_cast<std::uint64_t>(v)));
}

bool GrafoMapeado::comprobar_todo(std::string& error) const {
  // Block by block, then each section's own sum: every changed byte is in
  // some block, and the two sums are independent of each other.
  for (unsigned s = 0; s < kSumas; ++s) {
    const auto seccion = static_cast<Seccion>(s);
    const std::uint64_t n = bloques(cab_.seccion[s].bytes);
    for (std::uint64_t k = 0; k < n; ++k) {
      const std::string fallo = fallo_de_bloque(seccion, primer_bloque_[s] + k);
      if (!fallo.empty()) {
        error = nombre_ + ": el grafo guardado está dañado (" + fallo + ")";
        return false;
      }
    }
    if (XXH3_64bits(base_ + cab_.seccion[s].desde, static_cast<std::size_t>(cab_.seccion[s].bytes)) !=
        cab_.seccion[s].suma) {
      error = nombre_ + ": el grafo guardado está dañado (la suma de la sección " + kNombreSeccion[s] + ")";
      return false;
    }
  }
  // Between sections nothing but zeros, as written.
  for (unsigned s = 0; s + 1 < kSecciones; ++s) {
    const std::uint64_t fin = cab_.seccion[s].desde + cab_.seccion[s].bytes;
    for (std::uint64_t i = fin; i < cab_.seccion[s + 1].desde; ++i)
      if (base_[i] != 0) {
        error = nombre_ + ": el grafo guardado está dañado (en el relleno tras la sección " +
                kNombreSeccion[s] + ")";
        return false;
      }
  }
  try {
    for (int v = 0; v < num_nodos(); ++v) {
      sucesores(v);
      predecesores(v);
      texto(v);
    }
    // Each index is the arcs' own, in store order: one cursor per node
    // along the arcs. Sums made again by hand pass the rest; not this.
    const std::span<const Arco> todos = arcos();
    std::vector<std::uint32_t> cursor(static_cast<std::size_t>(num_nodos()));
    for (const bool salida : {true, false}) {
      const Seccion inicio = salida ? kSalInicio : kEntInicio;
      const auto* fin = datos<std::uint32_t>(inicio) + 1;
      const auto* otro = datos<int>(salida ? kSalDestino : kEntOrigen);
      if (!cursor.empty())
        std::memcpy(cursor.data(), datos<std::uint32_t>(inicio), cursor.size() * sizeof(std::uint32_t));
      for (const Arco& a : todos) {
        const int v = salida ? a.desde : a.hasta, w = salida ? a.hasta : a.desde;
        const auto iv = static_cast<std::size_t>(v);
        // Within v's own list: a node with fewer arcs there than in the
        // arcs would have its cursor run into the next one's.
        if (cursor[iv] == fin[iv] || otro[cursor[iv]++] != w)
          danado(std::string("la sección ") + kNombreSeccion[salida ? kSalDestino : kEntOrigen] +
                 " no es la de los arcos en el nodo " + numero(static_cast<std::uint64_t>(v)));
      }
    }
  } catch (const GrafoDanado& e) {
    error = e.mensaje;
    return false;
  }
  return true;
}

}  // namespace senderos
