#include "shell/console.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "shell/editor_linea.hpp"
#include "shell/ventanas.hpp"
#include "texto/ancho.hpp"
#include "texto/cp437.hpp"
#include "texto/entero.hpp"
#include "texto/local.hpp"
#include "texto/utf8.hpp"

namespace senderos {

namespace {

// Window requests outside the console's limits are programming errors: loud
// in debug builds, ignored (never touching memory out of bounds) otherwise.
bool mal_uso(const char* que) {
#ifdef SENDEROS_ABORTAR_SI_MAL_USO
  decir("consola", que);
  std::abort();
#else
  (void)que;
  return true;
#endif
}

constexpr std::uint8_t kAtributoEstado = 7;

constexpr char32_t kEsqSupIzq = U'\u250C', kEsqSupDer = U'\u2510', kEsqInfIzq = U'\u2514',
                   kEsqInfDer = U'\u2518', kHorizontal = U'\u2500', kVertical = U'\u2502';

}  // namespace

// ---------------------------------------------------------------- windows

Consola::Consola(Terminal& terminal) : terminal_(terminal) {}

Consola::Ventana* Consola::buscar(int numero) {
  for (auto it = ventanas_.rbegin(); it != ventanas_.rend(); ++it)
    if (it->numero == numero) return &*it;
  return nullptr;
}

Consola::Ventana* Consola::actual() { return actual_ ? buscar(actual_) : nullptr; }

const Consola::Ventana* Consola::actual() const { return const_cast<Consola*>(this)->actual(); }

int Consola::fila_cursor() const {
  const Ventana* v = actual();
  return v ? v->cf : 0;
}

int Consola::columna_cursor() const {
  const Ventana* v = actual();
  return v ? v->cc : 0;
}

void Consola::crear_ventana(int numero, std::uint8_t atributo, std::uint8_t atributo_marco,
                            std::u32string_view titulo, int fila, int columna, int alto, int ancho) {
  if (numero < 1 || numero > 127) {
    mal_uso("número de ventana fuera de 1..127");
    return;
  }
  int minimo = atributo_marco ? 3 : 1;
  if (fila < 0 || columna < 0 || alto < minimo || ancho < minimo || fila + alto > kFilas ||
      columna + ancho > kColumnas) {
    mal_uso("ventana fuera de la pantalla");
    return;
  }
  if (static_cast<int>(ventanas_.size()) >= kMaxVentanas) {
    mal_uso("demasiadas ventanas");
    return;
  }
  Ventana v{numero, fila, columna, alto, ancho, atributo, atributo_marco, actual_, 0, 0, {}, {}};
  v.usado.assign(static_cast<std::size_t>(v.alto_int()), 0);
  v.celdas.assign(static_cast<std::size_t>(alto * ancho), Celda{U' ', atributo});
  if (atributo_marco) {
    auto marco = [&](int f, int c, char32_t ch) { v.celdas[f * ancho + c] = {ch, atributo_marco}; };
    for (int c = 1; c < ancho - 1; ++c) {
      marco(0, c, kHorizontal);
      marco(alto - 1, c, kHorizontal);
    }
    for (int f = 1; f < alto - 1; ++f) {
      marco(f, 0, kVertical);
      marco(f, ancho - 1, kVertical);
    }
    marco(0, 0, kEsqSupIzq);
    marco(0, ancho - 1, kEsqSupDer);
    marco(alto - 1, 0, kEsqInfIzq);
    marco(alto - 1, ancho - 1, kEsqInfDer);
    for (std::size_t i = 0; i < titulo.size() && static_cast<int>(i) + 2 < ancho - 1; ++i)
      marco(0, static_cast<int>(i) + 2, titulo[i]);
  }
  ventanas_.push_back(std::move(v));
  actual_ = numero;
  ensuciar(ventanas_.back());
}

void Consola::activar_ventana(int numero) {
  Ventana* v = buscar(numero);
  if (!v) {
    mal_uso("activar_ventana de una ventana que no existe");
    return;
  }
  auto i = v - ventanas_.data();
  if (i + 1 != static_cast<long>(ventanas_.size())) {
    Ventana movida = std::move(ventanas_[i]);
    ventanas_.erase(ventanas_.begin() + i);
    ventanas_.push_back(std::move(movida));
    ensuciar(ventanas_.back());
  }
  actual_ = numero;
}

void Consola::quitar_ventana() {
  Ventana* v = actual();
  if (!v) {
    mal_uso("quitar_ventana sin ventana actual");
    return;
  }
  int creador = v->creador;
  ensuciar(*v);
  ventanas_.erase(ventanas_.begin() + (v - ventanas_.data()));
  if (creador && buscar(creador))
    actual_ = creador;
  else
    actual_ = ventanas_.empty() ? 0 : ventanas_.back().numero;
}

void Consola::ensuciar(int desde, int hasta) const {
  for (int f = std::max(desde, 0); f < std::min(hasta, kFilas); ++f) fila_sucia_[f] = true;
  sucia_ = true;
}

// Only the rows written since the screen was last composed are redone, so
// that showing the screen after every key costs a row, not the screen.
void Consola::componer() const {
  if (!sucia_) return;
  for (int f = 0; f < kFilas; ++f) {
    if (!fila_sucia_[f]) continue;
    fila_sucia_[f] = false;
    std::fill_n(&pantalla_.en(f, 0), kColumnas, Celda{});
    for (const Ventana& v : ventanas_)
      if (f >= v.fila && f < v.fila + v.alto)
        std::copy_n(&v.celdas[static_cast<std::size_t>((f - v.fila) * v.ancho)], v.ancho,
                    &pantalla_.en(f, v.columna));
  }
  sucia_ = false;
}

const Pantalla& Consola::pantalla() const {
  componer();
  return pantalla_;
}

// Past each row's used cells both rows are blank: only the used ones move.
void Consola::desplazar(Ventana& v) {
  const int h = v.alto_int();
  for (int f = 0; f + 1 < h; ++f) {
    auto& arriba = v.usado[static_cast<std::size_t>(f)];
    const int abajo = v.usado[static_cast<std::size_t>(f) + 1];
    std::copy_n(&v.interior(f + 1, 0), std::max(arriba, abajo), &v.interior(f, 0));
    arriba = abajo;
  }
  std::fill_n(&v.interior(h - 1, 0), v.usado.back(), Celda{U' ', v.atributo});
  v.usado.back() = 0;
  ensuciar(v);
}

void Consola::limpiar_ventana() {
  Ventana* v = actual();
  if (!v) return;
  const Celda blanco{U' ', v->atributo};
  for (int f = 0; f < v->alto_int(); ++f) {
    int& usado = v->usado[static_cast<std::size_t>(f)];
    if (usado == 0) continue;
    std::fill_n(&v->interior(f, 0), usado, blanco);
    usado = 0;
    const int fila = v->fila + v->fila0() + f;
    ensuciar(fila, fila + 1);
  }
  v->cf = v->cc = 0;
  if (grabacion_) *grabacion_ += U'\f';
  // A cleared window ends the line it was showing.
  if (registrando() && registro_->linea_empezada()) fin_linea_registro();
}

void Consola::poner_cursor(int fila, int columna) {
  Ventana* v = actual();
  if (!v) return;
  v->cf = std::clamp(fila, 0, v->alto_int() - 1);
  v->cc = std::clamp(columna, 0, v->ancho_int() - 1);
}

// ---------------------------------------------------------------- record

bool Consola::registrando() const {
  return registro_ && (actual_ == kVentanaOpcion || actual_ == kVentanaGrafo);
}

void Consola::registro_perdido() {
  terminal_.campana();
  registro_ = nullptr;
}

void Consola::fin_linea_registro() {
  if (!registro_->fin_linea()) registro_perdido();
}

void Consola::escribir_separador() {
  Ventana* v = actual();
  if (!v) return;
  const bool r = registrando();
  Registro* guardado = registro_;
  registro_ = nullptr;  // the blank is the screen's only
  escribir(U' ');
  registro_ = guardado;
  if (r) registro_->anadir_utf8("\t");
}

void Consola::anotar_nombre(std::string_view utf8) {
  if (!registrando()) return;
  registro_->anadir_utf8(utf8);
  registro_->anadir_utf8("\t");
}

void Consola::volcar_registro() {
  if (registro_ && !registro_->volcar()) registro_perdido();
}

void Consola::nueva_linea() {
  Ventana* v = actual();
  if (!v) return;
  if (grabacion_) *grabacion_ += U'\n';
  if (registrando()) fin_linea_registro();
  bajar_linea(*v);
}

// Positions count cells from the start of the window's first interior row,
// row after row of the interior width, as if the window never scrolled: the
// next character goes to position cf * w + cc (cc == w is the next row).
std::size_t Consola::celdas_invisibles(std::size_t celdas) const {
  const Ventana* v = actual();
  if (!v || grabacion_ || celdas == 0) return 0;
  const auto w = static_cast<std::size_t>(v->ancho_int());
  const auto h = static_cast<std::size_t>(v->alto_int());
  if (w == 0 || h == 0) return 0;
  const std::size_t desde = static_cast<std::size_t>(v->cf) * w + static_cast<std::size_t>(v->cc);
  const std::size_t ultima = (desde + celdas - 1) / w;  // the row of the run's last character
  // At the end the window shows rows ultima - h + 1 .. ultima: what lies
  // before the first of them is never seen.
  if (ultima + 1 <= h) return 0;
  const std::size_t primera_visible = (ultima + 1 - h) * w;
  return primera_visible > desde ? primera_visible - desde : 0;
}

void Consola::saltar(std::size_t n) {
  Ventana* v = actual();
  if (!v || n == 0) return;
  const auto w = static_cast<std::size_t>(v->ancho_int());
  const auto h = static_cast<std::size_t>(v->alto_int());
  const std::size_t hasta = static_cast<std::size_t>(v->cf) * w + static_cast<std::size_t>(v->cc) + n;
  // The cursor as after the last character passed over: on its row, just
  // past it (at the width when the row is full: the wrap comes later).
  const std::size_t fila = (hasta - 1) / w;
  v->cc = static_cast<int>(hasta - fila * w);
  if (fila < h) {
    v->cf = static_cast<int>(fila);
    return;
  }
  // The window scrolled: what it showed is gone, and the rows it would hold
  // now are scrolled away by the rest of the run.
  v->cf = static_cast<int>(h - 1);
  const Celda blanco{U' ', v->atributo};
  for (int f = 0; f < v->alto_int(); ++f) {
    int& usado = v->usado[static_cast<std::size_t>(f)];
    std::fill_n(&v->interior(f, 0), usado, blanco);
    usado = 0;
  }
  ensuciar(*v);
}

void Consola::bajar_linea(Ventana& v) {
  v.cc = 0;
  if (v.cf + 1 < v.alto_int())
    ++v.cf;
  else
    desplazar(v);
}

void Consola::poner_caracter(Ventana& v, char32_t c) {
  int w = v.ancho_int();
  if (v.cc >= w) bajar_linea(v);  // wrapping is not a line break of the text
  if (c == U'\t') {
    v.cc = std::min((v.cc / 8 + 1) * 8, w);
    return;
  }
  pintar_celda(v, v.cf, v.cc, Celda{c, v.atributo});
  ++v.cc;
  if (grabacion_) *grabacion_ += c;
  if (registrando()) registro_->anadir(std::u32string_view(&c, 1));
}

// Writes from texto[i] the characters that fit in the cursor's row, up to a
// tab or a character that needs decoding; how many. Long output (a node
// list of a million names) goes a row at a time this way.
template <typename Texto>
std::size_t Consola::escribir_en_fila(Ventana& v, Texto texto, std::size_t i) {
  const int w = v.ancho_int();
  if (v.cc >= w) bajar_linea(v);
  Celda* fila = &v.interior(v.cf, 0);
  const int desde = v.cc;
  int c = desde;
  std::size_t j = i;
  for (; j < texto.size() && c < w; ++j, ++c) {
    const auto x = static_cast<char32_t>(texto[j]);
    if (x >= 0x80 || x == U'\t') break;
    fila[c] = Celda{x, v.atributo};
  }
  if (c == desde) return 0;
  int& usado = v.usado[static_cast<std::size_t>(v.cf)];
  usado = std::max(usado, c);
  const int f = v.fila + v.fila0() + v.cf;
  ensuciar(f, f + 1);
  if (grabacion_)
    for (std::size_t k = i; k < j; ++k) *grabacion_ += static_cast<char32_t>(texto[k]);
  if (registrando()) {
    if constexpr (std::is_same_v<Texto, std::string_view>)
      registro_->anadir_utf8(texto.substr(i, j - i));
    else
      registro_->anadir(texto.substr(i, j - i));
  }
  v.cc = c;
  return j - i;
}

namespace {

char32_t siguiente_caracter(std::u32string_view texto, std::size_t& i) { return texto[i++]; }
char32_t siguiente_caracter(std::string_view texto, std::size_t& i) { return siguiente_utf8(texto, i); }

}  // namespace

// Runs of plain characters a row at a time, anything else one by one.
template <typename Texto>
void Consola::escribir_texto(Texto texto) {
  Ventana* v = actual();
  if (!v) return;
  for (std::size_t i = 0; i < texto.size();) {
    const std::size_t n = escribir_en_fila(*v, texto, i);
    if (n > 0)
      i += n;
    else
      poner_caracter(*v, siguiente_caracter(texto, i));
  }
}

void Consola::escribir(std::u32string_view texto) { escribir_texto(texto); }

void Consola::escribir(char32_t caracter) { escribir(std::u32string_view(&caracter, 1)); }

void Consola::escribir_utf8(std::string_view texto) { escribir_texto(texto); }

void Consola::escribir(long long entero) {
  std::u32string s;
  for (char ch : std::to_string(entero)) s += static_cast<char32_t>(ch);
  escribir(s);
}

void Consola::escribir_campo(int fila, int columna, int longitud, std::u32string_view texto) {
  Ventana* v = actual();
  if (!v || fila < 0 || fila >= v->alto_int() || columna < 0) return;
  for (int i = 0; i < longitud && columna + i < v->ancho_int(); ++i) {
    char32_t c = i < static_cast<int>(texto.size()) ? texto[i] : U' ';
    pintar_celda(*v, fila, columna + i, Celda{c, v->atributo});
  }
}

void Consola::color_campo(int fila, int columna, int longitud, std::uint8_t atributo) {
  Ventana* v = actual();
  if (!v || fila < 0 || fila >= v->alto_int() || columna < 0) return;
  for (int i = 0; i < longitud && columna + i < v->ancho_int(); ++i)
    pintar_celda(*v, fila, columna + i, Celda{v->interior(fila, columna + i).caracter, atributo});
}

[[noreturn]] void Consola::terminar() { throw ProgramaTerminado{}; }

// ---------------------------------------------------------------- keyboard

std::pair<int, int> Consola::cursor_en_pantalla() const {
  const Ventana* v = actual();
  if (!v) return {0, 0};
  return {v->fila + v->fila0() + v->cf, v->columna + v->fila0() + std::min(v->cc, v->ancho_int() - 1)};
}

void Consola::refrescar() {
  if (terminal_.entrada_pendiente()) return;
  const auto [f, c] = cursor_en_pantalla();
  terminal_.presentar(pantalla(), f, c);
}

void Consola::mostrar_estado(std::u32string_view texto) {
  Pantalla p = pantalla();
  for (int c = kColumnaEstado, i = 0; c < kColumnas - 1; ++c, ++i)
    p.en(kFilaEstado, c) = Celda{
        i < static_cast<int>(texto.size()) ? texto[static_cast<std::size_t>(i)] : U' ', kAtributoEstado};
  const auto [f, c] = cursor_en_pantalla();
  terminal_.presentar(p, f, c);
}

Evento Consola::siguiente_evento() {
  refrescar();
  ++lecturas_;
  return terminal_.leer();
}

std::optional<char32_t> Consola::leer_caracter() {
  char32_t c;
  if (scan_pendiente_) {
    c = *scan_pendiente_;
    scan_pendiente_.reset();
  } else {
    Evento e = siguiente_evento();
    if (e.tipo == Evento::Tipo::extendida) {
      scan_pendiente_ = e.valor;
      c = 0;
    } else if (e.tipo == Evento::Tipo::sin_sentido) {
      c = kSinSentido;
    } else {
      c = e.valor;
    }
  }
  if (c == 26) return std::nullopt;
  return c;
}

int Consola::codigo_caracter(char32_t c) { return c < 0x80 ? static_cast<int>(c) : codigo_cp437(c); }

// Where position i of a line that starts at (f0, c0) falls in the interior.
static std::pair<int, int> posicion(int f0, int c0, std::size_t i, int ancho) {
  int lineal = c0 + static_cast<int>(i);
  return {f0 + lineal / ancho, lineal % ancho};
}

// Scrolls v until position pos of the line being edited is on screen.
void Consola::situar(Ventana& v, int& f0, int c0, std::size_t pos) {
  auto [f, c] = posicion(f0, c0, pos, v.ancho_int());
  while (f >= v.alto_int()) {
    desplazar(v);
    --f0;
    --f;
  }
  v.cf = std::max(f, 0);
  v.cc = c;
}

void Consola::dibujar_linea(Ventana& v, int& f0, int c0, const std::u32string& t, std::size_t desde,
                            std::size_t hasta) {
  if (hasta > 0) situar(v, f0, c0, hasta - 1);
  const int w = v.ancho_int();
  auto [f, c] = posicion(f0, c0, desde, w);
  // A row at a time: a pasted name is drawn in one piece.
  for (std::size_t i = desde; i < hasta; ++f, c = 0) {
    const std::size_t n = std::min<std::size_t>(hasta - i, static_cast<std::size_t>(w - c));
    if (f >= 0) {
      Celda* fila = &v.interior(f, c);
      for (std::size_t k = 0; k < n; ++k) fila[k] = Celda{i + k < t.size() ? t[i + k] : U' ', v.atributo};
      int& usado = v.usado[static_cast<std::size_t>(f)];
      usado = std::max(usado, c + static_cast<int>(n));
      const int fila_pantalla = v.fila + v.fila0() + f;
      ensuciar(fila_pantalla, fila_pantalla + 1);
    }
    i += n;
  }
}

std::optional<std::u32string> Consola::leer_linea(Ayudas ayudas) {
  if (!actual()) return std::nullopt;
  scan_pendiente_.reset();  // a half-read extended key is not part of a line
  // U+FFFD stands for bytes that were no character.
  EditorLinea editor(
      [this](char32_t c) { return c != 0xFFFD && ocupa_una_celda(c) && terminal_.puede_mostrar(c); }, ayudas);
  int f0 = actual()->cf, c0 = actual()->cc;
  for (;;) {
    // A paste: the text keys waiting go in at once, drawn once.
    tramo_.clear();
    if (terminal_.leer_texto(tramo_, EditorLinea::kMaximo + 1) > 0) {
      editor.texto(tramo_);
      if (editor.rechazada()) terminal_.campana();
      if (auto cambio = editor.cambio())
        dibujar_linea(*actual(), f0, c0, editor.texto(), cambio->desde, cambio->hasta);
      continue;
    }
    situar(*actual(), f0, c0, editor.cursor());
    const auto resultado = editor.tecla(siguiente_evento());
    if (editor.rechazada()) terminal_.campana();  // what the line shows is what it holds
    Ventana& v = *actual();
    const std::u32string& t = editor.texto();
    if (resultado == EditorLinea::Resultado::cancelada) {
      if (registrando()) registro_->anadir(t);  // it stays on screen
      return std::nullopt;
    }
    if (resultado == EditorLinea::Resultado::aceptada) {
      // The cursor goes to the start of the line after the text.
      if (t.empty()) {
        v.cf = std::max(f0, 0);
        v.cc = c0;
      } else {
        situar(v, f0, c0, t.size() - 1);
        ++v.cc;
      }
      if (grabacion_) *grabacion_ += t;
      if (registrando()) registro_->anadir(t);
      nueva_linea();
      return editor.tomar();
    }
    if (auto cambio = editor.cambio()) dibujar_linea(v, f0, c0, t, cambio->desde, cambio->hasta);
  }
}

std::optional<int> Consola::leer_entero(Ayudas ayudas) {
  auto linea = leer_linea(ayudas);
  if (!linea) return std::nullopt;
  return analizar_entero(*linea);
}

}  // namespace senderos
