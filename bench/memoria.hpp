// Heap in use, counted by the benchmark's own operator new and delete.
#pragma once

#include <cstddef>

namespace senderos::banco {

std::size_t memoria_en_uso();
// Starts a new peak from what is in use now; pico() is the most in use since.
void reiniciar_pico();
std::size_t pico();
// Resident set size of the process, in bytes.
std::size_t residente();

}  // namespace senderos::banco
