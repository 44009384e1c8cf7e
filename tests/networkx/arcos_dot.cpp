// The arcs of a DOT file in the order the file states them, one a line, its
// tail and head separated by a tab: the order in which cgraph numbers its
// edges (AGSEQ), though it lists each node's edges in another. What the
// comparison with networkx is given of a Graphviz example; status 1 when
// cgraph does not read the file.
#include <graphviz/cgraph.h>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: arcos_dot FICHERO.dot\n");
    return 2;
  }
  std::FILE* f = std::fopen(argv[1], "r");
  if (!f) return 1;
  Agraph_t* g = agread(f, nullptr);
  std::fclose(f);
  if (!g) return 1;
  std::vector<Agedge_t*> aristas;
  for (Agnode_t* n = agfstnode(g); n; n = agnxtnode(g, n))
    for (Agedge_t* e = agfstout(g, n); e; e = agnxtout(g, e)) aristas.push_back(e);
  std::sort(aristas.begin(), aristas.end(), [](Agedge_t* a, Agedge_t* b) { return AGSEQ(a) < AGSEQ(b); });
  for (Agedge_t* e : aristas) std::printf("%s\t%s\n", agnameof(agtail(e)), agnameof(aghead(e)));
  agclose(g);
  return 0;
}
