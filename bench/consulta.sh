#!/usr/bin/env bash
# Times one query of the real program in tmux on a benchmark family: the
# graph written by the benchmark (--escribir) and loaded from the command
# line, the query asked as a user asks it, timed from its last Enter to its
# pause on the screen; then one breadth-first search of the same graph by
# Boost (the benchmark's bfs/csr) in the same run. Prints the median of the
# runs with the least and the greatest (milliseconds), and the ratio of the
# medians.
# Usage: bench/consulta.sh FAMILIA ARCOS OPCION [LONGITUD]
#   OPCION: 3 (a path between the family's two nodes), 6 (a walk of LONGITUD
#   arcs between them, 1000 if not given) or 7 (the Eulerian option).
#   VECES (5), PROGRAMA (build/senderos), BANCO (build/bench/senderos_bench).
set -euo pipefail
FAMILIA=$1
ARCOS=$2
OPCION=$3
LONGITUD=${4:-1000}
VECES=${VECES:-5}
PROGRAMA=$(realpath "${PROGRAMA:-build/senderos}")
BANCO=$(realpath "${BANCO:-build/bench/senderos_bench}")

source "$(dirname "$0")/comun.sh"
ESPERA=0.005

"$BANCO" --escribir="$FAMILIA" --arcos="$ARCOS" > "$DIR/grafo.txt" 2> "$DIR/nodos"
read -r ORIGEN DESTINO < "$DIR/nodos"

: > "$DIR/tiempos"
for vez in $(seq 1 "$VECES"); do
  # A tmux server of its own each time.
  SERVIDOR="senderos-consulta-$$-$vez"
  tm new-session -d -x 80 -y 25 "env LANG=C.UTF-8 TERM=tmux-256color $PROGRAMA $DIR/grafo.txt; sleep 600" \; \
    set-option -g escape-time 0
  esperar "Pulsa cualquier tecla" 600
  tm send-keys x
  esperar "Salir"
  # With a graph loaded the menu opens on option 2.
  for _ in $(seq 3 "$OPCION"); do tm send-keys Down; done
  case $OPCION in
    3)
      tm send-keys Enter
      esperar "Introduce los dos nodos"
      tm send-keys -l "$ORIGEN"
      tm send-keys Enter
      tm send-keys -l "$DESTINO"
      ;;
    6)
      tm send-keys Enter
      esperar "Longitud del camino"
      tm send-keys -l "$LONGITUD"
      tm send-keys Enter
      tm send-keys -l "$ORIGEN"
      tm send-keys Enter
      tm send-keys -l "$DESTINO"
      ;;
  esac
  sleep 0.2
  t0=$(ahora)
  tm send-keys Enter
  esperar "Pulsa S para seguir"
  t1=$(ahora)
  echo "($t1 - $t0) * 1000" | bc >> "$DIR/tiempos"
  tm kill-server 2>/dev/null || true
done

"$BANCO" --arcos="$ARCOS" --benchmark_filter="^$FAMILIA/$ARCOS/bfs/" --benchmark_min_time=0.01 \
  --benchmark_repetitions="$VECES" 2> /dev/null | sed 's/\x1b\[[0-9;]*m//g' |
  awk -v n="$FAMILIA/$ARCOS/bfs/csr" '$1 == n && $3 == "us" { print $2 / 1e3 }' > "$DIR/bfs"
consulta=$(mediana < "$DIR/tiempos")
bfs=$(mediana < "$DIR/bfs")
awk -v f="$FAMILIA" -v a="$ARCOS" -v o="$OPCION" -v c="$consulta" -v b="$bfs" \
  'BEGIN { split(c, x, " "); split(b, y, " "); printf "| %s | %s | opcion %s | %s | %s | %.1f |\n", f, a, o, c, b, x[1] / y[1] }'
