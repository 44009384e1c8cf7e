// An array of n ints, all zero, in pages that cost only where written: for
// tables of one entry per node of the store that a query touches in a few
// places only.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <new>
#include <utility>

namespace senderos {

class Ceros {
 public:
  Ceros() = default;
  explicit Ceros(std::size_t n) : bytes_((n + 1) * sizeof(int)) {
    void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    p_ = static_cast<int*>(p);
  }
  ~Ceros() {
    if (p_) munmap(p_, bytes_);
  }
  Ceros(Ceros&& o) noexcept : p_(std::exchange(o.p_, nullptr)), bytes_(o.bytes_) {}
  Ceros& operator=(Ceros&& o) noexcept {
    std::swap(p_, o.p_);
    std::swap(bytes_, o.bytes_);
    return *this;
  }
  Ceros(const Ceros&) = delete;
  Ceros& operator=(const Ceros&) = delete;

  int* data() const { return p_; }
  int& operator[](std::size_t i) const { return p_[i]; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  int* p_ = nullptr;
  std::size_t bytes_ = 0;
};

}  // namespace senderos
