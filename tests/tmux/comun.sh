# Shared helpers: run a program in a tmux server of its own, 80x25, with no
# escape delay, type into it and read its screen.
set -euo pipefail

SERVIDOR="senderos-prueba-$$-$RANDOM"
DIR=$(mktemp -d)
tm() { tmux -L "$SERVIDOR" -f /dev/null "$@"; }
limpiar() {
  tm kill-server 2>/dev/null || true
  rm -rf "$DIR"
}
trap limpiar EXIT

# arrancar PROGRAMA [ARGS...]: starts it; its exit status lands in $DIR/estado.
arrancar() {
  rm -f "$DIR/estado"
  local orden
  orden=$(printf '%q ' "$@")
  tm new-session -d -x 80 -y 25 "env LANG=C.UTF-8 TERM=${TERM_PRUEBA:-tmux-256color} $orden; echo \$? > $DIR/estado; sleep 60" \; \
    set-option -g escape-time 0
}

pantalla() { tm capture-pane -p; }

# esperar TEXTO: until the screen shows it (5 s at most).
esperar() {
  for _ in $(seq 1 100); do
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
