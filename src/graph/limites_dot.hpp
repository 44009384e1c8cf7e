// How much a DOT load may take, measured by the size of its text: the memory
// the parser holds and the processor time it spends. A few DOT lines can ask
// for much more than they say (subgraphs nested within subgraphs make every
// edge of an inner one an edge of each one around it, so memory and time
// grow with the cube of the depth; {a b ...} -> {c d ...} is the product of
// the two lists), and a load past either bound is refused as a bad file,
// with one of the lines below, before it can take the machine.
//
// The bounds are wide for what real files ask: cgraph takes some 250 bytes
// per edge, which a chain of two nodes (a->b->a->b...) states in 3 bytes of
// text, some 90 times as many; a usual line of a large file (n12345 ->
// n67890, 17 bytes) costs fewer than 20 per byte. Every reader of DOT uses
// these functions and these words, so that all of them accept and refuse
// the same files.
#pragma once

#include <cstdint>
#include <string>

namespace senderos {

// A fixed allowance, for small files with few but wide products, and so
// much per byte of text.
inline constexpr std::uint64_t kMemoriaDotFija = std::uint64_t{128} << 20;
inline constexpr std::uint64_t kMemoriaDotPorByte = 128;
// Processor seconds: a fixed allowance and so much per megabyte (a large
// plain file is parsed at some 3 MB a second).
inline constexpr std::uint64_t kTiempoDotFijo = 5;
inline constexpr std::uint64_t kTiempoDotPorMegabyte = 2;

// The bytes and seconds a DOT text of `bytes` bytes may take.
std::uint64_t memoria_razonable_dot(std::uint64_t bytes);
std::uint64_t tiempo_razonable_dot(std::uint64_t bytes);

// What a refused load says after "FICHERO: ".
std::string demasiada_memoria_dot(std::uint64_t bytes);
std::string demasiado_tiempo_dot(std::uint64_t bytes);

}  // namespace senderos
