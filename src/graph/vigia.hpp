// The check a long computation gets from its caller: called once every 2^14
// units of work (arcs or nodes looked at), so that a computation nobody
// waits for any more (a signal asked the program to end) stops within a
// fraction of a millisecond. The check leaves by an exception; the
// computations hold nothing that it would leak or leave half-changed.
#pragma once

#include <functional>

namespace senderos {

using Vigia = std::function<void()>;

// Counts the units of work of one computation and calls the check.
class Ronda {
 public:
  static constexpr unsigned kCada = 1U << 14;
  explicit Ronda(const Vigia& vigia) : vigia_(vigia ? &vigia : nullptr) {}
  void paso() {
    if (vigia_ && ++pasos_ % kCada == 0) (*vigia_)();
  }

 private:
  const Vigia* vigia_;
  unsigned pasos_ = 0;
};

}  // namespace senderos
