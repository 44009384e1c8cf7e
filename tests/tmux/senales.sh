#!/usr/bin/env bash
# A signal that asks the program to end, sent while a query has been
# running for a while: the program ends at once, the terminal restored, and
# it dies by that very signal. Prints how long each took.
source "$(dirname "$0")/comun.sh"
SENDEROS=$(realpath "$1")

falla() { echo "FALLO: $*" >&2; pantalla >&2 || true; exit 1; }
al_menu() { esperar "Pulsa cualquier tecla"; teclas x; esperar "Salir"; }
ahora_ms() { echo $(($(date +%s%N) / 1000000)); }
hz=$(getconf CLK_TCK)
# cpu_ms PID: the CPU time of a process so far, in ms (0 once it is gone).
cpu_ms() {
  local campos
  read -ra campos 2>/dev/null < "/proc/$1/stat" || { echo 0; return; }
  echo $(((campos[13] + campos[14]) * 1000 / hz))
}
# Whether it has ended, with shell builtins only, so as to poll often.
acabado() {
  local pid comm estado
  read -r pid comm estado _ 2>/dev/null < "/proc/$1/stat" || return 0
  [ "$estado" = Z ]
}

# A ring of 200,003 nodes with steps of 1 and 19 (s is node 0, t node 1): for
# a walk of 32767 arcs from s to t (option 6) the nodes that reach t in j
# arcs are some j nodes 18 apart that move at every j, and only a set 18
# steps back would be like the last one, more copies of the ring than the
# reach sets take; so they take the program seconds (and there is no such
# walk).
awk 'function nombre(i) { return i == 0 ? "s" : i == 1 ? "t" : "n" i }
     BEGIN { n = 200003; for (i = 0; i < n; i++) printf "%s\t%s\n%s\t%s\n", nombre(i), nombre((i + 1) % n), nombre(i), nombre((i + 19) % n) }' > "$DIR/anillo.txt"

# Between tmux and the program, what tells a death by signal n (reported
# as 200 + n) from an exit status (reported as itself), with no core file;
# the CPU time the program took in all, in ms, lands in $DIR/cpu.
informe='ulimit -c 0; exec perl -e '"'"'system { $ARGV[0] } @ARGV; my $e = $?; my @t = times; '
informe+='open(my $f, ">", "'"$DIR"'/cpu") or exit 99; printf {$f} "%d\n", ($t[2] + $t[3]) * 1000 + 0.5; close $f; '
informe+='exit(($e & 127) ? 200 + ($e & 127) : $e >> 8)'"'"' "$@"'

# Waiting for a key: the program ends through its usual way out, restores
# the terminal, and then dies by the signal.
arrancar bash -c "$informe" informe "$SENDEROS"
al_menu
kill -s TERM "$(pid_programa "$SENDEROS")"
estado_salida 215
modos_restaurados

for senal in TERM INT QUIT HUP; do
  arrancar bash -c "$informe" informe "$SENDEROS" "$DIR/anillo.txt"
  al_menu
  for _ in 1 2 3 4; do teclas Down; done
  teclas Enter
  esperar "Longitud del camino"
  escribir 32767
  escribir s
  escribir t
  pid=$(pid_programa "$SENDEROS")
  # Until it has computed for a good while after the last key.
  antes=$(cpu_ms "$pid")
  for _ in $(seq 1 200); do [ $(($(cpu_ms "$pid") - antes)) -ge 300 ] && break; sleep 0.05; done
  [ $(($(cpu_ms "$pid") - antes)) -ge 300 ] || falla "la consulta no se ha puesto a calcular"
  t0=$(ahora_ms)
  kill -s "$senal" "$pid"
  # A generous deadline: the program is meant to end within 100 ms.
  while ! acabado "$pid" && [ $(($(ahora_ms) - t0)) -lt 5000 ]; do sleep 0.005; done
  t1=$(ahora_ms)
  acabado "$pid" || { kill -9 "$pid"; falla "SIG$senal: sigue calculando tras $((t1 - t0)) ms"; }
  echo "SIG$senal en pleno calculo: terminado en $((t1 - t0)) ms"
  estado_salida $((200 + $(kill -l "$senal")))
  modos_restaurados
  esperar_modo '#{alternate_on}#{keypad_cursor_flag}' 00
