// An array of n ints (or of another plain type), all zero, in pages that
// cost only where written: for tables of one entry per node of the store
// that a query touches in a few places only. A small one comes from the
// heap, zeroed: mapping and unmapping pages costs more than clearing them.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace senderos {

template <class T>
class TablaCeros {
 public:
  TablaCeros() = default;
  explicit TablaCeros(std::size_t n) : bytes_((n + 1) * sizeof(T)) {
    void* p = nullptr;
    if (bytes_ < kMapeada) {
      p = std::calloc(bytes_, 1);
      if (!p) throw std::bad_alloc();
    } else {
      p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (p == MAP_FAILED) throw std::bad_alloc();
    }
    p_ = static_cast<T*>(p);
  }
  ~TablaCeros() {
    if (!p_) return;
    if (bytes_ < kMapeada)
      std::free(p_);
    else
      munmap(p_, bytes_);
  }
  TablaCeros(TablaCeros&& o) noexcept : p_(std::exchange(o.p_, nullptr)), bytes_(o.bytes_) {}
  TablaCeros& operator=(TablaCeros&& o) noexcept {
    std::swap(p_, o.p_);
    std::swap(bytes_, o.bytes_);
    return *this;
  }
  TablaCeros(const TablaCeros&) = delete;
  TablaCeros& operator=(const TablaCeros&) = delete;

  T* data() const { return p_; }
  T& operator[](std::size_t i) const { return p_[i]; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  static constexpr std::size_t kMapeada = std::size_t{1} << 16;  // bytes
  T* p_ = nullptr;
  std::size_t bytes_ = 0;
};

using Ceros = TablaCeros<int>;

}  // namespace senderos
