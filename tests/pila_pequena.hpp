// A search run on a thread with a small stack: one that recursed once per
// node would overflow it on a long ring and die by SIGSEGV.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>

#include "graph/almacen_arcos.hpp"

namespace senderos::prueba {

inline constexpr std::size_t kPilaPequena = 256 * 1024;

// Runs f on a thread of its own with a stack of `bytes`, and passes on what
// it throws.
inline void con_pila_pequena(const std::function<void()>& f, std::size_t bytes = kPilaPequena) {
  struct Datos {
    const std::function<void()>& f;
    std::exception_ptr error;
  } datos{f, nullptr};
  pthread_attr_t atributos;
  pthread_attr_init(&atributos);
  pthread_attr_setstacksize(&atributos, bytes);
  pthread_t hilo;
  pthread_create(
      &hilo, &atributos,
      [](void* p) -> void* {
        auto* d = static_cast<Datos*>(p);
        try {
          d->f();
        } catch (...) {
          d->error = std::current_exception();
        }
        return nullptr;
      },
      &datos);
  pthread_join(hilo, nullptr);
  pthread_attr_destroy(&atributos);
  if (datos.error) std::rethrow_exception(datos.error);
}

// A ring of n arcs r0 -> r1 -> ... -> r(n-1) -> r0, stored backwards when
// `al_reves`, so that a search from r0 goes once round the whole ring.
inline AlmacenArcos anillo(int n, bool al_reves = false) {
  AlmacenArcos a;
  for (int k = 0; k < n; ++k) {
    const int i = al_reves ? n - 1 - k : k;
    a.guardar_arco_utf8("r" + std::to_string(i), "r" + std::to_string((i + 1) % n));
  }
  a.indexar();
  return a;
}

}  // namespace senderos::prueba
