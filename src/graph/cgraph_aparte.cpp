#include "graph/cgraph_aparte.hpp"

#include <fcntl.h>
#include <graphviz/cgraph.h>
#include <malloc.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "graph/limites_dot.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define SENDEROS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SENDEROS_ASAN 1
#endif
#endif
#ifdef SENDEROS_ASAN
// The sanitizer's count of the bytes allocated and not freed (its header,
// sanitizer/allocator_interface.h, comes with clang only).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// cgraph's scanner, as flex makes it, put back as it was before any read
// (the headers of Debian's 2.42 have no prototype for it).
extern "C" int aaglex_destroy(void);

namespace senderos {

namespace {

// What the child sends. The first record says how the parse ended:
// kCabecera (then the nodes and arcs, and kFin) or one of the others, each
// as its tag, the length of what follows (4 bytes) and that.
constexpr char kCabecera = 'C', kSinMemoria = 'M', kPresupuesto = 'P', kTiempo = 'T', kFallo = 'X';
// After the header: a node (its name's length, 4 bytes, and the name), an
// arc (two node numbers, 4 bytes each), the end.
constexpr char kNodo = 'N', kArco = 'A', kFin = 'F';

constexpr std::size_t kBloque = 1 << 16;
constexpr std::uint64_t kSinLimite = std::numeric_limits<std::uint64_t>::max();

void poner(std::string& s, const void* p, std::size_t n) { s.append(static_cast<const char*>(p), n); }
template <typename T>
void poner(std::string& s, T v) {
  poner(s, &v, sizeof v);
}
void poner_texto(std::string& s, std::string_view t) {
  poner(s, static_cast<std::uint32_t>(t.size()));
  s += t;
}

template <typename T>
T tomar(std::string_view& s) {
  T v{};
  if (s.size() < sizeof v) {
    s = {};
    return v;
  }
  std::memcpy(&v, s.data(), sizeof v);
  s.remove_prefix(sizeof v);
  return v;
}
std::string tomar_texto(std::string_view& s) {
  const auto n = std::min<std::size_t>(tomar<std::uint32_t>(s), s.size());
  std::string t(s.substr(0, n));
  s.remove_prefix(n);
  return t;
}

// ---- The child ----

// Everything the child keeps, in a static: the memory discipline, the
// handler of the processor limit and the reads reach it.
struct Hijo {
  int fd = -1;
  std::uint64_t total = 0, recibidos = 0;
  std::uint64_t medidos = kSinLimite;  // the size the limits were last set for
  // The process's data as it was given and as it started, and the limit
  // set on it when that is below the one given.
  rlimit datos_dados{}, cpu_dado{};
  std::uint64_t datos_al_empezar = 0, limite_datos = kSinLimite;
  bool limite_nuestro = false;
  // What cgraph's allocations hold (frees of blocks it took elsewhere make
  // it an estimate), and the most they held.
  std::int64_t tenido = 0, pico = 0;
  // Under AddressSanitizer no limit can be put on the process's memory
  // (its shadow takes terabytes of address space): the allocator's count
  // is compared with the bound at every allocation instead.
  std::uint64_t asignado_limite = kSinLimite;
  std::size_t asignado_al_empezar = 0;
};
Hijo g_hijo;

std::uint64_t medida() { return g_hijo.total ? g_hijo.total : g_hijo.recibidos; }

// "VmData:" of /proc/self/status, in bytes; 0 when it cannot be read. No
// allocation: it may be asked when none is left.
std::uint64_t datos_del_proceso() {
  const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char b[4096];
  std::size_t n = 0;
  ssize_t r;
  while (n < sizeof b - 1 && (r = read(fd, b + n, sizeof b - 1 - n)) > 0) n += static_cast<std::size_t>(r);
  close(fd);
  b[n] = '\0';
  const char* p = std::strstr(b, "\nVmData:");
  if (!p) return 0;
  return std::strtoull(p + 8, nullptr, 10) * 1024;
}

// Sends a whole record and ends the child: no allocation, and safe in a
// signal handler.
[[noreturn]] void terminar(char tag, const void* datos, std::uint32_t n) {
  char b[64];
  b[0] = tag;
  std::memcpy(b + 1, &n, 4);
  std::size_t largo = 5;
  if (n <= sizeof b - largo) {
    std::memcpy(b + largo, datos, n);
    largo += n;
    n = 0;
  }
  for (const auto& [p, k] : {std::pair{static_cast<const char*>(b), largo},
                             std::pair{static_cast<const char*>(datos), std::size_t{n}}})
    for (std::size_t hecho = 0; hecho < k;) {
      const ssize_t r = send(g_hijo.fd, p + hecho, k - hecho, MSG_NOSIGNAL);
      if (r <= 0 && errno != EINTR) _exit(0);
      if (r > 0) hecho += static_cast<std::size_t>(r);
    }
  _exit(0);
}
[[noreturn]] void terminar_con_medida(char tag) {
  const std::uint64_t m = medida();
  terminar(tag, &m, sizeof m);
}
[[noreturn]] void fallar(std::string_view que) {
  terminar(kFallo, que.data(), static_cast<std::uint32_t>(que.size()));
}

// An allocation of `pedido` bytes failed: past the limit set here (the
// file's bound) or past what the program was given.
[[noreturn]] void sin_memoria(std::size_t pedido) {
  if (g_hijo.limite_nuestro) {
    const std::uint64_t ahora = datos_del_proceso();
    if (ahora == 0 || ahora + pedido + (std::uint64_t{1} << 20) >= g_hijo.limite_datos)
      terminar_con_medida(kPresupuesto);
  }
  terminar_con_medida(kSinMemoria);
}

void al_acabarse_el_tiempo(int) { terminar_con_medida(kTiempo); }

std::uint64_t sumar(std::uint64_t a, std::uint64_t b) { return a > kSinLimite - b ? kSinLimite : a + b; }

// The bounds for what has come of the text (all of it when its size is
// known).
void fijar_limites() {
  Hijo& h = g_hijo;
  const std::uint64_t m = medida();
  if (m == h.medidos) return;
  h.medidos = m;
#ifdef SENDEROS_ASAN
  h.asignado_limite = sumar(h.asignado_al_empezar, memoria_razonable_dot(m));
#else
  if (h.datos_al_empezar > 0) {
    const std::uint64_t quiero = sumar(h.datos_al_empezar, memoria_razonable_dot(m));
    rlimit r = h.datos_dados;
    h.limite_nuestro = quiero < r.rlim_cur;
    if (h.limite_nuestro) r.rlim_cur = quiero;
    h.limite_datos = r.rlim_cur;
    setrlimit(RLIMIT_DATA, &r);
  }
#endif
  rlimit c = h.cpu_dado;
  c.rlim_cur = std::min<rlim_t>(c.rlim_cur, tiempo_razonable_dot(m));
  setrlimit(RLIMIT_CPU, &c);
}

// The memory discipline: every block is checked and counted.
void contar(std::int64_t n) {
  g_hijo.tenido += n;
  g_hijo.pico = std::max(g_hijo.pico, g_hijo.tenido);
}
void comprobar(std::size_t n) {
#ifdef SENDEROS_ASAN
  if (__sanitizer_get_current_allocated_bytes() + n > g_hijo.asignado_limite)
    terminar_con_medida(kPresupuesto);
#else
  (void)n;
#endif
}
void* abrir_memoria(Agdisc_t*) { return &g_hijo; }
void* reservar(void*, std::size_t n) {
  comprobar(n);
  void* p = std::calloc(1, n ? n : 1);
  if (!p) sin_memoria(n);
  contar(static_cast<std::int64_t>(malloc_usable_size(p)));
  return p;
}
void* redimensionar(void*, void* p, std::size_t viejo, std::size_t n) {
  comprobar(n);
  const auto antes = static_cast<std::int64_t>(malloc_usable_size(p));
  void* q = std::realloc(p, n ? n : 1);
  if (!q) sin_memoria(n);
  if (n > viejo) std::memset(static_cast<char*>(q) + viejo, 0, n - viejo);
  contar(static_cast<std::int64_t>(malloc_usable_size(q)) - antes);
  return q;
}
void liberar(void*, void* p) {
  if (!p) return;
  contar(-static_cast<std::int64_t>(malloc_usable_size(p)));
  std::free(p);
}

// cgraph's reads: all it asks for, as a file would give it (its scanner
// moves a token that is not finished at each read, and a few bytes at a
// time would make that quadratic).
int leer_del_padre(void* canal, char* destino, int tam) {
  auto& h = *static_cast<Hijo*>(canal);
  std::size_t n = 0;
  while (tam > 0 && n < static_cast<std::size_t>(tam)) {
    const ssize_t r = recv(h.fd, destino + n, static_cast<std::size_t>(tam) - n, 0);
    if (r > 0) {
      n += static_cast<std::size_t>(r);
    } else if (r == 0 || errno != EINTR) {
      break;
    }
  }
  h.recibidos += n;
  fijar_limites();
  return static_cast<int>(n);
}
int sin_escritura(void*, const char*) { return 0; }
int sin_vaciado(void*) { return 0; }

// The records after the header, in blocks.
class Envio {
 public:
  explicit Envio(int fd) : fd_(fd), b_(new char[kBloque]) {}
  void poner(const void* p, std::size_t n) {
    if (n_ + n > kBloque) vaciar();
    if (n > kBloque) return enviar(static_cast<const char*>(p), n);
    std::memcpy(b_.get() + n_, p, n);
    n_ += n;
  }
  void vaciar() {
    enviar(b_.get(), n_);
    n_ = 0;
  }

