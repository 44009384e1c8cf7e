#!/usr/bin/env bash
# A long search on the real terminal: past a second the status row says what
# it does, Esc leaves it and the program goes back to the menu with the graph
# as it was; a query's search says how far it is on standard error only when
# that is the terminal. Prints how long the Esc took.
source "$(dirname "$0")/comun.sh"
SENDEROS=$(realpath "$1")

falla() { echo "FALLO: $*" >&2; pantalla >&2 || true; exit 1; }
ahora_ms() { echo $(($(date +%s%N) / 1000000)); }
# CPU time of a process so far, in clock ticks.
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# A ring of 200,003 nodes with steps of 1 and 19 (s is node 0, t node 1): a
# walk of 32767 arcs from s to t (option 6) takes the program seconds (its
# reach sets slide, and only a set 18 steps back would be like the last).
awk 'function nombre(i) { return i == 0 ? "s" : i == 1 ? "t" : "n" i }
     BEGIN { n = 200003; for (i = 0; i < n; i++) printf "%s\t%s\n%s\t%s\n", nombre(i), nombre((i + 1) % n), nombre(i), nombre((i + 19) % n) }' > "$DIR/anillo.txt"

arrancar "$SENDEROS" "$DIR/anillo.txt"
esperar "Pulsa cualquier tecla" 30
teclas x
esperar "│Salir"
for _ in 1 2 3 4; do teclas Down; done
teclas Enter
esperar "Longitud del camino"
escribir 32767
escribir s
escribir t
esperar "( ESC para abandonar )"
fila=$(pantalla | sed -n 24p)
grep -qE "^│  Buscando el camino: [0-9]+(%| s)   \( ESC para abandonar \) +│$" <<<"$fila" || falla "fila: $fila"
# The screen looked at every few milliseconds, so as to time the Esc; the
# program is meant to leave within 100 ms (25 of them its wait for the rest
# of a key), and gets a generous 5 s here.
t0=$(ahora_ms)
teclas Escape
while ! pantalla | grep -qF "Busqueda abandonada. Pulsa una tecla para volver al menu" &&
  [ $(($(ahora_ms) - t0)) -lt 5000 ]; do sleep 0.002; done
t1=$(ahora_ms)
esperar "Busqueda abandonada. Pulsa una tecla para volver al menu"
echo "Esc en pleno calculo: abandonado en $((t1 - t0)) ms"
pantalla | grep -qF "ESC para abandonar" && falla "la fila de progreso sigue"
pantalla | grep -qF "No existe este camino" && falla "la busqueda ha seguido hasta el final"
teclas x
esperar "│Salir"
# The graph is the one loaded: option 2, on the first query, from s to t.
teclas Enter
esperar "Introduce los dos nodos"
escribir s
escribir t
esperar "Si existe el camino buscado"
teclas s
esperar "│Salir"
teclas Escape
estado_salida 0
modos_restaurados

# A query: the progress line on standard error when it is the terminal...
consulta="--consulta=longitud --longitud=32767 --desde=s --hasta=t $DIR/anillo.txt"
arrancar bash -c "exec '$SENDEROS' $consulta 2> /dev/tty"
esperar "senderos: calculando longitud: " 30
kill -s TERM "$(pid_programa "$SENDEROS")"
estado_salida 143
# ... and nothing at all when it is a file, however long the search.
arrancar bash -c "exec '$SENDEROS' $consulta 2> '$DIR/progreso'"
pid=""
for _ in $(seq 1 200); do pid=$(pid_programa "$SENDEROS") && [ -n "$pid" ] && break; sleep 0.05; done
[ -n "$pid" ] || falla "la consulta no ha arrancado"
antes=$(cpu "$pid")
for _ in $(seq 1 200); do [ $(($(cpu "$pid") - antes)) -ge 200 ] && break; sleep 0.05; done
[ $(($(cpu "$pid") - antes)) -ge 200 ] || falla "la consulta no ha calculado dos segundos"
kill -s TERM "$pid"
estado_salida 143
[ ! -s "$DIR/progreso" ] || falla "escribe en un fichero: $(cat "$DIR/progreso")"
echo "tmux busqueda: bien"
