/*
 * Tells how many cores there are to use and runs work on threads that outlive a single job. In
 * Hilos, para_cada publishes a job by raising ronda_, the caller and the pool take indexes from
 * siguiente_ in repartir, and the pool thread that brings ocupados_ to zero wakes the caller.
 * Aparte keeps one thread for one job at a time, handed over under m_. In both, an exception waits
 * in fallo_ and is thrown again on the caller's side.
 */
#include "graph/hilos.hpp"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>

namespace senderos {

unsigned nucleos() {
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
  const int n = CPU_COUNT(&cpus);
  return n > 0 ? static_cast<unsigned>(n) : 1;
}

unsigned nucleos_libres() {
  const unsigned propios = nucleos();
  const long procesadores = sysconf(_SC_NPROCESSORS_ONLN);
  FILE* f = std::fopen("/proc/loadavg", "r");
  if (!f || procesadores <= 0) {
    if (f) std::fclose(f);
    return propios;
  }
  double uno, cinco, quince;
  long corriendo = 0, todos = 0;
  const bool leido = std::fscanf(f, "%lf %lf %lf %ld/%ld", &uno, &cinco, &quince, &corriendo, &todos) == 5;
  std::fclose(f);
  if (!leido) return propios;
  // With 8 processors and 3 threads running, 8 - 2 = 6 are free; if the process may use only 4,
  // the result is 4.
  const long libres = procesadores - std::max(corriendo - 1, 0L);  // this thread is one of them
  return static_cast<unsigned>(std::clamp<long>(libres, 1, propios));
}

Hilos::Hilos(unsigned cuantos) {
  // Started with every signal blocked, which they keep.
  sigset_t todas, antes;
  sigfillset(&todas);
  pthread_sigmask(SIG_SETMASK, &todas, &antes);
  try {
    for (unsigned h = 1; h < cuantos; ++h) hilos_.emplace_back([this, h] { trabajar(h); });
  } catch (const std::system_error&) {  // no more threads: the job is shared among fewer
  }
  pthread_sigmask(SIG_SETMASK, &antes, nullptr);
}

Hilos::~Hilos() {
  {
    std::lock_guard<std::mutex> l(m_);
    cerrar_ = true;
    // Changed under m_ so that no thread can test ronda_, miss the change and then sleep through
    // the notice; cerrar_ is set first, so whoever sees the new round sees it too.
    ronda_.fetch_add(1);
  }
  hay_trabajo_.notify_all();
  for (auto& h : hilos_) h.join();
}

namespace {

// Waits until `hecho()` without sleeping, for a few hundred microseconds at
// most: spinning a little, then giving the core to whatever else may run
// on it (on a busy machine, maybe the thread the job waits for). Whether it
// came.
template <class Hecho>
bool girar(const Hecho& hecho) {
  for (int i = 0; i < (1 << 8); ++i) {
    if (hecho()) return true;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  for (int i = 0; i < (1 << 8); ++i) {
    if (hecho()) return true;
    sched_yield();
  }
  return hecho();
}

}  // namespace

void Hilos::repartir(unsigned hilo) {
  for (std::size_t i; (i = siguiente_.fetch_add(1, std::memory_order_relaxed)) < n_;) {
    try {
      (*trabajo_)(i, hilo);
    } catch (...) {
      std::lock_guard<std::mutex> l(m_);
      if (!fallo_) fallo_ = std::current_exception();
      // Pushes the counter to the end, so that no thread takes another index; calls under way
      // finish.
      siguiente_.store(n_, std::memory_order_relaxed);
    }
  }
}

void Hilos::trabajar(unsigned hilo) {
  // The same value ronda_ starts with, so a thread that gets going only after the first para_cada
  // still sees that round and joins it, as ocupados_ counts on it.
  unsigned vista = 0;
  for (;;) {
    auto nueva = [&] { return ronda_.load(std::memory_order_acquire) != vista; };
    if (!girar(nueva)) {
      std::unique_lock<std::mutex> l(m_);
      hay_trabajo_.wait(l, nueva);
    }
    vista = ronda_.load(std::memory_order_acquire);
    if (cerrar_.load(std::memory_order_acquire)) return;
    repartir(hilo);
    if (ocupados_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard<std::mutex> l(m_);
      acabado_.notify_one();
    }
  }
}

void Hilos::para_cada(std::size_t n, const Trabajo& f) {
  {
    std::lock_guard<std::mutex> l(m_);
    // Only the address is kept, which holds because para_cada does not return until the pool's
    // threads have left the job.
    trabajo_ = &f;
    n_ = n;
    siguiente_.store(0, std::memory_order_relaxed);
    fallo_ = nullptr;
    ocupados_.store(static_cast<unsigned>(hilos_.size()), std::memory_order_relaxed);
    // Raised last: its release, paired with the acquire in trabajar, makes the fields above
    // visible to a thread that sees the new round.
    ronda_.fetch_add(1, std::memory_order_release);
  }
  hay_trabajo_.notify_all();
  repartir(0);
  auto acabada = [&] { return ocupados_.load(std::memory_order_acquire) == 0; };
  std::exception_ptr fallo;
  if (!girar(acabada)) {
    std::unique_lock<std::mutex> l(m_);
    acabado_.wait(l, acabada);
  }
  {
    std::lock_guard<std::mutex> l(m_);
    fallo = fallo_;
  }
  if (fallo) std::rethrow_exception(fallo);
}

Aparte::Aparte() {
  sigset_t todas, antes;
  sigfillset(&todas);
  pthread_sigmask(SIG_SETMASK, &todas, &antes);
  try {
    hilo_ = std::thread([this] {
      std::unique_lock<std::mutex> l(m_);
      for (;;) {
        cambio_.wait(l, [&] { return cerrar_ || trabajo_; });
        if (cerrar_) return;
        std::function<void()> f = std::move(trabajo_);
        // A moved-from std::function may still hold something; left so, the wait above could take
        // the job for a new one.
        trabajo_ = nullptr;
        l.unlock();
        std::exception_ptr fallo;
        try {
          f();
        } catch (...) {
          fallo = std::current_exception();
        }
        l.lock();
        fallo_ = fallo;
        en_curso_ = false;
        cambio_.notify_all();
      }
    });
  } catch (const std::system_error&) {  // no thread: each job runs in empezar
  }
  pthread_sigmask(SIG_SETMASK, &antes, nullptr);
}

Aparte::~Aparte() {
  if (!hilo_.joinable()) return;
  {
    std::unique_lock<std::mutex> l(m_);
    cambio_.wait(l, [&] { return !en_curso_; });
    cerrar_ = true;
  }
  cambio_.notify_all();
  hilo_.join();
}

void Aparte::empezar(std::function<void()> f) {
  if (!hilo_.joinable()) {
    try {
      f();
    } catch (...) {
      fallo_ = std::current_exception();
    }
    return;
  }
  {
    std::lock_guard<std::mutex> l(m_);
    trabajo_ = std::move(f);
    // Set here and not by the thread, so that an esperar right after finds the job in hand even
    // before the thread wakes.
    en_curso_ = true;
    fallo_ = nullptr;
  }
  cambio_.notify_all();
}

void Aparte::esperar() {
  std::exception_ptr fallo;
  if (!hilo_.joinable()) {
    fallo = std::exchange(fallo_, nullptr);
  } else {
    std::unique_lock<std::mutex> l(m_);
    cambio_.wait(l, [&] { return !en_curso_; });
    // Taken out as well as read, so a failure is thrown once and a second esperar returns quietly.
    fallo = std::exchange(fallo_, nullptr);
  }
  if (fallo) std::rethrow_exception(fallo);
}

}  // namespace senderos