done
# During a load the four signals keep their default action (nothing needs
# undoing before the terminal is taken): SIGTERM ends the program at once,
# by that signal, whatever stage the load is in. "At once" is the CPU time
# it spends after the signal, read while it is stopped, so that a busy
# machine does not count: within 100 ms, and 250 for a sanitizer build,
# whose teardown of its shadow memory takes longer than the program's own.
awk 'BEGIN { srand(1); for (i = 0; i < 500000; i++) printf "n%d\tn%d\n", int(rand() * 5e5), int(rand() * 5e5) }' \
  > "$DIR/grande.txt"
awk 'BEGIN { print "digraph {"; for (i = 0; i < 300000; i++) printf "a -> b%d\n", i; print "}" }' > "$DIR/grande.dot"
# esperar_pid PROGRAMA: its process id, once it runs (5 s at most).
esperar_pid() {
  local pid=""
  for _ in $(seq 1 500); do pid=$(pid_programa "$1") && [ -n "$pid" ] && break; sleep 0.01; done
  [ -n "$pid" ] || falla "no ha arrancado"
  echo "$pid"
}
limite=100
if nm "$SENDEROS" 2>/dev/null | grep -q __asan_init || nm -D "$SENDEROS" 2>/dev/null | grep -q __asan_init; then
  limite=250
fi
# parado PID: the process is stopped.
parado() { case $(ps -o stat= -p "$1") in T*) return 0 ;; *) return 1 ;; esac; }
# terminar PID QUE: stops the program, notes where it is ($momento) and the
# CPU it has taken, sends SIGTERM and lets it go on; it must die by SIGTERM
# within 10 s, having spent at most $limite ms more.
terminar() {
  kill -s STOP "$1"
  for _ in $(seq 1 200); do parado "$1" && break; sleep 0.05; done
  parado "$1" || falla "$2: no se ha parado"
  local antes
  antes=$(cpu_ms "$1")
  momento="durante la carga"
  pantalla | grep -qF "Pulsa cualquier tecla" && momento="tras la carga"
  kill -s TERM "$1"
  kill -s CONT "$1"
  for _ in $(seq 1 200); do acabado "$1" && break; sleep 0.05; done
  acabado "$1" || { kill -9 "$1"; falla "$2: sigue tras SIGTERM"; }
  estado_salida 215
  gasto=$(($(cat "$DIR/cpu") - antes))
  [ "$gasto" -le "$limite" ] || falla "$2: $gasto ms de CPU tras SIGTERM"
  [ ! -s "$DIR/errores" ] || falla "$2: $(cat "$DIR/errores")"
}
# A load that cannot end: its text comes down a pipe that has brought the
# first 2 MB of it and stays open (an edge list, and DOT, which cgraph's
# parser reads from a pipe).
for fichero in grande.txt grande.dot; do
  rm -f "$DIR/tubo"
  mkfifo "$DIR/tubo"
  arrancar bash -c "exec < '$DIR/tubo'; $informe" informe "$SENDEROS" -
  exec 3<> "$DIR/tubo"
  timeout 60 head -c 2000000 "$DIR/$fichero" >&3 || falla "$fichero: no lee la tubería"
  terminar "$(esperar_pid "$SENDEROS")" "$fichero por una tubería"
  exec 3>&-
  [ "$momento" = "durante la carga" ] || falla "$fichero: la carga de una tubería abierta ha terminado"
  echo "SIGTERM con la carga de $fichero a medias por una tubería: $gasto ms de CPU después"
done
# A large file at several moments of its load (reading, the name table,
# the index).
for fichero in grande.txt grande.dot; do
  # How long the load takes here, from the start to the introduction.
  arrancar bash -c "$informe" informe "$SENDEROS" "$DIR/$fichero"
  esperar_pid "$SENDEROS" > /dev/null
  t0=$(ahora_ms)
  esperar "Pulsa cualquier tecla" 120
  carga=$(($(ahora_ms) - t0))
  teclas x
  esperar "Salir"
  teclas Escape
  estado_salida 0
  for decimas in 1 5 9; do
    arrancar bash -c "$informe" informe "$SENDEROS" "$DIR/$fichero"
    pid=$(esperar_pid "$SENDEROS")
    sleep "$(awk -v ms=$((carga * decimas / 10)) 'BEGIN { printf "%.3f", ms / 1000 }')"
    terminar "$pid" "$fichero"
    echo "SIGTERM a $((carga * decimas / 10)) ms de $carga ($fichero, $momento): $gasto ms de CPU después"
  done
done
echo "tmux senales: bien"
