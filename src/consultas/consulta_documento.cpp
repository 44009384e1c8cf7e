/*
 * Gathers SVG pictures and writes them to a stdio stream as one document, stacked top to bottom.
 * anadir turns each picture into a nested element placed at the height reached so far, and guardar
 * keeps the parts in a queue or, past a limit, in a temporary file. escribir needs the final width
 * and height for the root, so it runs after the last anadir; the destructor calls it too.
 */
#include "consultas/consulta_documento.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "consultas/consulta_salida.hpp"

namespace senderos {

namespace {

// The value in points of an attribute of the root element at `raiz`.
double medida(std::string_view d, std::size_t raiz, std::string_view atributo) {
  // The first match after the root's start counts, and strtod stops at the unit: width="72pt"
  // gives 72. A missing attribute gives 0.
  const std::size_t p = d.find(atributo, raiz);
  if (p == std::string_view::npos) return 0;
  return std::strtod(std::string(d.substr(p + atributo.size(), 32)).c_str(), nullptr);
}

std::string numero(double x) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", x);
  return b;
}

// An unnamed file in TMPDIR (or /tmp), gone when it is closed.
int fichero_temporal() {
  const char* dir = std::getenv("TMPDIR");
  std::string carpeta = dir && *dir ? dir : "/tmp";
  int fd = open(carpeta.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // These errors mean O_TMPFILE is not supported here, so a named file is tried; any other goes to
  // the caller in errno.
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  std::string plantilla = carpeta + "/senderos-XXXXXX";
  fd = mkostemp(plantilla.data(), O_CLOEXEC);
  if (fd >= 0) unlink(plantilla.c_str());
  return fd;
}

void escribir_en(int fd, std::string_view texto) {
  while (!texto.empty()) {
    const ssize_t n = write(fd, texto.data(), texto.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw ErrorEscritura{n < 0 ? errno : EIO};
    texto.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

// The tighter side decides: 1800 x 450 points are 2400 x 600 pixels, so min(0.5, 1.5) gives 0.5.
// Without a root or a positive size it is 0.
double escala_en_pantalla(std::string_view svg) {
  const std::size_t raiz = svg.find("<svg");
  if (raiz == std::string_view::npos) return 0;
  const double ancho = medida(svg, raiz, "width=\""), alto = medida(svg, raiz, "height=\"");
  if (ancho <= 0 || alto <= 0) return 0;
  return std::min(1200 / (ancho * 4 / 3), 900 / (alto * 4 / 3));
}

DocumentoSvg::~DocumentoSvg() {
  // An end by an error still leaves a whole document of what was drawn.
  try {
    // Does nothing if already written. A destructor must not let an exception out, or the program
    // ends.
    escribir();
  } catch (...) {
  }
  if (fichero_ >= 0) close(fichero_);
}

void DocumentoSvg::anadir(std::string_view svg) {
  const std::size_t raiz = svg.find("<svg");
  if (raiz == std::string_view::npos) return;
  if (cuantos_ == 0) primero_ = svg;
  const double ancho = medida(svg, raiz, "width=\""), alto = medida(svg, raiz, "height=\"");
  // What precedes the root, such as the XML declaration, is dropped, as it may not stand inside
  // another element. After heights of 72 and 36, the third picture gets y="108pt".
  std::string parte = "<svg x=\"0\" y=\"" + numero(alto_) + "pt\"";
  parte += svg.substr(raiz + 4);
  guardar(parte);
  ancho_ = std::max(ancho_, ancho);
  alto_ += alto;
  ++cuantos_;
}

void DocumentoSvg::guardar(std::string_view texto) {
  if (fichero_ < 0 && bytes_ + texto.size() <= kEnMemoria) {
    en_cola_.emplace_back(texto);
    bytes_ += texto.size();
    return;
  }
  if (fichero_ < 0) {
    fichero_ = fichero_temporal();
    if (fichero_ < 0) throw ErrorEscritura{errno};
    // The queue goes first to keep the pictures in order; from then on every part goes to the
    // file.
    for (const std::string& t : en_cola_) escribir_en(fichero_, t);
    en_cola_.clear();
    bytes_ = 0;
  }
  escribir_en(fichero_, texto);
}

void DocumentoSvg::escribir() {
  if (escrito_ || cuantos_ == 0) return;
  // Set before writing, so that the destructor does not start the document again after a failure.
  escrito_ = true;
  if (cuantos_ == 1) {
    std::fwrite(primero_.data(), 1, primero_.size(), salida_);
    return;
  }
  // In a view box of CSS pixels (4/3 of a point) the whole scales to fit
  // wherever it is shown, and the pictures' places keep their points.
  const std::string cabecera = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"" +
                               numero(ancho_) + "pt\" height=\"" + numero(alto_) + "pt\" viewBox=\"0 0 " +
                               numero(ancho_ * 4 / 3) + " " + numero(alto_ * 4 / 3) +
                               "\" xmlns=\"http://www.w3.org/2000/svg\" "
                               "xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n";
  std::fputs(cabecera.c_str(), salida_);
  for (const std::string& t : en_cola_) std::fwrite(t.data(), 1, t.size(), salida_);
  if (fichero_ >= 0) {
    char b[1 << 16];
    for (off_t en = 0;;) {
      const ssize_t n = pread(fichero_, b, sizeof b, en);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw ErrorEscritura{errno};
      if (n == 0) break;
      std::fwrite(b, 1, static_cast<std::size_t>(n), salida_);
      en += n;
    }
  }
  std::fputs("</svg>\n", salida_);
}

}  // namespace senderos
