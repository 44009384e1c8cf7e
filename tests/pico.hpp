// The peak resident size a piece of work adds, in KB, measured in a child
// process of its own, so that what the test process already holds does not
// count; -1 when it could not be measured, as when the work ends the child
// with _exit(1) to say it went wrong.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace senderos::prueba {

inline long pico_de(const std::function<void()>& trabajo) {
  int tubo[2];
  if (pipe(tubo) != 0) return -1;
  const pid_t hijo = fork();
  if (hijo == 0) {
    close(tubo[0]);
    rusage antes{}, despues{};
    getrusage(RUSAGE_SELF, &antes);
    trabajo();
    getrusage(RUSAGE_SELF, &despues);
    const long kb = despues.ru_maxrss - antes.ru_maxrss;
    if (write(tubo[1], &kb, sizeof kb) != sizeof kb) _exit(1);
    _exit(0);
  }
  close(tubo[1]);
  long kb = -1;
  if (read(tubo[0], &kb, sizeof kb) != sizeof kb) kb = -1;
  close(tubo[0]);
  waitpid(hijo, nullptr, 0);
  return kb;
}

}  // namespace senderos::prueba
