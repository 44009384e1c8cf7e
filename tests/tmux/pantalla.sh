#!/usr/bin/env bash
# The terminal the program draws on: one that cannot place the cursor, one
# too small, and what stays on it when the program ends.
source "$(dirname "$0")/comun.sh"
SENDEROS=$(realpath "$1")
SENDEROS2=$(realpath "$2")

falla() { echo "FALLO: $*" >&2; pantalla >&2 || true; exit 1; }
al_menu() { esperar "Pulsa cualquier tecla"; teclas x; esperar "Salir"; }

# No cursor addressing: refused as an unknown TERM is, in one line.
TERM_PRUEBA=dumb arrancar "$SENDEROS"
estado_salida 1
[ "$(wc -l < "$DIR/errores")" = 1 ] && grep -q "dumb" "$DIR/errores" || falla "TERM=dumb: $(cat "$DIR/errores")"

# Too small: the whole terminal holds the message and nothing else, the
# message fits and names the program; keys meanwhile ring the bell and do
# nothing; large enough again, the screen as it was.
arrancar "$SENDEROS2"
al_menu
tm resize-window -x 30 -y 5
esperar "senderos2 necesita 80x24."
[ "$(pantalla)" = "$(printf 'Ventana demasiado pequeña:\nsenderos2 necesita 80x24.\n\n\n')" ] \
  || falla "a 30x5 queda algo mas que el aviso"
teclas Enter Down Enter
esperar_campanas 1
tm resize-window -x 60 -y 20
esperar "La ventana es demasiado pequeña:"
esperar "senderos2 necesita al menos 80 columnas y 24 filas."
[ "$(pantalla | grep -c .)" = 2 ] || falla "a 60x20 queda algo mas que el aviso"
tm resize-window -x 80 -y 25
esperar "│Salir"
pantalla | grep -q "para terminar\|demasiado" && falla "tras agrandar no es el menu"
tm capture-pane -p -e | grep -F "Leer grafo" | grep -qE $'\e\\[30m\e\\[47m' || falla "la barra se ha movido"
teclas Enter
esperar "( ENTER  para terminar )"
teclas Escape
esperar "Pulsa S para seguir"
teclas s
esperar "Salir"
teclas Escape
estado_salida 0

# The last screen stays exactly as the program showed it, colours and frames
# included, with the shell's prompt on the line below; only that prompt
# scrolls it, and only on a terminal of 25 rows. Option 5 in the first turn
# and a key at its pause: the program ends on the screen it showed.
final() {  # ROWS LOCALE [TERM]
  rm -f "$DIR/estado"
  con_shell "$1" "${3:-tmux-256color}" "$2"
  tm send-keys -l "$SENDEROS"
  teclas Enter
  al_menu
  teclas Down Down Down Down Enter
  esperar "Pulsa S para seguir"
  local durante
  durante=$(tm capture-pane -p -e -S 0 -E 24)
  teclas x
  # 26 rows or more: the prompt on row 25 and nothing moved; 25: on row 24,
  # with the top row scrolled off by it.
  local indicador=$(($1 > 25 ? 25 : 24)) desplazadas=$(($1 > 25 ? 0 : 1))
  for _ in $(seq 1 100); do [ "$(tm capture-pane -p -S $indicador -E $indicador)" = 'listo$' ] && break; sleep 0.05; done
  [ "$(tm capture-pane -p -S $indicador -E $indicador)" = 'listo$' ] || falla "$1 filas, $2: el indicador no esta bajo la pantalla"
  [ "$(tm display-message -p '#{history_size}')" = $desplazadas ] || falla "$1 filas, $2: se ha desplazado de mas"
  local despues
  despues=$(tm capture-pane -p -e -S $((-desplazadas)) -E $((24 - desplazadas)))
  [ "$despues" = "$durante" ] || {
    diff <(echo "$durante" | cat -v) <(echo "$despues" | cat -v) >&2
    falla "$1 filas, $2: la pantalla final no es la ultima"
  }
  tm send-keys -l 'echo $? > '"$DIR/estado"
  teclas Enter
  estado_salida 0
}
final 26 C.UTF-8
final 25 C.UTF-8
final 30 C
# A terminal without line drawing (its description does not match tmux, so
# only what stays is compared): frames of + - |.
rm -f "$DIR/estado"
con_shell 26 mach C
tm send-keys -l "$SENDEROS"
teclas Enter
al_menu
teclas Down Down Down Down Enter
esperar "Pulsa S para seguir"
teclas x
esperar_fila() {  # ROW TEXT
  for _ in $(seq 1 100); do [ "$(tm capture-pane -p -S "$1" -E "$1")" = "$2" ] && return 0; sleep 0.05; done
  falla "la fila $1 no es: $2"
}
esperar_fila 25 'listo$'
marco="+$(printf -- '-%.0s' $(seq 1 78))+"
esperar_fila 0 "$marco"
esperar_fila 24 "$marco"
tm capture-pane -p -S 9 -E 9 | grep -q "^|.*|$" || falla "sin caracteres de lineas los lados no son |"
echo "tmux pantalla: bien"
