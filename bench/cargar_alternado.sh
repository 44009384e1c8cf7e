#!/usr/bin/env bash
# Two builds of the load benchmark (cargar_bench), run in turn on the same
# files so that whatever else the machine does weighs on both alike: VECES
# rounds (5), each one run of A and one of B, every run one load after its
# warm-up load. Prints for each arc count the load time of A and B (the
# median of the rounds, the least and the greatest, in seconds), their peak
# (bytes per arc, the median) and the ratio B/A of the medians.
# Usage: bench/cargar_alternado.sh BANCO_A BANCO_B [OPCION]...
#   OPCION: cargar_bench's --arcos, --nombres and --dir; prefix a run with
#   PREFIJO (say "taskset -c 0,1") to bind it.
set -euo pipefail
A=$1
B=$2
shift 2
VECES=${VECES:-5}
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
# The median of the numbers on standard input, with the least and the greatest.
mediana() { sort -g | awk '{ v[NR] = $1 } END { printf "%.3f [%.3f-%.3f]", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR] }'; }
for vez in $(seq 1 "$VECES"); do
  for lado in A B; do
    banco=$A
    [ "$lado" = B ] && banco=$B
    # | arcos | nodos | bytes | nuestro (s) | pico (bytes/arco) | ...
    ${PREFIJO:-} "$banco" --veces=1 --solo-nuestro "$@" |
      awk -F'|' -v lado="$lado" -v dir="$DIR" \
        '$2 ~ /[0-9]/ { split($5, s, " "); split($6, p, " "); print $2 + 0, s[1], p[1] >> (dir "/" lado "_" ($2 + 0)) }'
  done
done
echo "| arcos | A (s) | B (s) | B/A | pico A (bytes/arco) | pico B (bytes/arco) |"
echo "|---:|---|---|---:|---:|---:|"
for f in "$DIR"/A_*; do
  m=${f##*_}
  ta=$(awk '{ print $2 }' "$f" | mediana)
  tb=$(awk '{ print $2 }' "$DIR/B_$m" | mediana)
  pa=$(awk '{ print $3 }' "$f" | mediana)
  pb=$(awk '{ print $3 }' "$DIR/B_$m" | mediana)
  echo "| $m | $ta | $tb | $(awk -v a="${ta%% *}" -v b="${tb%% *}" 'BEGIN { printf "%.2f", b / a }') | ${pa%% *} | ${pb%% *} |"
done
