// A hook that long searches call now and then, so that a caller can stop
// them (by throwing from it) or show that they are alive.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

namespace senderos {

class Vigia {
 public:
  static constexpr std::size_t kCada = std::size_t{1} << 16;  // units of work between calls

  Vigia() = default;
  explicit Vigia(std::function<void()> f) : f_(std::move(f)) {}
  // A unit is one arc looked at or one step taken.
  void gastar(std::size_t unidades) {
    if (!f_) return;
    hecho_ += unidades;
    if (hecho_ >= kCada) {
      hecho_ = 0;
      f_();
    }
  }
  const std::function<void()>& funcion() const { return f_; }

 private:
  std::function<void()> f_;
  std::size_t hecho_ = 0;
};

}  // namespace senderos
