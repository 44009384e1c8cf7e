// A minimal lazy generator: answers one at a time, the next one computed only
// when asked for.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace senderos {

template <typename T>
class Generador {
 public:
  struct promise_type {
    std::optional<T> valor;
    std::exception_ptr error;
    Generador get_return_object() {
      return Generador{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(T v) {
      valor = std::move(v);
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  explicit Generador(std::coroutine_handle<promise_type> h) : h_(h) {}
  Generador(Generador&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Generador& operator=(Generador&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Generador() {
    if (h_) h_.destroy();
  }

  // The next answer, or nothing when there are no more.
  std::optional<T> siguiente() {
    if (!h_ || h_.done()) return std::nullopt;
    h_.promise().valor.reset();
    h_.resume();
    if (h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, {}));
    if (h_.done()) return std::nullopt;
    return std::move(h_.promise().valor);
  }

 private:
  std::coroutine_handle<promise_type> h_;
};

}  // namespace senderos
