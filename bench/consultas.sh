#!/usr/bin/env bash
# Queries from the command line, whole runs of the program: against
# networkx doing the same (read_edgelist into a DiGraph, then has_path) on a
# random edge list of 10^6 arcs, and each query against the load alone on
# 10^7 arcs. Prints markdown tables: medians of RUNS runs (5 unless told),
# with min-max, in seconds. The graphs live in a temporary folder, gone at
# the end.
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

# tabla NOMBRE=ORDEN...: runs every command once per round, in turn, so
# that what else the machine does falls on all of them alike; one round of
# warm-up, then RUNS rounds. One row each: median (min-max) wall time and
# the ratio of the medians to the first command's. No "=" in a name.
tabla() {
  "$python" - "$runs" "$@" << 'EOF'
import statistics, subprocess, sys, time
rondas = int(sys.argv[1])
filas = [x.split("=", 1) for x in sys.argv[2:]]
tiempos = [[] for _ in filas]
for ronda in range(rondas + 1):
    for i, (_, orden) in enumerate(filas):
        t = time.perf_counter()
        subprocess.run(orden, shell=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        if ronda:
            tiempos[i].append(time.perf_counter() - t)
base = statistics.median(tiempos[0])
for (nombre, _), t in zip(filas, tiempos):
    m = statistics.median(t)
    print(f"| {nombre} | {m:.3f} ({min(t):.3f}-{max(t):.3f}) | {m / base:.2f} |", flush=True)
EOF
}

aleatorio 1000000 > "$dir/g6.txt"
echo "10^6 arcs, $runs runs:"
echo "| orden | mediana s (min-max) | respecto a la primera |"
echo "|---|---:|---:|"
tabla \
  "networkx read_edgelist + has_path=$python -c \"import networkx as nx; G = nx.read_edgelist('$dir/g6.txt', create_using=nx.DiGraph); print('si' if nx.has_path(G, 'n0', 'n1') else 'no')\"" \
  "senderos, consulta existe=$senderos --consulta=existe --desde=n0 --hasta=n1 $dir/g6.txt"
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
