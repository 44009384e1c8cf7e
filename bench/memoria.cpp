/*
 * Replaces the global operator new and delete so that each block adds its usable size to one
 * atomic count, which also drives the peak, and subtracts it when freed.
 */
#include "memoria.hpp"

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_en_uso{0}, g_pico{0};

void* reservar(std::size_t n) {
  // malloc(0) may return null, which would pass for exhaustion below.
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  std::size_t ahora = g_en_uso += malloc_usable_size(p);
  std::size_t pico = g_pico.load();
  // A failed exchange reloads pico, so the loop ends once another thread has stored a peak at
  // least as high.
  while (ahora > pico && !g_pico.compare_exchange_weak(pico, ahora)) {
  }
  return p;
}

void liberar(void* p) noexcept {
  if (!p) return;
  // The size must be read while the block is still allocated.
  g_en_uso -= malloc_usable_size(p);
  std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return reservar(n); }
void* operator new[](std::size_t n) { return reservar(n); }
void operator delete(void* p) noexcept { liberar(p); }
void operator delete[](void* p) noexcept { liberar(p); }
void operator delete(void* p, std::size_t) noexcept { liberar(p); }
void operator delete[](void* p, std::size_t) noexcept { liberar(p); }

namespace senderos::banco {

std::size_t memoria_en_uso() { return g_en_uso.load(); }
void reiniciar_pico() { g_pico = g_en_uso.load(); }
std::size_t pico() { return g_pico.load(); }

std::size_t residente() {
  long paginas = 0, res = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    // The second field counts resident pages; if it can't be read, the result is 0.
    if (std::fscanf(f, "%ld %ld", &paginas, &res) != 2) res = 0;
    std::fclose(f);
  }
  return static_cast<std::size_t>(res) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace senderos::banco
