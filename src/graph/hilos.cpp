#include "graph/hilos.hpp"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <system_error>

namespace senderos {

unsigned nucleos() {
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
  const int n = CPU_COUNT(&cpus);
  return n > 0 ? static_cast<unsigned>(n) : 1;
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
  }
  hay_trabajo_.notify_all();
  for (auto& h : hilos_) h.join();
}

void Hilos::repartir(unsigned hilo) {
  for (std::size_t i; (i = siguiente_.fetch_add(1, std::memory_order_relaxed)) < n_;) {
    try {
      (*trabajo_)(i, hilo);
    } catch (...) {
      std::lock_guard<std::mutex> l(m_);
      if (!fallo_) fallo_ = std::current_exception();
      siguiente_.store(n_, std::memory_order_relaxed);
    }
  }
}

void Hilos::trabajar(unsigned hilo) {
  unsigned vista = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> l(m_);
      hay_trabajo_.wait(l, [&] { return cerrar_ || ronda_ != vista; });
      if (cerrar_) return;
      vista = ronda_;
    }
    repartir(hilo);
    std::lock_guard<std::mutex> l(m_);
    if (--ocupados_ == 0) acabado_.notify_one();
  }
}

void Hilos::para_cada(std::size_t n, const Trabajo& f) {
  {
    std::lock_guard<std::mutex> l(m_);
    trabajo_ = &f;
    n_ = n;
    siguiente_.store(0, std::memory_order_relaxed);
    fallo_ = nullptr;
    ocupados_ = static_cast<unsigned>(hilos_.size());
    ++ronda_;
  }
  hay_trabajo_.notify_all();
  repartir(0);
  std::exception_ptr fallo;
  {
    std::unique_lock<std::mutex> l(m_);
    acabado_.wait(l, [&] { return ocupados_ == 0; });
    fallo = fallo_;
  }
  if (fallo) std::rethrow_exception(fallo);
}

}  // namespace senderos
