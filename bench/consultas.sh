#!/usr/bin/env bash
# Queries from the command line, whole runs of the program: against
# networkx doing the same (read_edgelist into a DiGraph, then has_path) on a
# random edge list of 10^6 arcs, and each query against the load alone on
# 10^7 arcs. Prints markdown tables: medians of RUNS runs (5 unless told),
# with min-max, in seconds, from hyperfine. The graphs live in a temporary
# folder, gone at the end.
#
#   bench/consultas.sh build/senderos [RUNS]
set -euo pipefail
senderos=$(realpath "$1")
runs=${2:-5}
python=/usr/bin/python3  # Debian's, with python3-networkx
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# m random arcs over m/4 nodes named n0, n1, ...
aleatorio() { awk -v m="$1" 'BEGIN { srand(42); n = int(m / 4); for (i = 0; i < m; i++) printf "n%d n%d\n", int(rand() * n), int(rand() * n) }'; }

# tabla NOMBRE...: runs every command (name=command), then one row each:
# median (min-max) and its ratio to the first.
tabla() {
  local nombres=() ordenes=() x
  for x; do
    nombres+=("${x%%=*}")
    ordenes+=("${x#*=}")
  done
  hyperfine --style none --warmup 1 --runs "$runs" --export-json "$dir/t.json" "${ordenes[@]}" > /dev/null
  "$python" - "$dir/t.json" "${nombres[@]}" << 'EOF'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
base = r[0]["median"]
for nombre, x in zip(sys.argv[2:], r):
    print(f"| {nombre} | {x['median']:.3f} ({x['min']:.3f}-{x['max']:.3f}) | {x['median'] / base:.2f} |")
EOF
}

aleatorio 1000000 > "$dir/g6.txt"
echo "10^6 arcs, $runs runs:"
echo "| orden | mediana s (min-max) | respecto a la primera |"
echo "|---|---:|---:|"
tabla \
  "networkx read_edgelist + has_path=$python -c \"import networkx as nx; G = nx.read_edgelist('$dir/g6.txt', create_using=nx.DiGraph); print('si' if nx.has_path(G, 'n0', 'n1') else 'no')\"" \
  "senderos --consulta=existe=$senderos --consulta=existe --desde=n0 --hasta=n1 $dir/g6.txt"
rm "$dir/g6.txt"

aleatorio 10000000 > "$dir/g7.txt"
# A ring of 10^6 arcs: its Eulerian closed walk is an answer of 10^6 + 1 names.
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "r%d r%d\n", i, (i + 1) % 1000000 }' > "$dir/anillo.txt"
g=$dir/g7.txt
echo
echo "10^7 arcs, $runs runs (the load alone: existe between two names the graph does not have):"
echo "| orden | mediana s (min-max) | respecto a la carga |"
echo "|---|---:|---:|"
tabla \
  "carga=$senderos --consulta=existe --desde=x --hasta=y $g" \
  "existe n0 n1=$senderos --consulta=existe --desde=n0 --hasta=n1 $g" \
  "camino n0 n1=$senderos --consulta=camino --desde=n0 --hasta=n1 $g" \
  "ciclo n0=$senderos --consulta=ciclo --desde=n0 $g" \
  "hay-ciclos=$senderos --consulta=hay-ciclos $g" \
  "longitud 30 n0 n1, 1000 respuestas=$senderos --consulta=longitud --longitud=30 --desde=n0 --hasta=n1 --respuestas=1000 $g" \
  "longitud 32767 n0 n1, 1 respuesta=$senderos --consulta=longitud --longitud=32767 --desde=n0 --hasta=n1 --respuestas=1 $g" \
  "euleriano=$senderos --consulta=euleriano $g" \
  "nodos (2.5 millones de lineas)=$senderos --consulta=nodos $g" \
  "nodos, json=$senderos --consulta=nodos --salida=json $g"
echo
echo "A ring of 10^6 arcs, $runs runs:"
echo "| orden | mediana s (min-max) | respecto a la carga |"
echo "|---|---:|---:|"
tabla \
  "carga=$senderos --consulta=existe --desde=x --hasta=y $dir/anillo.txt" \
  "euleriano (10^6 + 1 nombres)=$senderos --consulta=euleriano $dir/anillo.txt" \
  "euleriano, json=$senderos --consulta=euleriano --salida=json $dir/anillo.txt"
