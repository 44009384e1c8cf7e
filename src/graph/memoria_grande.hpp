// An allocator for the store's large arrays: from two megabytes on, each
// block is aligned to a huge page and offered to the kernel for transparent
// huge pages. A random access into a table of many megabytes then costs a
// cache miss without a page-table walk on top of it, which on a graph of
// millions of names is most of the time of a load or an index.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace senderos {

template <class T>
struct AsignadorGrande {
  using value_type = T;
  static constexpr std::size_t kPagina = std::size_t{1} << 21;

  AsignadorGrande() = default;
  template <class U>
  AsignadorGrande(const AsignadorGrande<U>&) {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T) - kPagina) throw std::bad_alloc();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kPagina) return std::allocator<T>().allocate(n);
    const std::size_t redondo = (bytes + kPagina - 1) / kPagina * kPagina;
    void* p = std::aligned_alloc(kPagina, redondo);
    if (!p) throw std::bad_alloc();
    madvise(p, redondo, MADV_HUGEPAGE);  // only advice: without it the block still works
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    if (n * sizeof(T) < kPagina)
      std::allocator<T>().deallocate(p, n);
    else
      std::free(p);
  }
  // resize() leaves new elements uninitialised, as new T does: the arrays
  // are written whole right after, and the kernel has zeroed new pages.
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  template <class U>
  bool operator==(const AsignadorGrande<U>&) const {
    return true;
  }
};

template <class T>
using VectorGrande = std::vector<T, AsignadorGrande<T>>;

// An array of n uninitialised elements straight from the kernel, for one
// that is large and only partly used: a page costs memory only once it is
// written, and no allocator (nor a sanitizer's) touches it meanwhile.
template <class T>
class PaginasSinTocar {
 public:
  PaginasSinTocar() = default;
  explicit PaginasSinTocar(std::size_t n) : bytes_(std::max<std::size_t>(n, 1) * sizeof(T)) {
    void* p =
        mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    datos_ = static_cast<T*>(p);
  }
  ~PaginasSinTocar() {
    if (datos_) munmap(datos_, bytes_);
  }
  PaginasSinTocar(PaginasSinTocar&& o) noexcept
      : datos_(std::exchange(o.datos_, nullptr)), bytes_(std::exchange(o.bytes_, 0)) {}
  PaginasSinTocar& operator=(PaginasSinTocar&& o) noexcept {
    std::swap(datos_, o.datos_);
    std::swap(bytes_, o.bytes_);
    return *this;
  }
  T& operator[](std::size_t i) { return datos_[i]; }
  const T& operator[](std::size_t i) const { return datos_[i]; }
  T* data() { return datos_; }

 private:
  T* datos_ = nullptr;
  std::size_t bytes_ = 0;
};

}  // namespace senderos
