#include "graph/nombres.hpp"

#include <algorithm>
#include <cstring>
#include <new>

namespace senderos {

namespace {

// The two halves of the 128-bit product folded together: one multiplication
// mixes every bit of both words.
std::uint64_t mezclar(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}
std::uint64_t leer4(const char* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
std::uint64_t leer8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// Equal texts of n bytes each; names are short, so without a call for most.
bool iguales(const char* a, const char* b, std::size_t n) {
  if (n >= 8 && n <= 16) return leer8(a) == leer8(b) && leer8(a + n - 8) == leer8(b + n - 8);
  if (n >= 4 && n < 8) return leer4(a) == leer4(b) && leer4(a + n - 4) == leer4(b + n - 4);
  return n == 0 || std::memcmp(a, b, n) == 0;  // an empty name may have no bytes at all
}

// Printable ASCII only: no byte below a blank, none from DEL on.
bool imprimible(std::string_view x) {
  unsigned malos = 0;
  for (char c : x) malos |= static_cast<unsigned>(static_cast<unsigned char>(c) - 0x20U > 0x5EU);
  return malos == 0;
}

}  // namespace

// Names are short: up to 16 bytes are read as two words that may overlap,
// with no loop and no byte beyond the name; a pasted or loaded graph hashes
// millions of them.
std::uint64_t Nombres::huella(std::string_view x) {
  constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15ULL, k2 = 0xD6E8FEB86659FD93ULL, k3 = 0xA0761D6478BD642FULL;
  const char* p = x.data();
  const std::size_t n = x.size();
  std::uint64_t a = 0, b = 0, h = k1 ^ n;
  if (n > 16) {
    for (std::size_t i = 0; i + 16 < n; i += 16) h = mezclar(leer8(p + i) ^ k2, leer8(p + i + 8) ^ h);
    a = leer8(p + n - 16);
    b = leer8(p + n - 8);
  } else if (n >= 8) {
    a = leer8(p);
    b = leer8(p + n - 8);
  } else if (n >= 4) {
    a = leer4(p);
    b = leer4(p + n - 4);
  } else if (n > 0) {
    const auto c = [&](std::size_t i) {
      return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i]));
    };
    a = c(0) << 16 | c(n >> 1) << 8 | c(n - 1);
  }
  return mezclar(k3 ^ n, mezclar(a ^ k2, b ^ h));
}

std::size_t Nombres::hueco(std::string_view x, std::uint64_t h) const {
  const std::size_t mascara = tabla_.size() - 1;
  const std::uint32_t mascara_numero = this->mascara_numero();
  const auto alta = static_cast<std::uint32_t>(h >> 32) & ~mascara_numero;
  for (std::size_t i = h & mascara;; i = (i + 1) & mascara) {
    const std::uint32_t e = tabla_[i];
    if (e == 0) return i;
    if ((e & ~mascara_numero) != alta) continue;
    const std::size_t k = (e & mascara_numero) - 1;
    const std::uint32_t desde = inicio_[k];
    if (inicio_[k + 1] - desde == x.size() && iguales(bytes_.data() + desde, x.data(), x.size())) return i;
  }
}

// The table's size for n names: at most three quarters full.
unsigned Nombres::bits_para(std::size_t n) {
  unsigned bits = 6;
  while ((std::size_t{1} << bits) * 3 < n * 4) ++bits;
  return bits;
}

void Nombres::agrandar() { rehacer(bits_ ? bits_ + 1 : 6); }

// A table of 2^bits slots with every name put back.
void Nombres::rehacer(unsigned bits) {
  if (bits >= 32) throw GrafoDemasiadoGrande(Limites{}.nodos, "nodos");  // the limit keeps below this
  VectorGrande<std::uint32_t>().swap(tabla_);
  tabla_.assign(std::size_t{1} << bits, 0);
  bits_ = bits;
  const std::size_t mascara = tabla_.size() - 1;
  const std::uint32_t mascara_numero = this->mascara_numero();
  // A block of names at a time, their slots asked for before they are
  // written, as in insertar_lote.
  constexpr int kTramo = 256;
  std::uint64_t h[kTramo];
  for (int base = 0; base < cantidad(); base += kTramo) {
    const int n = std::min(kTramo, cantidad() - base);
    for (int j = 0; j < n; ++j) {
      h[j] = huella(texto(base + j));
      __builtin_prefetch(&tabla_[h[j] & mascara], 1);
    }
    for (int j = 0; j < n; ++j) {
      std::size_t i = h[j] & mascara;
      while (tabla_[i] != 0) i = (i + 1) & mascara;
      tabla_[i] = (static_cast<std::uint32_t>(h[j] >> 32) & ~mascara_numero) |
                  static_cast<std::uint32_t>(base + j + 1);
    }
  }
}

std::pair<int, bool> Nombres::insertar(std::string_view x, std::uint64_t h) {
  if ((static_cast<std::size_t>(cantidad()) + 1) * 4 > tabla_.size() * 3) {
    // A name that is already there needs no room; one more might.
    if (!tabla_.empty()) {
      const std::uint32_t e = tabla_[hueco(x, h)];
      if (e != 0) return {static_cast<int>((e & mascara_numero()) - 1), false};
    }
    if (static_cast<std::uint64_t>(cantidad()) >= limites_.nodos)
      throw GrafoDemasiadoGrande(limites_.nodos, "nodos");
    agrandar();
  }
  const std::size_t i = hueco(x, h);
  const std::uint32_t mascara_numero = this->mascara_numero();
  if (tabla_[i] != 0) return {static_cast<int>((tabla_[i] & mascara_numero) - 1), false};
  guardar_texto(x);
  const int numero = cantidad() - 1;
  tabla_[i] =
      (static_cast<std::uint32_t>(h >> 32) & ~mascara_numero) | static_cast<std::uint32_t>(numero + 1);
  return {numero, true};
}

