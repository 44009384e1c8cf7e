/*
 * Streams a graph into one file: the arcs first, then an index by each end, the names with their
 * table, the block sums and, last, the header. Each section goes through abrir_seccion, poner and
 * cerrar_seccion, which sum it and queue its bytes in buffer_; vaciar writes them at lugar_ and
 * moves it on. empezar leaves the arc section open, so escribir may add arcs until terminar closes
 * it and reads them back to build the indexes. Write errors travel as ErrorDeLectura, which
 * terminar turns into false and a message.
 */
#include "graph/guardado.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "graph/lectura.hpp"

namespace senderos {

using namespace guardado;

namespace {

constexpr std::size_t kBuffer = std::size_t{4} << 20;
constexpr std::size_t kArcosLeidos = std::size_t{1} << 20;

// The temporary name has to be in the target's own folder, as rename does not cross file systems:
// "a/b.sdr" gives "a", "/b.sdr" gives "/" and "b.sdr" gives ".".
std::string carpeta_de(const std::string& ruta) {
  const auto barra = ruta.rfind('/');
  return barra == std::string::npos ? std::string(".")
         : barra == 0               ? std::string("/")
                                    : ruta.substr(0, barra);
}

}  // namespace

std::unique_ptr<Guardado> Guardado::empezar(const std::string& ruta, std::string& error) {
  std::unique_ptr<Guardado> g(new Guardado);
  g->ruta_ = ruta;
  // A file without a name until it is whole: a load killed half way
  // leaves nothing behind. Where the file system cannot, a hidden name.
  g->fd_ = open(carpeta_de(ruta).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (g->fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    const auto barra = ruta.rfind('/');
    g->temporal_ =
        carpeta_de(ruta) + "/." + (barra == std::string::npos ? ruta : ruta.substr(barra + 1)) + ".XXXXXX";
    g->fd_ = mkostemp(g->temporal_.data(), O_CLOEXEC);
    if (g->fd_ >= 0) {
      // mkostemp makes the file 0600, so the usual mode is set by hand; umask can be read only by
      // setting it, hence the second call that puts it back.
      const mode_t mascara = umask(0);  // as any new file: rw-rw-rw- less the umask
      umask(mascara);
      fchmod(g->fd_, 0666 & ~mascara);
    }
  }
  if (g->fd_ < 0) {
    error = ruta + ": " + std::strerror(errno);
    g->temporal_.clear();
    return nullptr;
  }
  g->estado_.reset(XXH3_createState());
  if (!g->estado_) throw std::bad_alloc();
  g->buffer_.reserve(kBuffer);
  g->bloque_.reserve(kBloque);
  std::memcpy(g->cab_.magia, kMagia, sizeof kMagia);
  g->abrir_seccion(kArcos);
  return g;
}

// The file, whole and on the disk, under its name: linked under a hidden
// name of its own and renamed, or renamed, so that readers see the old
// file or the new one.
void Guardado::nombrar() {
  if (fdatasync(fd_) != 0) fallo_de_escritura();
  if (temporal_.empty()) {
    const auto barra = ruta_.rfind('/');
    const std::string base = barra == std::string::npos ? ruta_ : ruta_.substr(barra + 1);
    // An O_TMPFILE file has no path, so it is linked through its /proc entry, which
    // AT_SYMLINK_FOLLOW resolves to the file itself. linkat never replaces a name, so a taken one
    // (EEXIST) leads to the next number.
    const std::string fd = "/proc/self/fd/" + std::to_string(fd_);
    for (unsigned intento = 0;; ++intento) {
      temporal_ =
          carpeta_de(ruta_) + "/." + base + "." + std::to_string(getpid()) + "." + std::to_string(intento);
      if (linkat(AT_FDCWD, fd.c_str(), AT_FDCWD, temporal_.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
      if (errno != EEXIST || intento > 100) {
        // This name was not created here, so it is forgotten before the throw, lest the destructor
        // unlink another's file.
        temporal_.clear();
        fallo_de_escritura();
      }
    }
  }
  if (rename(temporal_.c_str(), ruta_.c_str()) != 0) fallo_de_escritura();
  hecho_ = true;
  // Syncing the folder makes the rename itself last through a crash; a failure here is ignored, as
  // the file already has its name.
  const int carpeta = open(carpeta_de(ruta_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (carpeta >= 0) {
    fsync(carpeta);
    close(carpeta);
  }
}

Guardado::~Guardado() {
  if (fd_ >= 0) close(fd_);
  if (!hecho_ && !temporal_.empty()) unlink(temporal_.c_str());
}

void Guardado::fallo_de_escritura() const {
  throw ErrorDeLectura{ruta_ + ": no se puede escribir el grafo guardado: " + std::strerror(errno)};
}

void Guardado::vaciar() {
  const char* p = buffer_.data();
  std::size_t n = buffer_.size();
  // pwrite may take fewer bytes than asked; p and lugar_ move by what it took, so the next turn
  // goes on from there.
  while (n > 0) {
    const ssize_t k = pwrite(fd_, p, n, static_cast<off_t>(lugar_));
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) fallo_de_escritura();
    p += k;
    n -= static_cast<std::size_t>(k);
    lugar_ += static_cast<std::uint64_t>(k);
  }
  buffer_.clear();
}

// Pads with zeros up to the boundary redondear gives. The padding goes straight into buffer_, so
// it enters neither the section's byte count nor its sums. The offset adds buffer_.size() because
// those bytes are still waiting to be written.
void Guardado::abrir_seccion(Seccion s) {
  const std::uint64_t fin = lugar_ + buffer_.size();
  buffer_.resize(buffer_.size() + static_cast<std::size_t>(redondear(fin) - fin), 0);
  actual_ = s;
  cab_.seccion[s].desde = lugar_ + buffer_.size();
  cab_.seccion[s].bytes = 0;
  XXH3_64bits_reset(estado_.get());
  bloque_.clear();
}

// Feeds the same bytes to the section's sum, the block sums and the file. Blocks count from the
// section's start, whatever the sizes of the calls: 10000 bytes give two sums of 4096 bytes, and
// the 1808 left wait in bloque_ for cerrar_seccion. The kSumas section gets no block sums, since
// they would have to cover themselves.
void Guardado::poner(const void* datos, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(datos);
  if (actual_ != kSumas) {
    XXH3_64bits_update(estado_.get(), p, n);
    for (std::size_t k = 0; k < n;) {
      const std::size_t t = std::min(n - k, kBloque - bloque_.size());
      bloque_.insert(bloque_.end(), p + k, p + k + t);
      k += t;
      if (bloque_.size() == kBloque) {
        sumas_.push_back(XXH3_64bits(bloque_.data(), kBloque));
        bloque_.clear();
      }
    }
  } else {
    XXH3_64bits_update(estado_.get(), p, n);
  }
  cab_.seccion[actual_].bytes += n;
  for (std::size_t k = 0; k < n;) {
    const std::size_t t = std::min(n - k, kBuffer - buffer_.size());
    buffer_.insert(buffer_.end(), p + k, p + k + t);
    k += t;
    if (buffer_.size() == kBuffer) vaciar();
  }
}

void Guardado::cerrar_seccion() {
  if (!bloque_.empty()) sumas_.push_back(XXH3_64bits(bloque_.data(), bloque_.size()));
  bloque_.clear();
  cab_.seccion[actual_].suma = XXH3_64bits_digest(estado_.get());
}

void Guardado::escribir(std::span<const AlmacenArcos::Arco> arcos) {
  poner(arcos.data(), arcos.size_bytes());
  escritos_ += arcos.size();
}

void Guardado::leer_arcos(std::uint64_t desde, std::size_t n, AlmacenArcos::Arco* destino) const {
  auto* p = reinterpret_cast<char*>(destino);
  std::size_t quedan = n * sizeof(AlmacenArcos::Arco);
  auto lugar = static_cast<off_t>(cab_.seccion[kArcos].desde + desde * sizeof(AlmacenArcos::Arco));
  while (quedan > 0) {
    const ssize_t k = pread(fd_, p, quedan, lugar);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      // At end of file pread returns 0 without setting errno, so one is chosen for the message.
      if (k == 0) errno = EIO;
      throw ErrorDeLectura{ruta_ + ": no se puede releer el grafo guardado: " + std::strerror(errno)};
    }
    p += k;
    quedan -= static_cast<std::size_t>(k);
    lugar += k;
  }
}

// One index, by the arcs' first ends (salida) or second ends: the counts
// in one pass over the arcs, then the other ends of as many nodes as fit
// in `memoria` per pass, in store order: a stable counting sort, which is
// what the store's own index is.
void Guardado::indice(bool salida, std::size_t n, std::size_t memoria) {
  using Arco = AlmacenArcos::Arco;
  const std::uint64_t m = escritos_;
  std::vector<Arco> leidos(static_cast<std::size_t>(std::min<std::uint64_t>(m, kArcosLeidos)));
  auto clave = [salida](const Arco& a) { return static_cast<std::size_t>(salida ? a.desde : a.hasta); };
  auto cada_tramo = [&](auto&& hacer) {
    for (std::uint64_t desde = 0; desde < m; desde += leidos.size()) {
      const auto k = static_cast<std::size_t>(std::min<std::uint64_t>(leidos.size(), m - desde));
      leer_arcos(desde, k, leidos.data());
      hacer(std::span<const Arco>(leidos.data(), k));
    }
  };
  // Counts go one place up, so the running sum turns them into starts. Arcs 0-2, 1-0, 0-1 with n =
  // 3, by first end: counts 0 2 1 0, starts 0 2 3 3, other ends 2 1 0.
  VectorGrande<std::uint32_t> inicio(n + 1, 0);
  cada_tramo([&](std::span<const Arco> t) {
    for (const Arco& a : t) ++inicio[clave(a) + 1];
  });
  for (std::size_t v = 0; v < n; ++v) inicio[v + 1] += inicio[v];
  abrir_seccion(salida ? kSalInicio : kEntInicio);
  poner(inicio.data(), inicio.size() * sizeof(std::uint32_t));
  cerrar_seccion();

  abrir_seccion(salida ? kSalDestino : kEntOrigen);
  // A node with more arcs than fit still gets a pass of its own, in a buffer larger than memoria.
  // With room for 2 and starts 0 2 3 3, the passes take node 0, then nodes 1 and 2.
  const std::size_t cabe = std::max<std::size_t>(memoria / sizeof(int), 1);
  VectorGrande<int> otros;
  for (std::size_t bajo = 0; bajo < n;) {
    // Nodes [bajo, alto): as many as fit, and at least one.
    std::size_t alto = bajo + 1;
    while (alto < n && inicio[alto + 1] - inicio[bajo] <= cabe) ++alto;
    // Saved before the pass, which moves inicio[bajo]. Only cursors in [bajo, alto) move, so
    // inicio[alto] is still a true start for the next pass.
    const std::uint32_t primero = inicio[bajo];
    otros.resize(inicio[alto] - primero);
    // inicio[v] becomes v's cursor; the section is written already.
    cada_tramo([&](std::span<const Arco> t) {
      for (const Arco& a : t) {
        const std::size_t v = clave(a);
        if (v >= bajo && v < alto) otros[inicio[v]++ - primero] = salida ? a.hasta : a.desde;
      }
    });
    poner(otros.data(), otros.size() * sizeof(int));
    bajo = alto;
  }
  cerrar_seccion();
}

bool Guardado::terminar(const AlmacenArcos& arcos, std::string& error, std::size_t memoria) {
  try {
    if (arcos.derramado()) {
      if (escritos_ != arcos.num_arcos()) throw ErrorDeLectura{ruta_ + ": los arcos no vinieron aquí"};
    } else {
      escribir(arcos.arcos());
    }
    cerrar_seccion();
    // indice reads the arcs back from the file, so none may stay in buffer_.
    vaciar();
    const auto n = static_cast<std::size_t>(arcos.num_nodos());
    indice(true, n, memoria);
    indice(false, n, memoria);
    const Nombres::Partes nombres = arcos.partes_de_nombres();
    abrir_seccion(kNombresInicio);
    poner(nombres.inicio.data(), nombres.inicio.size_bytes());
    cerrar_seccion();
    abrir_seccion(kNombresBytes);
    poner(nombres.bytes.data(), nombres.bytes.size_bytes());
    cerrar_seccion();
    abrir_seccion(kTabla);
    poner(nombres.tabla.data(), nombres.tabla.size_bytes());
    cerrar_seccion();
    abrir_seccion(kSumas);
    const std::vector<std::uint64_t> sumas = std::move(sumas_);
    poner(sumas.data(), sumas.size() * sizeof(std::uint64_t));
    cerrar_seccion();
    vaciar();

    cab_.version = kVersion;
    cab_.orden = kOrden;
    cab_.tam_cabecera = kCabecera;
    cab_.num_secciones = kSecciones;
    cab_.tam_fichero = lugar_;
    cab_.num_arcos = escritos_;
    cab_.num_nodos = n;
    cab_.bytes_nombres = nombres.bytes.size();
    cab_.bits_tabla = nombres.tabla.empty() ? 0 : nombres.bits;
    cab_.banderas = nombres.imprimibles ? kImprimibles : 0;
    cab_.tam_bloque = kBloque;
    unsigned char cabecera[kCabecera] = {};
    // The header's sum covers all kCabecera bytes with its own field at zero, so a check must zero
    // that field first.
    cab_.suma = 0;
    std::memcpy(cabecera, &cab_, sizeof cab_);
    cab_.suma = XXH3_64bits(cabecera, kCabecera);
    std::memcpy(cabecera, &cab_, sizeof cab_);
    // Writing began past the header's place, which is filled only now that the offsets, sums and
    // file length are known.
    lugar_ = 0;
    buffer_.assign(cabecera, cabecera + kCabecera);
    vaciar();
    nombrar();
    return true;
  } catch (const ErrorDeLectura& e) {
    error = e.mensaje;
  } catch (const GrafoDanado& e) {
    error = e.mensaje;
  }
  return false;
}

}  // namespace senderos
