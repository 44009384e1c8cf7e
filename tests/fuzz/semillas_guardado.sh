#!/usr/bin/env bash
# Makes the seeds of the saved-graph fuzz target again from the samples: each
# one saved, behind a first byte 0 (the file as it is) and 1 (its sums made
# again after a mutation); a graph of one arc and an empty one besides.
#   tests/fuzz/semillas_guardado.sh [build/senderos]
set -euo pipefail
cd "$(dirname "$0")/../.."
programa=$(realpath "${1:-build/senderos}")
destino=tests/fuzz/corpus_guardado
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rm -f "$destino"/*
semilla() { # NOMBRE TEXTO PRIMEROS
  "$programa" --guardar="$tmp/g.sdr" "$2"
  for b in $3; do { printf "\\x0$b"; cat "$tmp/g.sdr"; } > "$destino/$1_$b"; done
}
for f in ejemplos/*.txt ejemplos/*.tsv ejemplos/*.dot; do
  n=$(basename "$f")
  semilla "${n%.*}" "$f" "0 1"
done
printf 'a\tb\n' > "$tmp/uno.txt"
semilla un_arco "$tmp/uno.txt" 1
: > "$tmp/vacio.txt"
semilla vacio "$tmp/vacio.txt" 1
