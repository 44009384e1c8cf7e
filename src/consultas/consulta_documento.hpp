// The SVG pictures of a run as one document that a browser shows whole,
// each picture an svg element below the one before. The root must give the
// size of the whole before the first picture, so the pictures wait for the
// end: in memory up to a few megabytes, then in a temporary file, so that
// memory stays flat however many pictures there are.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace senderos {

// By how much an SVG picture, as Graphviz writes it, is scaled to fit a
// screen of 1200 x 900 pixels (its width and height are in points).
double escala_en_pantalla(std::string_view svg);

class DocumentoSvg {
 public:
  // Past this many bytes the pictures go to a temporary file.
  static constexpr std::size_t kEnMemoria = std::size_t{4} << 20;

  explicit DocumentoSvg(std::FILE* salida) : salida_(salida) {}
  ~DocumentoSvg();
  DocumentoSvg(const DocumentoSvg&) = delete;
  DocumentoSvg& operator=(const DocumentoSvg&) = delete;

  // One picture, a whole SVG document as Graphviz writes it. Throws
  // ErrorEscritura when the temporary file cannot take it.
  void anadir(std::string_view svg);
  // Writes the document of the pictures so far, once: one picture as it
  // came, several inside one root; nothing when there is none.
  void escribir();
  long long cuantos() const { return cuantos_; }

 private:
  void guardar(std::string_view texto);
  std::FILE* salida_;
  std::string primero_;               // the first picture, as it came
  std::vector<std::string> en_cola_;  // the pictures as parts of the whole, while in memory
  std::size_t bytes_ = 0;             // of en_cola_
  int fichero_ = -1;                  // the temporary file, once memory is past kEnMemoria
  long long cuantos_ = 0;
  double ancho_ = 0, alto_ = 0;  // of the whole, in points
  bool escrito_ = false;
};

}  // namespace senderos
