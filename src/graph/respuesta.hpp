// Answers one at a time, the one model every search and option follows.
//
// An operation that gives answers takes a continuation and calls it once per
// answer, with the answer (the path, the walk, the name...). Returning from
// the continuation asks for the next answer. A caller that wants no more
// leaves by an exception: key s at a pause throws FinTurno, which unwinds
// the whole turn to the main loop and drops whatever it still had untried;
// a caller that needs only the first answer uses `primera`. When the
// operation returns normally, it has no further answer: a turn that returns
// has failed with nothing left.
//
// The untried alternatives of a turn are thus the suspended loops of the
// operations on the machine stack, newest on top; deep searches keep their
// own levels in explicit stacks, so that stack stays shallow.
#pragma once

#include <functional>
#include <optional>

namespace senderos {

template <typename... Dato>
using Respuesta = std::function<void(Dato...)>;

// Thrown by the pause on key s.
struct FinTurno {};

// The first answer of `operacion(respuesta)`, or nothing when it has none;
// the operation is abandoned right after that answer.
template <typename T, typename Operacion>
std::optional<T> primera(Operacion&& operacion) {
  struct Basta {};
  std::optional<T> r;
  try {
    operacion([&r](const auto& x) {
      r.emplace(x);
      throw Basta{};
    });
  } catch (const Basta&) {
  }
  return r;
}

// Whether `operacion(respuesta)` gives any answer; it is abandoned at the first.
template <typename Operacion>
bool alguna(Operacion&& operacion) {
  struct Basta {};
  try {
    operacion([](const auto&...) { throw Basta{}; });
  } catch (const Basta&) {
    return true;
  }
  return false;
}

}  // namespace senderos
