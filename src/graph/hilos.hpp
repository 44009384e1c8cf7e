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
// Of those, about how many are free now: the system's processors less the
// threads that are running or waiting to (/proc/loadavg), at least one. A
// job of many short steps on more threads than free cores waits at every
// step for a thread that the system is running elsewhere.
unsigned nucleos_libres();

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
  // How many jobs were given (a new one starts the pool), and the pool
  // threads still in the job. Changed under m_ and watched without it: a
  // thread waits for them spinning a while before it sleeps, as a wake-up
  // costs more than a short job.
  std::atomic<unsigned> ronda_{0}, ocupados_{0};
  std::atomic<bool> cerrar_{false};
  std::exception_ptr fallo_;
};

// One thread that runs one job at a time beside the caller's, such as the
// read of the next block while the one before is worked on: empezar(f)
// hands it f, esperar() waits for f to return and throws again what it
// threw. Like the pool's, the thread takes no signal.
class Aparte {
 public:
  Aparte();
  ~Aparte();
  Aparte(const Aparte&) = delete;
  Aparte& operator=(const Aparte&) = delete;

  // Not while a job is in hand.
  void empezar(std::function<void()> f);
  // Nothing when no job is in hand.
  void esperar();

 private:
  std::thread hilo_;
  std::mutex m_;
  std::condition_variable cambio_;
  std::function<void()> trabajo_;
  bool en_curso_ = false, cerrar_ = false;
  std::exception_ptr fallo_;
};

}  // namespace senderos