 private:
  // The parent has stopped reading: nothing more is wanted.
  void enviar(const char* p, std::size_t n) {
    for (std::size_t hecho = 0; hecho < n;) {
      const ssize_t r = send(fd_, p + hecho, n - hecho, MSG_NOSIGNAL);
      if (r <= 0 && errno != EINTR) _exit(0);
      if (r > 0) hecho += static_cast<std::size_t>(r);
    }
  }
  int fd_;
  std::unique_ptr<char[]> b_;
  std::size_t n_ = 0;
};

// cgraph's messages, from the file that stood for stderr.
MensajesCgraph mensajes_escritos(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size <= 0) return {};
  const auto n = static_cast<std::size_t>(st.st_size);
  void* p = mmap(nullptr, n, PROT_READ, MAP_PRIVATE, fd, 0);
  if (p == MAP_FAILED) sin_memoria(n);
  MensajesCgraph m = leer_mensajes(std::string_view(static_cast<const char*>(p), n));
  munmap(p, n);
  return m;
}

void analizar_en_el_hijo(Hijo& h) {
  // cgraph's messages go to stderr: here, a file in memory.
  const int mensajes = memfd_create("cgraph", MFD_CLOEXEC);
  if (mensajes < 0 || dup2(mensajes, STDERR_FILENO) < 0)
    fallar(std::string("no se pueden recoger los mensajes del analizador de DOT: ") + std::strerror(errno));
  agseterrf(nullptr);
  agseterr(AGWARN);
  agreseterrors();
  // After a parse in this process before the fork, the scanner could hold
  // what it read ahead, and count lines from there.
  aaglex_destroy();
  agreadline(1);
  Envio envio(h.fd);

  Agiodisc_t io{leer_del_padre, sin_escritura, sin_vaciado};
  Agmemdisc_t memoria{abrir_memoria, reservar, redimensionar, liberar, nullptr};
  Agdisc_t disciplina{&memoria, &AgIdDisc, &io};
  Agraph_t* g = agread(&h, &disciplina);
  // Reading on to the end finds a second graph, and any error after it.
  bool varios = false;
  if (g)
    while (Agraph_t* otro = agread(&h, &disciplina)) {
      agclose(otro);
      varios = true;
    }

  // The arcs in the file's order (cgraph's creation sequence), and their
  // nodes numbered as they first come. Counted as they are collected:
  // cgraph's own counts recurse once per level of a node's edge
  // dictionary, past the stack's end on a node of some 600,000 arcs.
  std::vector<Agedge_t*> aristas;
  std::vector<std::uint32_t> numero;
  std::uint32_t nodos = 0;
  if (g && agisdirected(g)) {
    std::size_t mayor = 0;
    for (Agnode_t* n = agfstnode(g); n; n = agnxtnode(g, n)) {
      mayor = std::max<std::size_t>(mayor, AGSEQ(n));
      for (Agedge_t* e = agfstout(g, n); e; e = agnxtout(g, e)) aristas.push_back(e);
    }
    std::sort(aristas.begin(), aristas.end(), [](Agedge_t* a, Agedge_t* b) { return AGSEQ(a) < AGSEQ(b); });
    numero.assign(mayor + 1, 0);
    for (Agedge_t* e : aristas)
      for (Agnode_t* n : {agtail(e), aghead(e)})
        if (!numero[AGSEQ(n)]) numero[AGSEQ(n)] = ++nodos;
  }

  std::string cabecera;
  const MensajesCgraph m = mensajes_escritos(mensajes);
  const char* juego = g ? agget(g, const_cast<char*>("charset")) : nullptr;
  poner(cabecera, static_cast<std::uint8_t>(g != nullptr));
  poner(cabecera, static_cast<std::uint8_t>(varios));
  poner(cabecera, static_cast<std::uint8_t>(g && agisdirected(g)));
  poner(cabecera, static_cast<std::uint8_t>(juego != nullptr));
  poner_texto(cabecera, juego ? juego : "");
  poner(cabecera, static_cast<std::uint8_t>(m.hay_error));
  poner_texto(cabecera, m.error);
  poner(cabecera, static_cast<std::uint8_t>(m.hay_aviso));
  poner_texto(cabecera, m.aviso);
  poner(cabecera, static_cast<std::uint64_t>(aristas.size()));
  poner(cabecera, static_cast<std::uint64_t>(nodos));
  poner(cabecera, static_cast<std::uint64_t>(std::max<std::int64_t>(h.pico, 0)));
  poner(cabecera, medida());
  // The parse is over: sending takes what it takes.
  setrlimit(RLIMIT_CPU, &h.cpu_dado);
  const char tag = kCabecera;
  const auto largo = static_cast<std::uint32_t>(cabecera.size());
  envio.poner(&tag, 1);
  envio.poner(&largo, 4);
  envio.poner(cabecera.data(), cabecera.size());

  std::uint32_t siguiente = 1;
  for (Agedge_t* e : aristas) {
    std::uint32_t ab[2];
    int i = 0;
    for (Agnode_t* n : {agtail(e), aghead(e)}) {
      const std::uint32_t k = numero[AGSEQ(n)];
      if (k == siguiente) {
        const std::string_view nombre = agnameof(n);
        const auto l = static_cast<std::uint32_t>(nombre.size());
        envio.poner(&kNodo, 1);
        envio.poner(&l, 4);
        envio.poner(nombre.data(), nombre.size());
        ++siguiente;
      }
      ab[i++] = k - 1;
    }
    envio.poner(&kArco, 1);
    envio.poner(ab, sizeof ab);
  }
  envio.poner(&kFin, 1);
  envio.vaciar();
}

[[noreturn]] void en_el_hijo(int fd, std::uint64_t total, pid_t padre) {
  // Gone with the parent, whatever ends it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != padre) _exit(0);
  Hijo& h = g_hijo;
  h.fd = fd;
  h.total = total;
  struct sigaction sa {};
  sa.sa_handler = al_acabarse_el_tiempo;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGXCPU, &sa, nullptr);
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGXCPU);
  sigprocmask(SIG_UNBLOCK, &s, nullptr);
  getrlimit(RLIMIT_DATA, &h.datos_dados);
  getrlimit(RLIMIT_CPU, &h.cpu_dado);
