// Put before the C library (LD_PRELOAD): every allocation of at least
// SENDEROS_SIN_MEMORIA_DESDE bytes fails, as under a limit on memory, so
// that a test can make std::bad_alloc come from a chosen place of the real
// program. Smaller ones go to the C library's own allocator.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t n);
void* __libc_calloc(std::size_t n, std::size_t m);
void* __libc_realloc(void* p, std::size_t n);
void* __libc_memalign(std::size_t alineacion, std::size_t n);
}

namespace {

// Read once, at the first allocation; getenv allocates nothing.
std::size_t desde() {
  static std::size_t d = 0;
  if (d == 0) {
    const char* v = std::getenv("SENDEROS_SIN_MEMORIA_DESDE");
    d = v ? std::strtoull(v, nullptr, 10) : SIZE_MAX;
    if (d == 0) d = SIZE_MAX;
  }
  return d;
}

bool falla(std::size_t n) {
  if (n < desde()) return false;
  errno = ENOMEM;
  return true;
}

}  // namespace

extern "C" {

void* malloc(std::size_t n) { return falla(n) ? nullptr : __libc_malloc(n); }

void* calloc(std::size_t n, std::size_t m) {
  return (m != 0 && n >= desde() / m) && falla(desde()) ? nullptr : __libc_calloc(n, m);
}

void* realloc(void* p, std::size_t n) { return falla(n) ? nullptr : __libc_realloc(p, n); }

void* memalign(std::size_t alineacion, std::size_t n) {
  return falla(n) ? nullptr : __libc_memalign(alineacion, n);
}

void* aligned_alloc(std::size_t alineacion, std::size_t n) { return memalign(alineacion, n); }

int posix_memalign(void** p, std::size_t alineacion, std::size_t n) {
  if (falla(n)) return ENOMEM;
  *p = __libc_memalign(alineacion, n);
  return *p ? 0 : ENOMEM;
}

}  // extern "C"
