// A few threads that share out the parts of a job: para_cada(n, f) calls
// f(i, hilo) once for every i below n, on the caller's thread (hilo 0) and
// the pool's own (1 to cuantos() - 1), and returns when every call has
// returned. What a call throws stops the calls not yet begun and is thrown
// again from para_cada once the others have returned.
//
// The pool's threads take no signal: they are all the caller's, as if there
// were no pool.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace senderos {

// The cores this process may run on (its affinity, as taskset sets it).
unsigned nucleos();

class Hilos {
 public:
  using Trabajo = std::function<void(std::size_t i, unsigned hilo)>;
  // `cuantos` threads in all, the caller's among them; fewer when the
  // system gives no more.
  explicit Hilos(unsigned cuantos);
  ~Hilos();
  Hilos(const Hilos&) = delete;
  Hilos& operator=(const Hilos&) = delete;

  unsigned cuantos() const { return static_cast<unsigned>(hilos_.size()) + 1; }
  // Not to be called from inside f, nor from two threads at once.
  void para_cada(std::size_t n, const Trabajo& f);

 private:
  void trabajar(unsigned hilo);
  void repartir(unsigned hilo);

  std::vector<std::thread> hilos_;
  std::mutex m_;
  std::condition_variable hay_trabajo_, acabado_;
  // The job in hand: its calls are taken in order from `siguiente_`.
  const Trabajo* trabajo_ = nullptr;
  std::size_t n_ = 0;
  std::atomic<std::size_t> siguiente_{0};
  unsigned ronda_ = 0;     // how many jobs were given: a new one wakes the pool
  unsigned ocupados_ = 0;  // pool threads still in the job
  bool cerrar_ = false;
  std::exception_ptr fallo_;
};

}  // namespace senderos
