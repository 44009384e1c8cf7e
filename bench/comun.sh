# What the tmux scripts of the benchmark share: a tmux server of their own
# (SERVIDOR), a scratch folder DIR, both gone at exit; waiting for a text on
# the screen, polled every ESPERA seconds (0.02); the median of numbers.
SERVIDOR="senderos-banco-$$"
DIR=$(mktemp -d)
tm() { tmux -L "$SERVIDOR" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$DIR"' EXIT

ahora() { date +%s.%N; }
esperar() { # TEXT [seconds]
  local hasta=$(($(date +%s) + ${2:-900}))
  until tm capture-pane -p | grep -qF -- "$1"; do
    [ "$(date +%s)" -lt "$hasta" ] || { echo "sin respuesta: $1" >&2; tm capture-pane -p >&2; exit 1; }
    sleep "${ESPERA:-0.02}"
  done
}
# The median of the numbers on standard input, with the least and the greatest.
mediana() { sort -g | awk '{ v[NR] = $1 } END { printf "%.2f (%.2f-%.2f)", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR] }'; }