#ifdef SENDEROS_ASAN
  h.asignado_al_empezar = __sanitizer_get_current_allocated_bytes();
#else
  h.datos_al_empezar = datos_del_proceso();
#endif
  fijar_limites();
  try {
    analizar_en_el_hijo(h);
  } catch (const std::bad_alloc&) {
    sin_memoria(0);
  } catch (...) {
    fallar("el analizador de DOT falló sin decir por qué");
  }
  _exit(0);
}

}  // namespace

MensajesCgraph leer_mensajes(std::string_view resto) {
  MensajesCgraph m;
  std::string* actual = nullptr;
  while (!resto.empty()) {
    const std::size_t fin = std::min(resto.find('\n'), resto.size());
    std::string_view linea = resto.substr(0, fin);
    resto.remove_prefix(std::min(fin + 1, resto.size()));
    auto empezar = [&](std::string_view prefijo, bool& hay, std::string& donde) {
      if (!linea.starts_with(prefijo)) return false;
      linea.remove_prefix(prefijo.size());
      actual = hay ? nullptr : &donde;
      hay = true;
      return true;
    };
    if (!empezar("Error: ", m.hay_error, m.error) && !empezar("Warning: ", m.hay_aviso, m.aviso) && actual)
      *actual += ' ';
    if (actual) *actual += linea;
  }
  return m;
}

