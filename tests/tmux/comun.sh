# Shared helpers: run a program in a tmux server of its own, 80x25, with no
# escape delay, type into it and read its screen.
set -euo pipefail

SERVIDOR="senderos-prueba-$$-$RANDOM"
DIR=$(mktemp -d)
tm() { tmux -L "$SERVIDOR" -f /dev/null "$@"; }
# Ends the test server, if any, and waits until it is gone.
parar_servidor() {
  tm kill-server 2>/dev/null || return 0
  for _ in $(seq 1 100); do tm has-session 2>/dev/null || return 0; sleep 0.05; done
}
limpiar() {
  parar_servidor
  rm -rf "$DIR" 2>/dev/null || true
}
trap limpiar EXIT

# arrancar PROGRAMA [ARGS...]: starts it; its exit status lands in
# $DIR/estado, and the terminal modes before and after it in $DIR/antes and
# $DIR/despues. ENTORNO may hold extra environment settings. In sanitizer
# builds the leak check at exit is left to the headless tests: run from a
# terminal that has just gone away it can take many seconds under load.
arrancar() {
  rm -f "$DIR/estado" "$DIR/antes" "$DIR/despues"
  local orden
  orden=$(printf '%q ' "$@")
  parar_servidor
  # TERM_PRUEBA: the TERM to give it; "ninguno" for none at all.
  local term="TERM=${TERM_PRUEBA:-tmux-256color}"
  [ "${TERM_PRUEBA:-}" != ninguno ] || term="-u TERM"
  tm new-session -d -x "${ANCHO:-80}" -y "${ALTO:-25}" \
    "stty -g > $DIR/antes; env $term LANG=C.UTF-8 ASAN_OPTIONS=detect_leaks=0 ${ENTORNO:-} $orden 2> $DIR/errores; echo \$? > $DIR/estado; stty -g > $DIR/despues; sleep 60" \; \
    set-option -g escape-time 0
  contar_campanas
}

# con_shell ALTO TERM LANG: a fresh server whose pane runs an interactive
# bash with nothing but PATH, HOME, TERM and LANG, waiting at its prompt.
con_shell() {
  parar_servidor
  tm new-session -d -x 80 -y "$1" "env -i PATH=$PATH HOME=$DIR TERM=$2 LANG=$3 PS1='listo\$ ' bash --norc --noprofile -i" \; \
    set-option -g escape-time 0
  esperar "listo$"
}

# Every bell the pane rings adds a line to $DIR/campanas.
contar_campanas() {
  : > "$DIR/campanas"
  tm set-hook -g alert-bell "run-shell 'echo x >> $DIR/campanas'"
}
campanas() { wc -l < "$DIR/campanas"; }
# esperar_campanas N: until the pane has rung at least N bells (5 s at most).
esperar_campanas() {
  for _ in $(seq 1 100); do [ "$(campanas)" -ge "$1" ] && return 0; sleep 0.05; done
  echo "FALLO: $(campanas) campanas, se esperaban $1" >&2
  exit 1
}

# esperar_modo FORMATO VALOR: until tmux shows that value for the pane (5 s at most).
esperar_modo() {
  for _ in $(seq 1 100); do [ "$(tm display-message -p "$1")" = "$2" ] && return 0; sleep 0.05; done
  echo "FALLO: $1 es $(tm display-message -p "$1"), se esperaba $2" >&2
  exit 1
}

# The program's process id: the descendant of the pane's shell that runs it
# (not a child it started, as the one that parses a DOT file).
pid_programa() {
  local raiz
  raiz=$(tm display-message -p '#{pane_pid}')
  ps -e -o pid=,ppid=,args= | awk -v raiz="$raiz" -v prog="$1" '
    { padre[$1] = $2; $1 = $1; linea[$1] = $0 }
    END {
      for (p in padre) {
        split(linea[p], campos, " ")
        if (campos[3] != prog) continue
        split(linea[padre[p]], suyos, " ")
        if (suyos[3] == prog) continue
        for (q = padre[p]; q != "" && q != 0 && q != 1; q = padre[q])
          if (q == raiz) { print p; exit }
      }
    }'
}

# vivo PID: the process runs (a zombie has ended: its parent may be gone).
vivo() { case $(ps -o stat= -p "$1" 2>/dev/null) in "" | Z*) return 1 ;; *) return 0 ;; esac; }

# esperar_fin PID: until that process has ended (10 s at most).
esperar_fin() {
  for _ in $(seq 1 200); do vivo "$1" || return 0; sleep 0.05; done
  echo "FALLO: el proceso $1 no ha terminado" >&2
  exit 1
}

# The terminal is back in the modes it had before the program.
modos_restaurados() {
  for _ in $(seq 1 100); do [ -s "$DIR/despues" ] && break; sleep 0.05; done
  if ! cmp -s "$DIR/antes" "$DIR/despues"; then
    echo "FALLO: los modos del terminal no se han restaurado" >&2
    exit 1
  fi
}

pantalla() { tm capture-pane -p; }

# esperar TEXTO [SEGUNDOS]: until the screen shows it (5 s at most unless told).
esperar() {
  for _ in $(seq 1 $((${2:-5} * 20))); do
    if pantalla | grep -qF -- "$1"; then return 0; fi
    sleep 0.05
  done
  echo "FALLO: la pantalla no muestra: $1" >&2
  pantalla >&2
  exit 1
}

teclas() { tm send-keys "$@"; }
# escribir TEXTO: types it literally, then Enter.
escribir() { tm send-keys -l -- "$1"; tm send-keys Enter; }

# estado_salida ESPERADO: waits for the program to end with that status.
estado_salida() {
  for _ in $(seq 1 100); do
    if [ -s "$DIR/estado" ]; then
      local e
      e=$(cat "$DIR/estado")
      if [ "$e" = "$1" ]; then return 0; fi
      echo "FALLO: estado de salida $e, se esperaba $1" >&2
      exit 1
    fi
    sleep 0.05
  done
  echo "FALLO: el programa no ha terminado" >&2
  pantalla >&2
  exit 1
}
