#include "graph/carga.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "graph/cargar_aristas.hpp"
#include "graph/cargar_dot.hpp"

namespace senderos {

bool locale_utf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

Contenido::Contenido(Contenido&& o) noexcept
    : mapa_(std::exchange(o.mapa_, nullptr)), tam_(std::exchange(o.tam_, 0)), copia_(std::move(o.copia_)) {}

Contenido& Contenido::operator=(Contenido&& o) noexcept {
  if (this != &o) {
    soltar();
    mapa_ = std::exchange(o.mapa_, nullptr);
    tam_ = std::exchange(o.tam_, 0);
    copia_ = std::move(o.copia_);
  }
  return *this;
}

Contenido::~Contenido() { soltar(); }

void Contenido::soltar() noexcept {
  if (mapa_) munmap(const_cast<char*>(mapa_), tam_);
  mapa_ = nullptr;
  tam_ = 0;
  std::string().swap(copia_);
}

namespace {

std::string error_del_sistema(std::string_view nombre, int numero) {
  return std::string(nombre) + ": " + std::strerror(numero);
}

}  // namespace

bool leer_descriptor(int fd, std::string_view nombre, Contenido& contenido, std::string& error,
                     const std::function<void()>& vigia) {
  Contenido c;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    error = error_del_sistema(nombre, errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = error_del_sistema(nombre, EISDIR);
    return false;
  }
  // A regular file is mapped, all of it at once (one call instead of a
  // page fault every few pages); one that says it is empty (as files in
  // /proc do) is read like a pipe.
  if (S_ISREG(st.st_mode) && st.st_size > 0) {
    const auto tam = static_cast<std::size_t>(st.st_size);
    void* m = mmap(nullptr, tam, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (m != MAP_FAILED) {
      madvise(m, tam, MADV_SEQUENTIAL);
      c.mapa_ = static_cast<const char*>(m);
      c.tam_ = tam;
      contenido = std::move(c);
      return true;
    }
  }
  std::size_t usados = 0;
  for (;;) {
    if (c.copia_.size() - usados < (1 << 16))
      c.copia_.resize(std::max<std::size_t>(c.copia_.size() * 2, 1 << 20));
    const ssize_t n = read(fd, c.copia_.data() + usados, c.copia_.size() - usados);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) {
        if (vigia) vigia();
        continue;
      }
      error = error_del_sistema(nombre, errno);
      return false;
    }
    usados += static_cast<std::size_t>(n);
    if (vigia) vigia();
  }
  c.copia_.resize(usados);
  c.copia_.shrink_to_fit();
  contenido = std::move(c);
  return true;
}

bool leer_fichero(const std::string& ruta, Contenido& contenido, std::string& error,
                  const std::function<void()>& vigia) {
  const int fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = error_del_sistema(ruta, errno);
    return false;
  }
  struct Cierre {
    int fd;
    ~Cierre() { close(fd); }
  } cierre{fd};
  return leer_descriptor(fd, ruta, contenido, error, vigia);
}

namespace {

// ASCII letters without regard to case, as DOT takes its keywords.
bool igual_sin_mayusculas(std::string_view a, std::string_view b) {
  auto minuscula = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return minuscula(x) == minuscula(y); });
}

}  // namespace

Formato detectar_formato(std::string_view nombre, std::string_view contenido) {
  for (std::string_view sufijo : {".dot", ".gv"})
    if (nombre.size() >= sufijo.size() &&
        igual_sin_mayusculas(nombre.substr(nombre.size() - sufijo.size()), sufijo))
      return Formato::dot;
  const std::string_view w = primera_palabra(contenido).palabra;
  return igual_sin_mayusculas(w, "digraph") || igual_sin_mayusculas(w, "strict") ? Formato::dot
                                                                                 : Formato::aristas;
}

bool cargar(std::string_view texto, Formato formato, std::string_view fichero, AlmacenArcos& destino,
            std::string& error, const OpcionesCarga& opciones) {
  return formato == Formato::dot ? cargar_dot(texto, fichero, destino, error, opciones)
                                 : cargar_aristas(texto, fichero, destino, error, opciones);
}

}  // namespace senderos
