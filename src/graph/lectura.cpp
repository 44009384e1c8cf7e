#include "graph/lectura.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "graph/formato_guardado.hpp"

namespace senderos {

namespace {

constexpr std::string_view kMarcaOrden = "\xEF\xBB\xBF";
// The first block: what is told from the start of the input (a byte order
// mark, a saved graph's signature after it) is seen whole in it.
constexpr std::size_t kMinimoPrimero = kMarcaOrden.size() + guardado::kFirma;
constexpr std::uint64_t kBytesPorAviso = 1 << 20;

ErrorDeLectura del_sistema(const std::string& nombre, int numero) {
  return {nombre + ": " + std::strerror(numero)};
}

bool mismo_momento(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

bool FuenteDescriptor::preparar(std::string& error) {
  // When fstat fails st holds nothing: its error is the one to report.
  struct stat st {};
  if (fstat(fd_, &st) != 0) {
    error = del_sistema(nombre_, errno).mensaje;
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = del_sistema(nombre_, EISDIR).mensaje;
    return false;
  }
  // A file that says it is empty (as those of /proc do) may still have
  // bytes: it is read like a pipe, to its end, with nothing to compare.
  const off_t donde = S_ISREG(st.st_mode) ? lseek(fd_, 0, SEEK_CUR) : -1;
  if (S_ISREG(st.st_mode) && st.st_size > 0 && donde >= 0) {
    vigilado_ = true;
    esperados_ = donde < st.st_size ? static_cast<std::uint64_t>(st.st_size - donde) : 0;
    tamano_ = st.st_size;
    inicio_ = donde;
    modificado_ = st.st_mtim;
  }
  return true;
}

void FuenteDescriptor::cambiado() const {
  throw ErrorDeLectura{nombre_ + ": el fichero cambió mientras se leía"};
}

bool FuenteDescriptor::volver() {
  if (!vigilado_ || lseek(fd_, inicio_, SEEK_SET) != inicio_) return false;
  leidos_ = 0;
  return true;
}

std::size_t FuenteDescriptor::leer(char* destino, std::size_t n) {
  ssize_t r;
  while ((r = read(fd_, destino, n)) < 0) {
    if (errno != EINTR) throw del_sistema(nombre_, errno);
    if (vigia_) vigia_();
  }
  const auto leido = static_cast<std::size_t>(r);
  if (!vigilado_) return leido;
  leidos_ += leido;
  if (leidos_ > esperados_) cambiado();  // it grew
  if (leido == 0) {
    struct stat st;
    if (leidos_ != esperados_ || fstat(fd_, &st) != 0 || st.st_size != tamano_ ||
        !mismo_momento(st.st_mtim, modificado_))
      cambiado();
  }
  return leido;
}

std::size_t FuenteTexto::leer(char* destino, std::size_t n) {
  n = std::min({n, trozo_, resto_.size()});
  std::memcpy(destino, resto_.data(), n);
  resto_.remove_prefix(n);
  return n;
}

Lectura::Lectura(Fuente& fuente, std::size_t bloque, const Progreso& progreso)
    : fuente_(fuente), progreso_(progreso), bloque_(std::max(bloque, kMinimoPrimero)) {
  empezar();
}

bool Lectura::volver() {
  if (!fuente_.volver()) return false;
  // The progress told stays: it is told again once the reading has passed it.
  hecho_ = 0;
  tam_primero_ = dado_ = 0;
  acabada_ = false;
  empezar();
  return true;
}

void Lectura::empezar() {
  // Whole, however the input comes (a pipe gives what a writer wrote), so
  // that what the format is told from does not depend on it; never shorter
  // than a byte order mark and a saved graph's signature after it.
  primero_.reset(new char[bloque_]);
  contar(0);
  while (tam_primero_ < bloque_) {
    const std::size_t n = fuente_.leer(primero_.get() + tam_primero_, bloque_ - tam_primero_);
    if (n == 0) {
      acabada_ = true;
      break;
    }
    tam_primero_ += n;
    contar(n);
  }
  if (std::string_view(primero_.get(), tam_primero_).starts_with(kMarcaOrden)) dado_ = kMarcaOrden.size();
}

void Lectura::contar(std::size_t n) {
  hecho_ += n;
  if (hecho_ >= proximo_aviso_ && progreso_) {
    proximo_aviso_ = hecho_ + kBytesPorAviso;
    progreso_(hecho_, fuente_.total());
  }
}

std::size_t Lectura::leer(char* destino, std::size_t n) {
  if (n == 0) return 0;
  if (dado_ < tam_primero_) {
    n = std::min(n, tam_primero_ - dado_);
    std::memcpy(destino, primero_.get() + dado_, n);
    dado_ += n;
    if (dado_ == tam_primero_) primero_.reset();
    return n;
  }
  // A terminal's end (Ctrl-D) is not for good: it is not asked again.
  if (acabada_) return 0;
  const std::size_t r = fuente_.leer(destino, n);
  acabada_ = r == 0;
  contar(r);
  return r;
}

}  // namespace senderos
