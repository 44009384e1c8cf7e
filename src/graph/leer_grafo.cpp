#include "graph/leer_grafo.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "graph/escribir_lista.hpp"
#include "shell/texto/utf8.hpp"

namespace senderos {

namespace {

// The pairs read, handed to the store a block at a time, in order: it looks
// a block's names up together, which is what keeps a pasted graph of a
// million pairs fast. Nothing reads the store before the input ends.
class Parejas {
 public:
  explicit Parejas(AlmacenArcos& arcos) : arcos_(arcos) {}
  void guardar(const nodo& desde, const nodo& hasta) {
    for (const nodo* n : {&desde, &hasta}) {
      for (char32_t c : *n)
        if (c < 0x80)
          bytes_.push_back(static_cast<char>(c));
        else
          anadir_utf8(bytes_, c);
      fin_.push_back(bytes_.size());
    }
    if (fin_.size() >= kBloque) volcar();
  }
  void volcar() {
    std::vector<std::string_view> nombres;
    nombres.reserve(fin_.size());
    for (std::size_t i = 0, desde = 0; i < fin_.size(); desde = fin_[i++])
      nombres.emplace_back(bytes_.data() + desde, fin_[i] - desde);
    arcos_.guardar_arcos_utf8(nombres);
    bytes_.clear();
    fin_.clear();
  }

 private:
  static constexpr std::size_t kBloque = 2048;  // names
  AlmacenArcos& arcos_;
  std::string bytes_;
  std::vector<std::size_t> fin_;  // where each name ends in bytes_
};

// Reads pairs until an empty first line or a failed read, then shows the
// node list.
void leer_parejas(Sesion& s) {
  Consola& con = s.consola;
  Parejas parejas(s.arcos);
  for (;;) {
    con.escribir(U"( ENTER  para terminar )");
    con.nueva_linea();
    con.escribir(U"?");
    auto primero = con.leer_linea();
    auto segundo = primero ? con.leer_linea() : std::nullopt;
    if (!primero || !segundo || primero->empty()) break;
    // Storing the arc also adds both names to the node list (anadir_nodo,
    // first then second): the list is the store's names in order.
    parejas.guardar(*primero, *segundo);
    con.limpiar_ventana();
  }
  parejas.volcar();
  s.arcos.indexar(s.vigia);
  con.limpiar_ventana();
  con.escribir(U"Los eltos de la lista son: ");
  con.nueva_linea();
  escribir_lista(con, s.nodos_del_grafo());
  con.nueva_linea();
}

}  // namespace

void leer_grafo(Sesion& s) {
  s.arcos.borrar_arcos();  // the node list goes with it
  s.consola.crear_ventana(kVentanaGrafo, kAtributoVentana, kAtributoVentana, U"", 2, 2, 8, 75);
  s.consola.activar_ventana(kVentanaGrafo);
  s.consola.escribir(U"Leer nodos del grafo");
  s.consola.nueva_linea();
  s.consola.escribir(U"Introduce las parejas");
  s.consola.nueva_linea();
  leer_parejas(s);
  s.pausa();
}

}  // namespace senderos
