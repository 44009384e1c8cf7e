#!/usr/bin/env bash
# Pastes a large graph into option 1 of the real program in tmux, and the same
# text into a plain cat and into a raw reader that shows nothing (the fastest
# a reader can be), VECES times (5) in turn, and prints the median of each
# time with the least and the greatest, and the program's ratio to the raw
# reader of the same round (median, least and greatest).
# Usage: bench/pegar.sh [build/senderos] [pairs...]   (default: 10000 100000 1000000)
set -euo pipefail
PROGRAMA=${1:-build/senderos}
shift || true
TAMANOS=("$@")
[ ${#TAMANOS[@]} -gt 0 ] || TAMANOS=(10000 100000 1000000)
VECES=${VECES:-5}

source "$(dirname "$0")/comun.sh"

# arrancar NAME COMMAND: a tmux server of its own running COMMAND.
arrancar() {
  SERVIDOR="senderos-pegar-$$-$1"
  tm new-session -d -x 80 -y 25 "$2" \; set-option -g escape-time 0
  sleep 0.3
}
# pegar FILE TEXT: pastes FILE, waits for TEXT, prints the seconds it took.
pegar() {
  tm load-buffer "$1"
  local t0 t1
  t0=$(ahora)
  tm paste-buffer -d
  esperar "$2"
  t1=$(ahora)
  tm kill-server
  echo "$t1 - $t0" | bc
}

printf '| parejas | bytes | senderos (s) | cat > /dev/null (s) | lector crudo (s) | senderos/crudo |\n|---:|---:|---:|---:|---:|---:|\n'
for n in "${TAMANOS[@]}"; do
  texto="$DIR/grafo-$n.txt"
  awk -v n="$n" 'BEGIN { srand(1); for (i = 0; i < n; i++) printf "nodo%d\nnodo%d\n", i, int(rand() * n); printf "\n\n" }' > "$texto"
  bytes=$(wc -c < "$texto")
  : > "$DIR/programa" && : > "$DIR/gato" && : > "$DIR/crudo" && : > "$DIR/razon"
  for vez in $(seq 1 "$VECES"); do
    # The program: from the paste to the closing node list and its pause.
    arrancar "programa-$n-$vez" "env LANG=C.UTF-8 $PROGRAMA"
    esperar "Pulsa cualquier tecla"
    tm send-keys x
    esperar "Salir"
    tm send-keys Enter
    esperar "( ENTER  para terminar )"
    programa=$(pegar "$texto" "Pulsa S para seguir")

    # A plain cat in the same terminal, echo and all, until the last line shows.
    { cat "$texto"; echo "FIN-DEL-TEXTO"; } > "$DIR/cat-$n.txt"
    arrancar "cat-$n-$vez" "cat > /dev/null"
    gato=$(pegar "$DIR/cat-$n.txt" "FIN-DEL-TEXTO")

    # The fastest reader there is: raw mode, no echo.
    arrancar "crudo-$n-$vez" "stty raw -echo; head -c $bytes > /dev/null; echo LEIDO; sleep 60"
    crudo=$(pegar "$texto" "LEIDO")

    echo "$programa" >> "$DIR/programa"
    echo "$gato" >> "$DIR/gato"
    echo "$crudo" >> "$DIR/crudo"
    echo "$programa / $crudo" | bc -l >> "$DIR/razon"
  done
  printf '| %d | %d | %s | %s | %s | %s |\n' "$n" "$bytes" "$(mediana < "$DIR/programa")" "$(mediana < "$DIR/gato")" \
    "$(mediana < "$DIR/crudo")" "$(mediana < "$DIR/razon")"
done