// ---- The parent ----

namespace {

// The process's address space and resident memory, in bytes (0 when they
// cannot be read).
void medir_proceso(std::uint64_t& espacio, std::uint64_t& residente) {
  espacio = residente = 0;
  const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char b[256];
  const ssize_t n = read(fd, b, sizeof b - 1);
  close(fd);
  if (n <= 0) return;
  b[n] = '\0';
  char* resto = nullptr;
  const auto pagina = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  espacio = std::strtoull(b, &resto, 10) * pagina;
  residente = std::strtoull(resto, nullptr, 10) * pagina;
}

}  // namespace

CgraphAparte::CgraphAparte(std::uint64_t total) : total_(total) {
  analisis_.bytes = total;
  medir_proceso(espacio_padre_, residente_padre_);
  int par[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0) {
    analisis_.fallo = std::string("no se puede comunicar con el analizador de DOT: ") + std::strerror(errno);
    return;
  }
  // Nothing buffered is written twice, should the child end through exit.
  std::fflush(nullptr);
  const pid_t padre = getpid();
  hijo_ = fork();
  if (hijo_ == 0) {
    close(par[0]);
    en_el_hijo(par[1], total, padre);
  }
  close(par[1]);
  if (hijo_ < 0) {
    close(par[0]);
    if (errno == ENOMEM) analisis_.fin = AnalisisDot::Fin::sin_memoria;
    analisis_.fallo =
        std::string("no se puede crear el proceso del analizador de DOT: ") + std::strerror(errno);
    return;
  }
  fd_ = par[0];
}

