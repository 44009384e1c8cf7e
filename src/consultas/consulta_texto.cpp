// Answers as lines of text: a path or walk as its names separated by tabs
// (no name holds one), si or no, the reason, one node per line.
#include <vector>

#include "consultas/consulta_anterior.hpp"
#include "consultas/consulta_escritor.hpp"
#include "consultas/consulta_textos.hpp"
#include "graph/nombre_leido.hpp"
#include "texto/local.hpp"

namespace senderos {

namespace {

class EscritorTexto : public Escritor {
 public:
  EscritorTexto(const AlmacenArcos& arcos, std::FILE* f, bool utf8, bool cabeceras)
      : arcos_(arcos), f_(f), utf8_(utf8), cabeceras_(cabeceras) {}

  void empezar(const Peticion& p, const Valores&) override {
    if (!cabeceras_) return;
    // The line as given, its fields joined by blanks: the arguments are
    // bytes of the locale already, and what a terminal would take for an
    // order is shown escaped.
    std::string t;
    local(kCabeceraAntes, t);
    t += std::to_string(p.linea) + ": " + std::string(p.consulta->nombre);
    for (const std::string& a : p.argumentos) t += ' ' + texto_visible(a, utf8_);
    t += kCabeceraDespues;
    t += '\n';
    escribir(t);
  }

  void respuesta(const Peticion& p, const Valores&, const Resultado& r) override {
    switch (p.consulta->forma) {
      case Forma::si_no: linea(r.si ? kSi : kNo); return;
      case Forma::veredicto:
        linea(r.si ? kSi : kNo);
        if (!r.si) return linea(r.motivo);
        break;
      case Forma::recorrido:
        if (!r.si) return linea(r.motivo);
        break;
      case Forma::nodos:
      case Forma::partes:
        // Names that no line after shares, millions of them in one line or
        // one a line (a cycle that keeps the graph from an order is one
        // line): written straight, nothing kept for the next line.
        return suelta(r.nodos);
      case Forma::caminos: break;
    }
    // The line keeps the part it shares with the one before, names and tabs.
    const std::size_t comun = anterior_.comun(r.nodos);
    fines_.resize(comun);
    linea_.resize(comun ? fines_.back() : 0);
    for (std::size_t i = comun; i < r.nodos.size(); ++i) {
      if (i > 0) linea_ += '\t';
      local(arcos_.texto(r.nodos[i]), linea_);
      fines_.push_back(linea_.size());
    }
    linea_ += '\n';
    escribir(linea_);
    linea_.pop_back();
  }

 private:
  void escribir(std::string_view bytes) { fwrite_unlocked(bytes.data(), 1, bytes.size(), f_); }
  // The names separated by tabs, a line.
  void suelta(std::span<const int> nodos) {
    for (std::size_t i = 0; i < nodos.size(); ++i) {
      if (i > 0) putc_unlocked('\t', f_);
      if (utf8_) {
        escribir(arcos_.texto(nodos[i]));
      } else {
        otra_.clear();
        local(arcos_.texto(nodos[i]), otra_);
        escribir(otra_);
      }
    }
    putc_unlocked('\n', f_);
  }
  // A line of the locale's character set. The reasons hold names.
  void linea(std::string_view utf8) {
    if (utf8_) {
      escribir(utf8);
    } else {
      otra_.clear();
      local(utf8, otra_);
      escribir(otra_);
    }
    std::fputc('\n', f_);
  }
  // Every stored name came from the locale's character set, so it goes
  // back into it whole; the program's words lose an accent the set has not.
  void local(std::string_view utf8, std::string& destino) {
    if (utf8_)
      destino += utf8;
    else
      al_locale_.convertir(utf8, destino);
  }

  const AlmacenArcos& arcos_;
  std::FILE* f_;
  bool utf8_, cabeceras_;
  // The last path or walk written: its nodes, its line in the locale's
  // character set, and where each name ends in it.
  Anterior anterior_;
  std::string linea_, otra_;
  std::vector<std::size_t> fines_;
  AlLocale al_locale_;
};

}  // namespace

std::unique_ptr<Escritor> escritor_texto(const AlmacenArcos& arcos, std::FILE* salida, bool utf8,
                                         bool cabeceras) {
  return std::make_unique<EscritorTexto>(arcos, salida, utf8, cabeceras);
}

}  // namespace senderos