void Nombres::guardar_texto(std::string_view x) {
  if (static_cast<std::uint64_t>(cantidad()) >= limites_.nodos)
    throw GrafoDemasiadoGrande(limites_.nodos, "nodos");
  if (bytes_.size() + x.size() > limites_.bytes_nombres)
    throw GrafoDemasiadoGrande(limites_.bytes_nombres, "bytes en sus nombres");
  if (bytes_.size() + x.size() > bytes_.capacity()) {
    // Doubling, but past half the limit straight to it: the step after
    // would pass it, or copy all the text (twice its memory at once) to
    // gain a few bytes.
    std::uint64_t capacidad = std::max<std::uint64_t>(2 * bytes_.capacity(), bytes_.size() + x.size());
    if (2 * capacidad > limites_.bytes_nombres) capacidad = limites_.bytes_nombres;
    bytes_.reserve(static_cast<std::size_t>(capacidad));
  }
  bytes_.insert(bytes_.end(), x.begin(), x.end());
  imprimibles_ = imprimibles_ && imprimible(x);
  inicio_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

// On a large table the slot, the offset and the text of a name are three
// cache misses, each waiting for the one before. Pass by pass over a block
// of names, the misses of the whole block overlap instead: the slots first,
// then the offsets and texts of the names their hash bits point to. A name
// found so is taken; the others are inserted in order (their slots are
// still in the cache).
void Nombres::insertar_lote(std::span<const std::string_view> nombres, int* numeros) {
  constexpr std::size_t kTramo = 512;
  std::uint64_t h[kTramo];
  std::int64_t candidato[kTramo];
  std::uint32_t desde[kTramo], largo[kTramo];
  for (std::size_t base = 0; base < nombres.size(); base += kTramo) {
    const std::size_t n = std::min(kTramo, nombres.size() - base);
    const std::string_view* x = nombres.data() + base;
    int* numero = numeros + base;
    if (tabla_.empty()) agrandar();
    const std::size_t mascara = tabla_.size() - 1;
    const std::uint32_t mascara_numero = this->mascara_numero();
    for (std::size_t i = 0; i < n; ++i) {
      h[i] = huella(x[i]);
      __builtin_prefetch(&tabla_[h[i] & mascara]);
    }
    for (std::size_t i = 0; i < n; ++i) {
      // The first slot with this name's hash bits, or a free one: the name
      // is not there. Mostly in the line fetched ahead.
      const auto alta = static_cast<std::uint32_t>(h[i] >> 32) & ~mascara_numero;
      candidato[i] = -1;
      for (std::size_t j = h[i] & mascara;; j = (j + 1) & mascara) {
        const std::uint32_t e = tabla_[j];
        if (e == 0) break;
        if ((e & ~mascara_numero) == alta) {
          candidato[i] = static_cast<std::int64_t>(e & mascara_numero) - 1;
          break;
        }
      }
      if (candidato[i] >= 0) __builtin_prefetch(&inicio_[static_cast<std::size_t>(candidato[i])]);
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (candidato[i] < 0) continue;
      desde[i] = inicio_[static_cast<std::size_t>(candidato[i])];
      largo[i] = inicio_[static_cast<std::size_t>(candidato[i]) + 1] - desde[i];
      __builtin_prefetch(bytes_.data() + desde[i]);
    }
    for (std::size_t i = 0; i < n; ++i)
      numero[i] = candidato[i] >= 0 && largo[i] == x[i].size() &&
                          iguales(bytes_.data() + desde[i], x[i].data(), x[i].size())
                      ? static_cast<int>(candidato[i])
                      : kNinguno;
    for (std::size_t i = 0; i < n; ++i)
      if (numero[i] == kNinguno) numero[i] = insertar(x[i], h[i]).first;
  }
}

int Nombres::buscar(std::string_view x) const {
  if (tabla_.empty()) return kNinguno;
  const std::uint32_t e = tabla_[hueco(x, huella(x))];
  return e == 0 ? kNinguno : static_cast<int>((e & mascara_numero()) - 1);
}

void Nombres::vaciar() {
  VectorGrande<char>().swap(bytes_);
  VectorGrande<std::uint32_t>{0}.swap(inicio_);
  VectorGrande<std::uint32_t>().swap(tabla_);
  bits_ = 0;
  imprimibles_ = true;
}

void Nombres::reservar(std::size_t nombres, std::size_t bytes, bool tabla) {
  nombres = static_cast<std::size_t>(std::min<std::uint64_t>(nombres, limites_.nodos));
  bytes = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, limites_.bytes_nombres));
  if (tabla && bits_para(nombres) > bits_) rehacer(bits_para(nombres));
  inicio_.reserve(nombres + 1);
  bytes_.reserve(bytes);
}

void Nombres::ajustar() {
  // The buffers' spare room is left as it is: past their contents it was
  // never touched, so it is address space and not memory, and giving it
  // back would copy them whole (twice the names' text at a load's end).
  // A table reserved for more names than came: a guess from a file's first
  // blocks that crossed a power of two would cost a table twice the size
  // at the index's peak, which one pass putting the names back avoids.
  if (bits_ > bits_para(static_cast<std::size_t>(cantidad())))
    rehacer(bits_para(static_cast<std::size_t>(cantidad())));
}

std::size_t Nombres::bytes_usados() const {
  return bytes_.size() + inicio_.size() * sizeof(std::uint32_t) + tabla_.size() * sizeof(std::uint32_t);
}

}  // namespace senderos