CgraphAparte::~CgraphAparte() {
  if (fd_ >= 0) close(fd_);
  if (hijo_ > 0) {
    kill(hijo_, SIGKILL);
    esperar_hijo();
  }
}

void CgraphAparte::esperar_hijo() {
  rusage uso{};
  while (wait4(hijo_, &estado_, 0, &uso) < 0 && errno == EINTR) {
  }
  pico_rss_kb_ = uso.ru_maxrss;
  hijo_ = -1;
}

bool CgraphAparte::recibir(bool esperar) {
  const std::size_t antes = recibido_.size();
  recibido_.resize(antes + kBloque);
  ssize_t r;
  while ((r = recv(fd_, recibido_.data() + antes, kBloque, esperar ? 0 : MSG_DONTWAIT)) < 0 &&
         errno == EINTR) {
  }
  recibido_.resize(antes + static_cast<std::size_t>(std::max<ssize_t>(r, 0)));
  if (r > 0) return true;
  if (r == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) cerrado_ = true;
  return false;
}

bool CgraphAparte::tener(std::size_t n) {
  while (recibido_.size() - leido_ < n) {
    if (leido_ > kBloque) {
      recibido_.erase(0, leido_);
      leido_ = 0;
    }
    if (cerrado_ || (!recibir(true) && cerrado_)) return false;
  }
  return true;
}

