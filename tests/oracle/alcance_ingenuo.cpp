/*
 * Builds R(j), the nodes with a walk of exactly j arcs to destino, for j from 0 to hasta, and uses
 * these sets to list walks without entering dead ends. paseos makes one Alcance for its end node,
 * then runs a depth-first search on two parallel stacks, asking contiene before each descent.
 * ciclo_cerrado asks paseos for a single walk from each candidate back to itself.
 */
#include "oracle/alcance_ingenuo.hpp"

namespace senderos::ingenuo {

Alcance::Alcance(const AlmacenArcos& arcos, int destino, long long hasta, const std::vector<int>* componente,
                 int comp) {
  const auto n = static_cast<std::size_t>(arcos.num_nodos());
  // R(0) holds destino alone, whatever its component; the filter below applies only to nodes added
  // from R(1) on.
  r_.assign(1, std::vector<char>(n, 0));
  r_[0][static_cast<std::size_t>(destino)] = 1;
  for (long long j = 1; j <= hasta; ++j) {
    std::vector<char> r(n, 0);
    for (const auto& a : arcos.arcos())
      if (r_.back()[static_cast<std::size_t>(a.hasta)] &&
          (!componente || (*componente)[static_cast<std::size_t>(a.desde)] == comp))
        r[static_cast<std::size_t>(a.desde)] = 1;
    r_.push_back(std::move(r));
  }
}

bool Alcance::contiene(long long j, int v) const {
  if (j < 0 || j >= static_cast<long long>(r_.size())) return false;
  return r_[static_cast<std::size_t>(j)][static_cast<std::size_t>(v)] != 0;
}

std::vector<std::vector<int>> paseos(const AlmacenArcos& arcos, int inicio, int fin, long long longitud,
                                     std::size_t tope) {
  std::vector<std::vector<int>> r;
  if (inicio < 0 || fin < 0 || longitud < 1) return r;
  Alcance alcance(arcos, fin, longitud);
  // camino[i] is x_i; proximo[i] the next arc of x_i to try.
  std::vector<int> camino{inicio};
  std::vector<std::size_t> proximo{0};
  while (!camino.empty() && r.size() < tope) {
    // Arcs still to take: a path of s nodes has used s - 1. With longitud 3, resto is 3 at the
    // start node and 1 once camino holds three nodes, so fin itself is never stored.
    const long long resto = longitud - static_cast<long long>(camino.size()) + 1;
    if (resto == 1) {
      if (alcance.contiene(1, camino.back())) r.push_back(camino);
      camino.pop_back();
      proximo.pop_back();
      continue;
    }
    auto sal = arcos.sucesores_de(camino.back());
    bool entrado = false;
    while (proximo.back() < sal.size()) {
      // The index moves on before the descent, so coming back to this node resumes at its next
      // arc.
      int z = sal[proximo.back()++];
      if (alcance.contiene(resto - 1, z)) {
        camino.push_back(z);
        proximo.push_back(0);
        entrado = true;
        break;
      }
    }
    if (!entrado) {
      camino.pop_back();
      proximo.pop_back();
    }
  }
  return r;
}

std::optional<std::vector<int>> ciclo_cerrado(const AlmacenArcos& arcos, std::span<const int> candidatos,
                                              long long k) {
  for (int h : candidatos) {
    if (h < 0) continue;
    auto p = paseos(arcos, h, h, k, 1);
    if (!p.empty()) return p[0];
  }
  return std::nullopt;
}

}  // namespace senderos::ingenuo
