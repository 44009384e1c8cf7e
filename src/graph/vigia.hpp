// The check a long computation gets from its caller: called once every 2^14
// units of work (arcs or nodes looked at), so that a computation nobody
// waits for any more (a signal asked the program to end, the user left it)
// stops within a fraction of a millisecond. The check leaves by an
// exception; the computations hold nothing that it would leak or leave
// half-changed.
//
// At each call the check is told how far the computation is, where the
// computation knows it: an engine says so through its Ronda,
//
//   Ronda ronda(vigia);
//   for (int v = 0; v < n; ++v) {
//     ronda.avance(v, n);  // two stores; read only when the check is called
//     ... ronda.pasos(work) ...
//   }
//
// once per unit of its own (a node finished, a candidate tried, a length
// done), never per arc. A search that looks at each node and arc at most
// once says instead, before it starts, how many units of work it will
// count at most (ronda.trabajo(n + m)): the units counted so far are then
// how far it is, at no cost per step; and a loop whose state says how far
// it is (the depth of a walk) gives the Ronda a function that reads it,
// called only at the checks (ronda.medir). A computation that hands a part
// of its work to another one gives it vigia.parte(i, total), so that the
// part's own progress counts as the fraction of unit i that is done.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace senderos {

// How far a computation is: `hecho` of `total` units of its own; total 0
// when it does not know its size.
struct Avance {
  std::uint64_t hecho = 0, total = 0;
  // The part done, from 0 to 1; negative when not known.
  double fraccion() const {
    if (total == 0) return -1.0;
    return std::min(1.0, static_cast<double>(hecho) / static_cast<double>(total));
  }
  bool operator==(const Avance&) const = default;
};

class Vigia {
 public:
  Vigia() = default;
  // A check that wants to know how far the computation is.
  template <typename F>
  requires(!std::same_as<std::remove_cvref_t<F>, Vigia> && std::invocable<F&, const Avance&>) Vigia(F f)
      : comprobar_(std::move(f)) {}
  // A check that does not.
  template <typename F>
  requires(!std::same_as<std::remove_cvref_t<F>, Vigia> && !std::invocable<F&, const Avance&> &&
           std::invocable<F&>) Vigia(F f) {
    if constexpr (std::is_pointer_v<F> || std::is_same_v<F, std::function<void()>>)
      if (!f) return;  // an empty function is no check
    comprobar_ = [f = std::move(f)](const Avance&) mutable { f(); };
  }

  explicit operator bool() const { return static_cast<bool>(comprobar_); }
  void operator()(const Avance& avance = {}) const { comprobar_(avance); }

  // The check for the `ancho` units from unit `hecho` of `total` of this
  // computation, done by another one: that one's progress is this one's,
  // within those units.
  Vigia parte(std::uint64_t hecho, std::uint64_t total, std::uint64_t ancho = 1) const {
    if (!comprobar_) return {};
    return Vigia([padre = *this, hecho, total, ancho](const Avance& a) {
      // Units of 1/1024: enough for a progress line, far from overflowing.
      constexpr std::uint64_t kEscala = 1024;
      Avance r{hecho, total};
      if (total && a.total)
        r = {hecho * kEscala + static_cast<std::uint64_t>(static_cast<double>(ancho * kEscala) *
                                                          Avance{a.hecho, a.total}.fraccion()),
             total * kEscala};
      padre(total ? r : Avance{});
    });
  }

 private:
  std::function<void(const Avance&)> comprobar_;
};

// Counts the units of work of one computation and calls the check.
class Ronda {
 public:
  static constexpr unsigned kCada = 1U << 14;
  explicit Ronda(const Vigia& vigia) : vigia_(vigia) {}
  void paso() {
    if (--quedan_ == 0) [[unlikely]]
      vuelta(0);
  }
  // n units at once: for the tightest loops, counted once they are done.
  void pasos(std::size_t n) {
    if (n >= quedan_) [[unlikely]]
      vuelta(n);
    else
      quedan_ -= static_cast<unsigned>(n);
  }
  // How far the computation is, for the check's next call.
  void avance(std::uint64_t hecho, std::uint64_t total) { avance_ = {hecho, total}; }
  // For a computation whose work is bounded (a search that looks at each
  // node and arc once): at most `unidades` units will be counted, and how
  // far it is is the part of them counted so far, with nothing to do per
  // step. Unless avance says otherwise.
  void trabajo(std::uint64_t unidades) { trabajo_ = unidades; }
  // How far the computation is, asked only when the check is called, for a
  // loop whose own state says it (the depth of a walk) at no cost per step;
  // unless avance says otherwise. The caller keeps `medida` for as long as
  // it is given here; null: none.
  void medir(const std::function<Avance()>* medida) { medida_ = medida; }

 private:
  // `n`: the units of the pasos that ended the round (0 for paso).
  [[gnu::cold, gnu::noinline]] void vuelta(std::size_t n) {
    contadas_ += kCada - quedan_ + n;
    quedan_ = kCada;
    if (!vigia_) return;
    Avance a = avance_;
    if (a.total == 0 && medida_) a = (*medida_)();
    if (a.total == 0 && trabajo_) a = {std::min(contadas_, trabajo_), trabajo_};
    vigia_(a);
  }
  const Vigia& vigia_;
  unsigned quedan_ = kCada;
  Avance avance_;
  std::uint64_t trabajo_ = 0, contadas_ = 0;
  // A pointer, not the function: a Ronda lives in the tight loops of its
  // computation, and a function object there costs them (option 7 on
  // `potencias` took 15 % more).
  const std::function<Avance()>* medida_ = nullptr;

 public:
  const Vigia& vigia() const { return vigia_; }
};

}  // namespace senderos
