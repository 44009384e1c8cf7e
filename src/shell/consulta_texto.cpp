// Answers as lines of text: a path or walk as its names separated by tabs
// (no name holds one), si or no, the reason, one node per line.
#include <cwchar>

#include "shell/consulta_escritor.hpp"
#include "shell/consulta_textos.hpp"
#include "shell/texto/utf8.hpp"

namespace senderos {

namespace {

class EscritorTexto : public Escritor {
 public:
  EscritorTexto(const AlmacenArcos& arcos, std::FILE* f, bool utf8, bool cabeceras)
      : arcos_(arcos), f_(f), utf8_(utf8), cabeceras_(cabeceras) {}

  void empezar(const Peticion& p, const Valores&) override {
    if (!cabeceras_) return;
    // The line as given, its fields joined by blanks.
    escribir(kCabeceraAntes);
    escribir(std::to_string(p.linea) + ": " + std::string(p.consulta->nombre));
    for (const std::string& a : p.argumentos) {
      std::fputc(' ', f_);
      escribir(a);
    }
    escribir(kCabeceraDespues);
    std::fputc('\n', f_);
  }

  void respuesta(const Peticion& p, const Valores&, const Resultado& r) override {
    switch (p.consulta->forma) {
      case Forma::si_no: linea(r.si ? kSi : kNo); return;
      case Forma::veredicto:
        linea(r.si ? kSi : kNo);
        if (!r.si) return linea(r.motivo);
        break;
      case Forma::caminos:
      case Forma::nodos: break;
    }
    for (std::size_t i = 0; i < r.nodos.size(); ++i) {
      if (i > 0) std::fputc('\t', f_);
      nombre(arcos_.texto(r.nodos[i]));
    }
    std::fputc('\n', f_);
  }

 private:
  void escribir(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), f_); }
  void linea(std::string_view texto) {
    escribir(texto);
    std::fputc('\n', f_);
  }
  // Every stored name came from the locale's character set, so it goes
  // back into it whole.
  void nombre(std::string_view utf8) {
    if (utf8_) return escribir(utf8);
    std::mbstate_t estado{};
    char b[MB_LEN_MAX];
    for (std::size_t i = 0; i < utf8.size();) {
      const std::size_t n = std::wcrtomb(b, static_cast<wchar_t>(siguiente_utf8(utf8, i)), &estado);
      if (n != static_cast<std::size_t>(-1)) std::fwrite(b, 1, n, f_);
    }
  }

  const AlmacenArcos& arcos_;
  std::FILE* f_;
  bool utf8_, cabeceras_;
};

}  // namespace

std::unique_ptr<Escritor> escritor_texto(const AlmacenArcos& arcos, std::FILE* salida, bool utf8,
                                         bool cabeceras) {
  return std::make_unique<EscritorTexto>(arcos, salida, utf8, cabeceras);
}

}  // namespace senderos
