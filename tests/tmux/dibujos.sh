#!/usr/bin/env bash
# The pictures of the real program, whose layout runs in processes of its
# own: memory that runs out there is the memory message and status 3; a
# limit the program lives within holds its pictures too, written as one
# whole document; a reader that goes away ends the program in the middle of
# a layout; and no process of it outlives it.
source "$(dirname "$0")/comun.sh"
SENDEROS=$(realpath "$1")
EJEMPLOS=$(realpath "$(dirname "$0")/../../ejemplos")

falla() { echo "FALLO: $*" >&2; exit 1; }
ahora_ms() { echo $(($(date +%s%N) / 1000000)); }

# A small graph, and a dense one whose picture takes dot a good part of a
# second (300 arcs on 75 nodes, drawn whole).
awk 'BEGIN { srand(3); for (i = 0; i < 40; i++) printf "n%d n%d\n", int(rand() * 15), int(rand() * 15) }' > "$DIR/g.txt"
awk 'BEGIN { srand(5); for (i = 0; i < 300; i++) printf "nodo_%d nodo_%d\n", int(rand() * 75), int(rand() * 75) }' \
  > "$DIR/denso.txt"
awk 'BEGIN { for (i = 0; i < 300; i++) printf "mas-corto\tn%d\tn%d\n", i % 15, (i * 7) % 15 }' > "$DIR/cortos"
for i in $(seq 30); do echo nodos; done > "$DIR/lentos"

# Under memory limits. (Skipped where the build cannot start under one, as
# with AddressSanitizer.)
if (ulimit -v 40000; "$SENDEROS" x y < /dev/null > /dev/null 2>&1; [ $? = 2 ]) 2> /dev/null; then
  # Room for the program, not for Graphviz's fonts: the memory message.
  e=0
  (ulimit -v 30000; exec "$SENDEROS" --consulta=mas-corto --desde=a --hasta=e --salida=svg "$EJEMPLOS/atajo.txt") \
    > "$DIR/salida" 2> "$DIR/err" || e=$?
  [ "$e" = 3 ] && [ ! -s "$DIR/salida" ] && [ "$(cat "$DIR/err")" = "senderos: no queda memoria para seguir" ] ||
    falla "sin memoria para dibujar: estado $e, $(cat "$DIR/err")"
  # 100 MB: Graphviz, pango and fontconfig in the program itself did not
  # pass the first picture; in processes of their own, every picture.
  e=0
  (ulimit -v 100000; exec "$SENDEROS" --consultas="$DIR/cortos" --salida=svg "$DIR/g.txt") \
    > "$DIR/dibujos.svg" 2> "$DIR/err" || e=$?
  [ "$e" = 0 ] && [ ! -s "$DIR/err" ] || falla "300 dibujos en 100 MB: estado $e, $(cat "$DIR/err")"
  respuestas=$("$SENDEROS" --consultas="$DIR/cortos" "$DIR/g.txt" | grep -vc '^==>')
  [ "$(grep -c '^<svg' "$DIR/dibujos.svg")" = $((respuestas + 1)) ] ||
    falla "300 dibujos en 100 MB: $(grep -c '^<svg' "$DIR/dibujos.svg") svg para $respuestas respuestas"
  if command -v xmllint > /dev/null; then xmllint --noout "$DIR/dibujos.svg" || falla "300 dibujos: xmllint"; fi
fi

# A reader that goes away while the pictures are laid out (30 of them, a
# quarter of a second each): the program dies by SIGPIPE at once, quietly.
t0=$(ahora_ms)
estado=$(
  "$SENDEROS" --consultas="$DIR/lentos" --salida=svg "$DIR/denso.txt" 2> "$DIR/err" | true
  echo "${PIPESTATUS[0]}"
)
t1=$(ahora_ms)
[ "$estado" = 141 ] && [ ! -s "$DIR/err" ] || falla "un lector que se va: estado $estado, $(cat "$DIR/err")"
[ $((t1 - t0)) -lt 3000 ] || falla "un lector que se va mientras se dibuja: $((t1 - t0)) ms"
echo "lector que se va mientras se dibuja: $((t1 - t0)) ms"

# descendientes PID: every process below PID.
descendientes() {
  local h
  for h in $(cat /proc/"$1"/task/*/children 2> /dev/null); do
    echo "$h"
    descendientes "$h"
  done
}
# vivo PID: whether PID runs (a zombie left to init, which reaps it, does not).
vivo() {
  local estado
  estado=$(awk '{ print $3 }' /proc/"$1"/stat 2> /dev/null) || return 1
  [ -n "$estado" ] && [ "$estado" != Z ] && [ "$estado" != X ]
}
# The program ended by a signal in the middle of a layout: the server and
# its worker are gone with it.
for senal in TERM KILL; do
  "$SENDEROS" --consultas="$DIR/lentos" --salida=svg "$DIR/denso.txt" > /dev/null 2>&1 &
  programa=$!
  procesos=""
  for _ in $(seq 300); do
    procesos=$(descendientes $programa)
    [ "$(wc -w <<<"$procesos")" -ge 2 ] && break
    sleep 0.01
  done
  [ "$(wc -w <<<"$procesos")" -ge 2 ] || falla "no se ven el servidor y su obrero: $procesos"
  kill -"$senal" $programa
  e=0
  wait $programa || e=$?
  [ "$e" = $((128 + $(kill -l "$senal"))) ] || falla "SIG$senal: estado $e"
  for _ in $(seq 100); do
    vivos=""
    for p in $procesos; do vivo "$p" && vivos="$vivos $p"; done
    [ -z "$vivos" ] && break
    sleep 0.01
  done
  [ -z "$vivos" ] || falla "SIG$senal: quedan$vivos"
done
echo "tmux dibujos: bien"