const AnalisisDot& CgraphAparte::analizar(const Leer& leer) {
  if (fd_ < 0) return analisis_;
  std::unique_ptr<char[]> bloque(new char[kBloque]);
  std::size_t dar = 0, dado = 0;
  bool fin_texto = false;
  // The first record, whole: its tag and length, then that many bytes.
  auto completo = [&] {
    if (recibido_.size() < 5) return false;
    std::uint32_t n;
    std::memcpy(&n, recibido_.data() + 1, 4);
    return recibido_.size() - 5 >= n;
  };
  while (!completo() && !cerrado_) {
    if (dado == dar && !fin_texto) {
      dar = leer(bloque.get(), kBloque);
      dado = 0;
      if (dar == 0) {
        fin_texto = true;
        shutdown(fd_, SHUT_WR);
      }
    }
    const bool enviar = dado < dar;
    pollfd p{fd_, static_cast<short>(POLLIN | (enviar ? POLLOUT : 0)), 0};
    if (poll(&p, 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (p.revents & (POLLIN | POLLHUP | POLLERR)) recibir(false);
    if (enviar && (p.revents & POLLOUT)) {
      const ssize_t r = send(fd_, bloque.get() + dado, dar - dado, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (r > 0) {
        dado += static_cast<std::size_t>(r);
        enviados_ += static_cast<std::uint64_t>(r);
      } else if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        // The child reads no more: its answer is on its way, or it has ended.
        dado = dar;
        fin_texto = true;
      }
    }
  }
  if (!completo()) {
    esperar_hijo();
    clasificar_final();
    return analisis_;
  }
  const char tag = recibido_[0];
  std::uint32_t n;
  std::memcpy(&n, recibido_.data() + 1, 4);
  std::string_view r(recibido_.data() + 5, n);
  leido_ = 5 + n;
  using Fin = AnalisisDot::Fin;
  AnalisisDot& a = analisis_;
  switch (tag) {
    case kCabecera:
      a.fin = Fin::leido;
      a.hay_grafo = tomar<std::uint8_t>(r);
      a.varios = tomar<std::uint8_t>(r);
      a.dirigido = tomar<std::uint8_t>(r);
      if (tomar<std::uint8_t>(r)) {
        a.juego = tomar_texto(r);
      } else {
        tomar_texto(r);
      }
      a.mensajes.hay_error = tomar<std::uint8_t>(r);
      a.mensajes.error = tomar_texto(r);
      a.mensajes.hay_aviso = tomar<std::uint8_t>(r);
      a.mensajes.aviso = tomar_texto(r);
      a.aristas = tomar<std::uint64_t>(r);
      a.nodos = tomar<std::uint64_t>(r);
      a.pico = tomar<std::uint64_t>(r);
      a.bytes = tomar<std::uint64_t>(r);
      break;
    case kSinMemoria:
    case kPresupuesto:
    case kTiempo:
      a.fin = tag == kSinMemoria    ? Fin::sin_memoria
              : tag == kPresupuesto ? Fin::demasiada_memoria
                                    : Fin::demasiado_tiempo;
      a.bytes = tomar<std::uint64_t>(r);
      break;
    default:
      a.fin = Fin::fallo;
      a.fallo = std::string(r);
      break;
  }
  return analisis_;
}

// A child that ended without its answer: by the processor limit, by the
// system's killer of the largest process when memory runs out, or by a
// fault of the parser, which near a limit on memory is taken for running
// out of it (an allocation cgraph made outside the discipline that failed).
void CgraphAparte::clasificar_final() {
  using Fin = AnalisisDot::Fin;
  AnalisisDot& a = analisis_;
  a.bytes = total_ ? total_ : enviados_;
  const bool senal = WIFSIGNALED(estado_);
  const int cual = senal ? WTERMSIG(estado_) : 0;
  if (cual == SIGXCPU) {
    a.fin = Fin::demasiado_tiempo;
    return;
  }
  if (cual == SIGKILL) {
    a.fin = Fin::sin_memoria;
    return;
  }
  // What the child could take beyond what it was born with (a copy of
  // this process), under the limit it was given, and what it took.
  std::uint64_t dado = kSinLimite;
  rlimit r{};
  if (getrlimit(RLIMIT_AS, &r) == 0 && r.rlim_cur != RLIM_INFINITY)
    dado = r.rlim_cur > espacio_padre_ ? r.rlim_cur - espacio_padre_ : 0;
  const std::uint64_t pico = static_cast<std::uint64_t>(pico_rss_kb_) * 1024;
  const std::uint64_t usado = pico > residente_padre_ ? pico - residente_padre_ : 0;
  if (dado != kSinLimite && usado >= dado / 2) {
    a.fin = Fin::sin_memoria;
  } else if (usado >= memoria_razonable_dot(a.bytes) / 2) {
    a.fin = Fin::demasiada_memoria;
  } else {
    a.fin = Fin::fallo;
    a.fallo = final_del_hijo();
  }
}

std::string CgraphAparte::final_del_hijo() {
  if (hijo_ > 0) {
    kill(hijo_, SIGKILL);
    esperar_hijo();
  }
  if (WIFSIGNALED(estado_))
    return "el analizador de DOT terminó por la señal " + std::to_string(WTERMSIG(estado_)) + " (" +
           strsignal(WTERMSIG(estado_)) + ")";
  return "el analizador de DOT terminó con el estado " + std::to_string(WEXITSTATUS(estado_));
}

CgraphAparte::Recorrido CgraphAparte::recorrer(
    const std::function<bool(std::string_view)>& nodo,
    const std::function<void(std::uint32_t, std::uint32_t)>& arco) {
  while (tener(1)) {
    const char tag = recibido_[leido_++];
    if (tag == kFin) return Recorrido::entero;
    if (tag == kArco) {
      if (!tener(8)) break;
      std::uint32_t ab[2];
      std::memcpy(ab, recibido_.data() + leido_, 8);
      leido_ += 8;
      arco(ab[0], ab[1]);
    } else if (tag == kNodo) {
      if (!tener(4)) break;
      std::uint32_t n;
      std::memcpy(&n, recibido_.data() + leido_, 4);
      leido_ += 4;
      if (!tener(n)) break;
      const std::string_view nombre(recibido_.data() + leido_, n);
      leido_ += n;
      if (!nodo(nombre)) return Recorrido::parado;
    } else {
      break;
    }
  }
  return Recorrido::roto;
}

}  // namespace senderos
