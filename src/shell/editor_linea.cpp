/*
 * Edits one line in memory, a key at a time through tecla or a run of characters through texto.
 * Both first clear the changed range and the refusal flag, then leave in them what this call did.
 * tecla sends scan codes to extendida and characters to caracter, whose result says whether the
 * line goes on, is accepted or is cancelled. Kills, yanks, history and completion build a whole
 * new text and hand it to cambiar, while single insertions and deletions set the range themselves.
 */
#include "shell/editor_linea.hpp"

#include <algorithm>
#include <utility>

#include "texto/utf8.hpp"

namespace senderos {

namespace {

// readline's words: letters and digits; any character beyond ASCII counts
// as a letter, so that á and ñ are inside words.
bool de_palabra(char32_t c) {
  return c >= 0x80 || (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool blanco(char32_t c) { return c == U' '; }

}  // namespace

// A ring: primera_ is the oldest line, and once full also the slot to overwrite. Empty lines and a
// repeat of the newest are not kept.
void Historia::anadir(const std::u32string& linea) {
  if (linea.empty() || (cuantas_ > 0 && reciente(0) == linea)) return;
  if (cuantas_ < kMaximo) {
    if (lineas_.size() < kMaximo)
      lineas_.push_back(linea);
    else
      lineas_[(primera_ + cuantas_) % kMaximo] = linea;
    ++cuantas_;
    return;
  }
  lineas_[primera_] = linea;  // over the oldest
  primera_ = (primera_ + 1) % kMaximo;
}

// The range runs from the first difference to the longer length, so that cells of a longer old
// text are covered too: "hola" to "hoy" gives 2 to 4. Equal texts leave cambio_ untouched.
void EditorLinea::cambiar(std::u32string nuevo, std::size_t cursor) {
  const std::size_t comun = static_cast<std::size_t>(
      std::mismatch(texto_.begin(), texto_.begin() + static_cast<long>(std::min(texto_.size(), nuevo.size())),
                    nuevo.begin())
          .first -
      texto_.begin());
  const std::size_t hasta = std::max(texto_.size(), nuevo.size());
  if (comun < hasta) cambio_ = Cambio{comun, hasta};
  texto_ = std::move(nuevo);
  cursor_ = std::min(cursor, texto_.size());
}

void EditorLinea::matar(std::size_t desde, std::size_t hasta) {
  // An empty range returns before matado_ is set, so the last kill survives.
  if (desde >= hasta) return;
  matado_ = texto_.substr(desde, hasta - desde);
  std::u32string nuevo = texto_;
  nuevo.erase(desde, hasta - desde);
  cambiar(std::move(nuevo), desde);
}

// Skips non-word characters first, then the word: in "ab, cd" from 4 it gives 0.
std::size_t EditorLinea::palabra_atras() const {
  std::size_t i = cursor_;
  while (i > 0 && !de_palabra(texto_[i - 1])) --i;
  while (i > 0 && de_palabra(texto_[i - 1])) --i;
  return i;
}

std::size_t EditorLinea::palabra_adelante() const {
  std::size_t i = cursor_;
  while (i < texto_.size() && !de_palabra(texto_[i])) ++i;
  while (i < texto_.size() && de_palabra(texto_[i])) ++i;
  return i;
}

// Replaces all that stands before the cursor and keeps the rest. On false the line is unchanged.
bool EditorLinea::poner_antes(const std::u32string& antes) {
  std::u32string nuevo = antes + texto_.substr(cursor_);
  if (nuevo.size() > kMaximo ||
      !std::all_of(antes.begin(), antes.end(), [&](char32_t c) { return admitido(c); }))
    return false;
  cambiar(std::move(nuevo), antes.size());
  return true;
}

// As bash's menu completion: the first Tab completes what all the names
// share; each further Tab in a row puts the next name in the line, and
// after the last one the text first typed comes back, with the bell.
void EditorLinea::completar() {
  Candidatos& c = *ayudas_.candidatos;
  const bool seguido = tab_previo_;
  tab_previo_ = false;
  // The typed prefix is kept from the first Tab, because later ones overwrite it in the line with
  // names.
  if (!seguido) {
    prefijo_ = texto_.substr(0, cursor_);
    eleccion_ = -1;
  }
  const std::string p = a_utf8(prefijo_);
  const int m = c.siguiente(p, eleccion_ + 1);
  if (seguido) {
    tab_previo_ = true;
    // The choice advances even if the name cannot go in, so the next Tab tries the one after it.
    eleccion_ = m;
    if (m < 0) {
      poner_antes(prefijo_);
      rechazada_ = true;
    } else if (!poner_antes(de_utf8(c.nombre(m)))) {
      rechazada_ = true;
    }
    return;
  }
  if (m < 0) {
    rechazada_ = true;
    return;
  }
  // A single match ends the run: tab_previo_ stays false, and another Tab starts afresh from the
  // completed name.
  if (c.siguiente(p, m + 1) < 0) {
    if (!poner_antes(de_utf8(c.nombre(m)))) rechazada_ = true;
    return;
  }
  const std::u32string comun = de_utf8(c.comun(p));
  if (comun.size() > prefijo_.size() && !poner_antes(comun)) rechazada_ = true;
  // eleccion_ is still -1 here, so the second Tab searches from 0 and puts in the first name.
  tab_previo_ = true;
}

// atras_ counts steps back, 0 being the line in progress, saved on leaving it. Edits to a recalled
// line are lost on moving away.
void EditorLinea::historia(bool atras) {
  Historia* h = ayudas_.historia;
  if (!h) return;
  if (atras) {
    if (atras_ >= h->size()) return;
    if (atras_ == 0) en_curso_ = texto_;
    ++atras_;
  } else {
    if (atras_ == 0) return;
    --atras_;
  }
  std::u32string linea = atras_ == 0 ? en_curso_ : h->reciente(atras_ - 1);
  const std::size_t fin = linea.size();
  cambiar(std::move(linea), fin);
}

void EditorLinea::texto(std::u32string_view teclas) {
  cambio_.reset();
  rechazada_ = false;
  tab_previo_ = false;
  const std::size_t desde = cursor_;
  std::u32string_view resto = teclas;
  while (!resto.empty() && texto_.size() < kMaximo) {
    // The longest run of admitted characters, inserted in one go.
    std::size_t n = 0;
    while (n < resto.size() && n < kMaximo - texto_.size() && admitido(resto[n])) ++n;
    texto_.insert(cursor_, resto.data(), n);
    cursor_ += n;
    resto.remove_prefix(n);
    if (!resto.empty() && texto_.size() < kMaximo) {
      rechazada_ = true;
      resto.remove_prefix(1);
    }
  }
  // Past the maximum a key is ignored, but one that could never go in is
  // still refused.
  for (char32_t c : resto)
    if (!admitido(c)) rechazada_ = true;
  // Inserting shifts everything after the old cursor, so the range reaches the end of the text.
  if (cursor_ != desde) cambio_ = Cambio{desde, texto_.size()};
}

EditorLinea::Resultado EditorLinea::caracter(char32_t c) {
  switch (c) {
    case 13:
    case 10: return Resultado::aceptada;
    case 27: return Resultado::cancelada;
    case 26: return texto_.empty() ? Resultado::cancelada : Resultado::aceptada;
    case 8:  // Backspace, Ctrl-H
    case 127:
      if (cursor_ > 0) matar_uno(cursor_ - 1);
      return Resultado::sigue;
    case 1: cursor_ = 0; return Resultado::sigue;                     // Ctrl-A
    case 5: cursor_ = texto_.size(); return Resultado::sigue;         // Ctrl-E
    case 2: extendida(75); return Resultado::sigue;                   // Ctrl-B
    case 6: extendida(77); return Resultado::sigue;                   // Ctrl-F
    case 4: extendida(83); return Resultado::sigue;                   // Ctrl-D
    case 11: matar(cursor_, texto_.size()); return Resultado::sigue;  // Ctrl-K
    case 21: matar(0, cursor_); return Resultado::sigue;              // Ctrl-U
    case 23: {                                                        // Ctrl-W: back to a blank
      std::size_t i = cursor_;
      while (i > 0 && blanco(texto_[i - 1])) --i;
      while (i > 0 && !blanco(texto_[i - 1])) --i;
      // Only blanks delimit here: after "ab-cd" this kills all five characters, where
      // palabra_atras would stop at "cd".
      matar(i, cursor_);
      return Resultado::sigue;
    }
    case 25: {  // Ctrl-Y
      // Yanks only what fits. The subtraction is unsigned and relies on the text never exceeding
      // kMaximo.
      const std::size_t n = std::min(matado_.size(), kMaximo - texto_.size());
      if (n == 0) return Resultado::sigue;
      std::u32string nuevo = texto_;
      nuevo.insert(cursor_, matado_, 0, n);
      cambiar(std::move(nuevo), cursor_ + n);
      return Resultado::sigue;
    }
    case 20: {  // Ctrl-T: the characters before and under the cursor, or the last two at the end
      if (cursor_ == 0 || texto_.size() < 2) return Resultado::sigue;
      // In "abc" with the cursor at 1 this gives "bac" and cursor 2; at the end, "acb" with the
      // cursor still at 3.
      const std::size_t i = cursor_ == texto_.size() ? cursor_ - 1 : cursor_;
      std::u32string nuevo = texto_;
      std::swap(nuevo[i - 1], nuevo[i]);
      cambiar(std::move(nuevo), i + 1);
      return Resultado::sigue;
    }
    // Without candidates a Tab falls through to the admission test like any other character.
    case 9:
      if (ayudas_.candidatos) {
        completar();
        return Resultado::sigue;
      }
      break;
    default: break;
  }
  if (!admitido(c)) {
    rechazada_ = true;
  } else if (texto_.size() < kMaximo) {
    texto_.insert(cursor_, 1, c);
    cambio_ = Cambio{cursor_++, texto_.size()};
  }
  return Resultado::sigue;
}

void EditorLinea::extendida(char32_t scan) {
  switch (scan) {
    case 75: cursor_ = cursor_ > 0 ? cursor_ - 1 : 0; break;         // left
    case 77: cursor_ = std::min(cursor_ + 1, texto_.size()); break;  // right
    case 71: cursor_ = 0; break;                                     // home
    case 79: cursor_ = texto_.size(); break;                         // end
    case 83:                                                         // del
      if (cursor_ < texto_.size()) matar_uno(cursor_);
      break;
    case 48:   // Alt-B
    case 115:  // Ctrl-Left
      cursor_ = palabra_atras();
      break;
    case 33:   // Alt-F
    case 116:  // Ctrl-Right
      cursor_ = palabra_adelante();
      break;
    case 32: matar(cursor_, palabra_adelante()); break;  // Alt-D
    case 72: historia(true); break;                      // up
    case 80: historia(false); break;                     // down
    default: break;
  }
}

// One character out; not a kill, so Ctrl-Y still gives the last one.
void EditorLinea::matar_uno(std::size_t pos) {
  texto_.erase(pos, 1);
  // Backspace passes the position before the cursor, which must follow; Del passes the cursor's
  // own, which stays.
  if (pos < cursor_) --cursor_;
  // The +1 restores the old length, so the cell left empty at the end is in the range.
  cambio_ = Cambio{pos, texto_.size() + 1};
}

EditorLinea::Resultado EditorLinea::tecla(const Evento& e) {
  cambio_.reset();
  rechazada_ = false;
  const bool tab = e.tipo == Evento::Tipo::caracter && e.valor == 9 && ayudas_.candidatos;
  // Any key but a completing Tab ends the run of Tabs; completar itself must still see the old
  // value.
  if (!tab) tab_previo_ = false;
  if (e.tipo == Evento::Tipo::sin_sentido) {
    if (e.valor == Evento::kAltRetroceso) matar(palabra_atras(), cursor_);
    return Resultado::sigue;
  }
  if (e.tipo == Evento::Tipo::extendida) {
    extendida(e.valor);
    return Resultado::sigue;
  }
  const Resultado r = caracter(e.valor);
  // Ctrl-Z on a line with text counts as accepted, so it is recorded too.
  if (r == Resultado::aceptada && ayudas_.historia) ayudas_.historia->anadir(texto_);
  return r;
}

}  // namespace senderos
