// Edge lists on several threads (carga_paralela.hpp): a window ends after
// its last line break, its parts start after line breaks, and each part's
// lines go through the grammar of linea_aristas.hpp. A line longer than a
// window is read by the loader in pieces.
#include <cstring>
#include <vector>

#include "graph/carga_paralela.hpp"
#include "graph/cargar_aristas.hpp"
#include "graph/linea_aristas.hpp"
#include "graph/nombre_leido.hpp"

namespace senderos {

namespace {

class GramaticaAristas final : public GramaticaParalela {
 public:
  GramaticaAristas(std::string_view fichero, bool utf8, unsigned hilos) : fichero_(fichero) {
    for (unsigned h = 0; h < hilos; ++h) de_hilo_.emplace_back(utf8);
  }
  // A line of an arc has at least 3 bytes and gives 2 names.
  std::pair<unsigned, unsigned> nombres_por_byte() const override { return {1, 2}; }
  std::size_t cortar(std::string_view ventana, bool fin, std::span<std::size_t> inicios) override;
  void leer(Parte& p, unsigned hilo, bool solo_mirar) override;
  std::string error(const Parte& p, std::uint64_t lineas_antes) const override {
    return en_linea(fichero_, lineas_antes, p.error);
  }
  bool lineas_largas() const override { return true; }

 private:
  std::string_view fichero_;
  // Each thread's grammar, in cache lines of its own.
  struct alignas(64) DeHilo {
    explicit DeHilo(bool utf8) : linea(utf8), arco(utf8) {}
    LineaAristas linea;
    ArcoDeLinea arco;
  };
  std::vector<DeHilo> de_hilo_;
};

std::size_t GramaticaAristas::cortar(std::string_view ventana, bool fin, std::span<std::size_t> inicios) {
  std::size_t corte = ventana.size();
  if (!fin) {
    const std::size_t salto = ventana.rfind('\n');
    corte = salto == std::string_view::npos ? 0 : salto + 1;
  }
  const std::size_t n = inicios.size();
  for (std::size_t i = 0, desde = 0; i < n; ++i) {
    inicios[i] = desde;
    std::size_t hasta = std::max(desde, corte * (i + 1) / n);
    if (hasta < corte) {
      const void* salto = std::memchr(ventana.data() + hasta, '\n', corte - hasta);
      hasta = salto ? static_cast<std::size_t>(static_cast<const char*>(salto) - ventana.data()) + 1 : corte;
    }
    desde = hasta;
  }
  return corte;
}

void GramaticaAristas::leer(Parte& p, unsigned hilo, bool) {
  LineaAristas& gramatica = de_hilo_[hilo].linea;
  ArcoDeLinea& arco = de_hilo_[hilo].arco;
  std::string_view resto = p.texto;
  while (!resto.empty()) {
    const char* salto = static_cast<const char*>(std::memchr(resto.data(), '\n', resto.size()));
    const std::size_t largo = salto ? static_cast<std::size_t>(salto - resto.data()) : resto.size();
    const std::string_view l = resto.substr(0, largo);
    resto.remove_prefix(std::min(largo + 1, resto.size()));
    ++p.lineas;
    std::string_view x, y;
    if (linea_sencilla(l, x, y)) {
      p.anotar(x);
      p.anotar(y);
      continue;
    }
    const LineaAristas::Final f = gramatica.entera(l);
    switch (arco.leer(f, x, y, p.error)) {
      case ArcoDeLinea::Que::nada: continue;
      case ArcoDeLinea::Que::error: p.fallo = true; return;
      case ArcoDeLinea::Que::arco: break;
    }
    p.anotar(x);
    p.anotar(y);
  }
}

}  // namespace

bool cargar_aristas_en_paralelo(Lectura& lectura, std::string_view fichero, AlmacenArcos& destino,
                                std::string& error, const OpcionesCarga& opciones, unsigned hilos) {
  GramaticaAristas gramatica(fichero, opciones.utf8, hilos);
  return cargar_en_paralelo(lectura, fichero, destino, error, opciones, hilos, gramatica) ==
         FinCarga::cargado;
}

}  // namespace senderos
