#include "graph/dialogos/leer_grafo.hpp"

#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "graph/dialogos/escribir_lista.hpp"
#include "graph/prefijos.hpp"
#include "texto/ancho.hpp"
#include "texto/utf8.hpp"

namespace senderos {

namespace {

constexpr std::size_t kAnchoOpcion = 73;  // the option window's interior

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

// The names typed so far in this input, for completing the next one: the
// pairs still held back go to the store first (a Tab is rare; a paste of a
// million pairs presses none), and the first name of the pair being typed
// comes after the store's names.
class NombresTecleados : public Candidatos {
 public:
  NombresTecleados(Parejas& parejas, const AlmacenArcos& arcos) : parejas_(parejas), arcos_(arcos) {}
  // The first name of the pair being typed; null between pairs.
  void primero(const nodo* n) {
    primero_.reset();
    tecleado_ = n;
  }

  int siguiente(std::string_view prefijo, int desde) override {
    parejas_.volcar();
    const int i = siguiente_con_prefijo(arcos_, prefijo, desde);
    if (i != AlmacenArcos::kNinguno) return i;
    return desde <= arcos_.num_nodos() && nuevo_primero(prefijo) ? arcos_.num_nodos() : -1;
  }
  std::string comun(std::string_view prefijo) override {
    parejas_.volcar();
    std::string c = comienzo_comun(arcos_, prefijo);
    if (!nuevo_primero(prefijo)) return c;
    if (siguiente_con_prefijo(arcos_, prefijo, 0) == AlmacenArcos::kNinguno) return *primero_;
    std::size_t n = 0;
    while (n < c.size() && n < primero_->size() && c[n] == (*primero_)[n]) ++n;
    while (n > prefijo.size() && n < c.size() && (static_cast<unsigned char>(c[n]) & 0xC0) == 0x80) --n;
    c.resize(n);
    return c;
  }
  std::string nombre(int numero) override {
    return numero == arcos_.num_nodos() ? *primero_ : std::string(arcos_.texto(numero));
  }

 private:
  bool nuevo_primero(std::string_view prefijo) {
    if (tecleado_ && !primero_) primero_ = a_utf8(*tecleado_);  // only when a Tab asks
    return primero_ && primero_->starts_with(prefijo) && arcos_.id_utf8(*primero_) == AlmacenArcos::kNinguno;
  }
  Parejas& parejas_;
  const AlmacenArcos& arcos_;
  const nodo* tecleado_ = nullptr;
  std::optional<std::string> primero_;
};

// Reads pairs until an empty first line or a failed read, then shows the
// node list.
void leer_parejas(Sesion& s) {
  Consola& con = s.consola;
  Parejas parejas(s.arcos);
  NombresTecleados tecleados(parejas, s.arcos);
  const Ayudas ayudas{&s.historia_nombres, &tecleados};
  for (;;) {
    con.escribir(U"( ENTER  para terminar )");
    con.nueva_linea();
    con.escribir(U"?");
    auto primero = con.leer_linea(ayudas);
    tecleados.primero(primero ? &*primero : nullptr);
    auto segundo = primero ? con.leer_linea(ayudas) : std::nullopt;
    tecleados.primero(nullptr);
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
  s.fichero_cargado.reset();
  s.consola.crear_ventana(kVentanaGrafo, kAtributoVentana, kAtributoVentana, U"", 2, 2, 8, 75);
  s.consola.activar_ventana(kVentanaGrafo);
  s.consola.escribir(U"Leer nodos del grafo");
  s.consola.nueva_linea();
  s.consola.escribir(U"Introduce las parejas");
  s.consola.nueva_linea();
  leer_parejas(s);
  s.pausa();
}

void confirmar_otro_grafo(Sesion& s) {
  Consola& con = s.consola;
  s.abrir_ventana_opcion();
  const std::string& fichero = s.fichero_cargado.value();
  if (fichero == "-") {
    con.escribir(U"El grafo actual se ha leido de la entrada estandar");
    con.nueva_linea();
  } else {
    con.escribir(U"El grafo actual se ha leido del fichero");
    con.nueva_linea();
    con.escribir(nombre_de_fichero(fichero, kAnchoOpcion));
    con.nueva_linea();
  }
  con.escribir(U"Leer otro grafo lo borra");
  con.nueva_linea();
  con.escribir(U"Pulsa S para leer otro grafo, otra tecla para volver al menu");
  con.nueva_linea();
  con.volcar_registro();
  auto c = con.leer_caracter();
  if (c == U'\0') con.leer_caracter();  // an extended key is one key: its scan code goes too
  con.quitar_ventana();
  con.activar_ventana(kVentanaBase);
  if (c != U's' && c != U'S') throw FinTurno{};
}

std::u32string nombre_de_fichero(std::string_view bytes, std::size_t ancho) {
  std::u32string r;
  std::mbstate_t estado{};
  for (std::size_t i = 0; i < bytes.size();) {
    wchar_t w = 0;
    const std::size_t n = std::mbrtowc(&w, bytes.data() + i, bytes.size() - i, &estado);
    if (n == 0 || n > bytes.size() - i) {  // a NUL, a byte that starts no character, or a cut one
      r += U'?';
      estado = {};
      ++i;
      continue;
    }
    const auto c = static_cast<char32_t>(w);  // glibc's wchar_t holds the code point
    r += ocupa_una_celda(c) ? c : U'?';
    i += n;
  }
  if (r.size() > ancho && ancho > 3) r = U"..." + r.substr(r.size() - (ancho - 3));
  return r;
}

}  // namespace senderos
