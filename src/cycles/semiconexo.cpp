#include "cycles/semiconexo.hpp"

namespace senderos {

// Two nodes of one strongly connected component reach each other; nodes of
// two components are joined in some direction exactly when the condensation,
// in topological order, is a chain: each component has an arc into the next.
// The search for the components checks that as it goes.
bool semiconexo(const AlmacenArcos& arcos, const Vigia& vigia) { return componentes(arcos, vigia).en_cadena; }

bool semiconexo(const Componentes& c) { return c.en_cadena; }

}  // namespace senderos
