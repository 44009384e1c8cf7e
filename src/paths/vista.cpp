#include "paths/vista.hpp"

#include <sys/mman.h>

#include <new>

namespace senderos {

Vista::Vista(const AlmacenArcos& arcos, int destino, Filtro dentro, Ronda& vigia)
    : arcos_(arcos), destino_(destino), filtro_(dentro) {
  const auto n = static_cast<std::size_t>(arcos.num_nodos());
  bytes_local_ = (n + 1) * sizeof(int);
  void* p = mmap(nullptr, bytes_local_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  local_ = static_cast<int*>(p);
  global_.push_back(destino);
  local_[destino] = 1;
  std::size_t entran = 0, salen = 0;
  for (std::size_t i = 0; i < global_.size(); ++i) {
    auto pred = arcos.predecesores_de(global_[i]);
    entran += pred.size();
    salen += arcos.sucesores_de(global_[i]).size();
    for (int u : pred)
      if (!local_[u] && dentro(u)) {
        global_.push_back(u);
        local_[u] = static_cast<int>(global_.size());
      }
    vigia.pasos(pred.size() + 1);
    // Most of the graph: copying it would cost more than it saves.
    if (global_.size() > n / 2) {
      global_ = {};
      munmap(local_, bytes_local_);
      local_ = nullptr;
      return;
    }
  }
  propia_ = true;
  sal_inicio_.reserve(global_.size() + 1);
  ent_inicio_.reserve(global_.size() + 1);
  sal_destino_.reserve(salen);
  ent_origen_.reserve(entran);
  sal_inicio_.push_back(0);
  ent_inicio_.push_back(0);
  for (int g : global_) {
    auto sal = arcos.sucesores_de(g);
    for (int z : sal)
      if (local_[z]) sal_destino_.push_back(local_[z] - 1);
    auto ent = arcos.predecesores_de(g);
    for (int u : ent)
      if (local_[u]) ent_origen_.push_back(local_[u] - 1);
    sal_inicio_.push_back(static_cast<std::uint32_t>(sal_destino_.size()));
    ent_inicio_.push_back(static_cast<std::uint32_t>(ent_origen_.size()));
    vigia.pasos(sal.size() + ent.size() + 1);
  }
}

Vista::~Vista() {
  if (local_) munmap(local_, bytes_local_);
}

}  // namespace senderos
