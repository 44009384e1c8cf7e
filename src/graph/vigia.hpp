// The check a long computation gets from its caller: called once every 2^14
// units of work (arcs or nodes looked at), so that a computation nobody
// waits for any more (a signal asked the program to end) stops within a
// fraction of a millisecond. The check leaves by an exception; the
// computations hold nothing that it would leak or leave half-changed.
#pragma once

#include <cstddef>
#include <functional>

namespace senderos {

using Vigia = std::function<void()>;

// Counts the units of work of one computation and calls the check.
class Ronda {
 public:
  static constexpr unsigned kCada = 1U << 14;
  explicit Ronda(const Vigia& vigia) : vigia_(vigia) {}
  void paso() {
    if (--quedan_ == 0) [[unlikely]]
      vuelta();
  }
  // n units at once: for the tightest loops, counted once they are done.
  void pasos(std::size_t n) {
    if (n >= quedan_) [[unlikely]]
      vuelta();
    else
      quedan_ -= static_cast<unsigned>(n);
  }

 private:
  [[gnu::cold, gnu::noinline]] void vuelta() {
    quedan_ = kCada;
    if (vigia_) vigia_();
  }
  const Vigia& vigia_;
  unsigned quedan_ = kCada;

 public:
  const Vigia& vigia() const { return vigia_; }
};

}  // namespace senderos
