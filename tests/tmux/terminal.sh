#!/usr/bin/env bash
# The real program against what real terminals and users do: UTF-8 names,
# resizing, signals, a terminal that goes away, misuse, no colours.
source "$(dirname "$0")/comun.sh"
SENDEROS=$(realpath "$1")

falla() { echo "FALLO: $*" >&2; pantalla >&2 || true; exit 1; }
al_menu() { esperar "Pulsa cualquier tecla"; teclas x; esperar "Salir"; }

# A UTF-8 graph typed and shown in the node list and in a path.
arrancar "$SENDEROS"
al_menu
teclas Enter
esperar "( ENTER  para terminar )"
for nombre in "Ávila" "Óscar" "Óscar" "¿α→ñ?"; do escribir "$nombre"; done
teclas Enter Enter
esperar "│Ávila Óscar ¿α→ñ? "
teclas s
esperar "Salir"
teclas Down Down Enter
escribir "Ávila"
escribir "¿α→ñ?"
esperar "│Ávila Óscar ¿α→ñ? "
teclas s
esperar "Salir"

# Alt-x in the menu is a key without a character, not Esc (which would end
# the program before the Enter that follows); Ctrl-Left at a pause is 0 and
# then 115, which the next pause reads as s.
teclas M-x
teclas Enter
esperar "( ENTER  para terminar )"
for nombre in a b b c c a; do escribir "$nombre"; done
teclas Enter Enter
esperar "│a b c "
teclas s
esperar "Salir"
for _ in 1 2 3 4 5 6; do teclas Down; done
teclas Enter
esperar "HAY CICLO"
esperar "│a b c "
teclas C-Left
esperar "Elige una opcion del menu"
esperar "│Salir"

# Too small a terminal: a message; large enough again: the screen as it was.
tm resize-window -x 60 -y 20
esperar "La ventana es demasiado pequeña"
tm resize-window -x 80 -y 24
esperar "Elige una opcion del menu"
pantalla | grep -q "demasiado" && falla "queda el aviso tras agrandar la ventana"
pantalla | grep -qF "│Salir                                             │" || falla "menu mal redibujado"
# Row 24 (the bottom of the outer frame) is cut off at 24 rows.
[ "$(pantalla | wc -l)" -le 24 ] || falla "mas de 24 filas"
tm resize-window -x 80 -y 25
esperar "└──────────────────────────────────────────────────────────────────────────────┘"
# While typing a name.
teclas Down Down Enter
esperar "Introduce los dos nodos"
tm send-keys -l "medio nombre"
esperar "medio nombre"
tm resize-window -x 50 -y 10
esperar "demasiado pequeña"
tm resize-window -x 80 -y 25
esperar "│medio nombre"
teclas Escape
estado_salida 0
modos_restaurados

# Signals sent with kill: the terminal restored, the status 128 + n.
for senal in TERM INT QUIT HUP; do
  arrancar "$SENDEROS"
  al_menu
  kill -s "$senal" "$(pid_programa "$SENDEROS")"
  case $senal in TERM) e=143 ;; INT) e=130 ;; QUIT) e=131 ;; HUP) e=129 ;; esac
  estado_salida "$e"
  modos_restaurados
done

# Suspended with SIGTSTP from an interactive shell: the shell gets the
# terminal back as it was; after fg the program redraws and carries on.
con_shell 25 tmux-256color C.UTF-8
tm send-keys -l "stty -g > $DIR/antes; $SENDEROS"
teclas Enter
al_menu
kill -s TSTP "$(pid_programa "$SENDEROS")"
esperar "listo$"
tm send-keys -l "stty -g > $DIR/despues"
teclas Enter
modos_restaurados
tm send-keys -l "fg"
teclas Enter
esperar "Elige una opcion del menu"
esperar "│Salir"
pid=$(pid_programa "$SENDEROS")
teclas Down Down Down Down Down Down Down Enter
esperar_fin "$pid"
tm send-keys -l 'echo $? > '"$DIR/estado"
teclas Enter
estado_salida 0

# The terminal goes away: the program ends instead of spinning.
arrancar "$SENDEROS"
al_menu
pid=$(pid_programa "$SENDEROS")
tm kill-server
# tmux takes a while to close the pty; a zombie (its shell gone first, and no
# one to reap it) has ended too.
for _ in $(seq 1 200); do vivo "$pid" || break; sleep 0.05; done
if vivo "$pid"; then
  ps -o pid,ppid,stat,wchan:32,etime,args -p "$pid" >&2
  cat "/proc/$pid/stack" >&2 2>/dev/null || true
  ls -l "/proc/$pid/fd" >&2 2>/dev/null || true
  kill -9 "$pid"
  falla "sigue vivo sin terminal"
fi

# Misuse.
salida=$("$SENDEROS" < /dev/null 2> "$DIR/err") && falla "sin terminal no deberia funcionar" || e=$?
[ "$e" = 1 ] && [ -z "$salida" ] && [ "$(wc -l < "$DIR/err")" = 1 ] || falla "sin terminal: estado $e"
"$SENDEROS" --nada < /dev/null > /dev/null 2> "$DIR/err" && falla "acepta una opcion desconocida" || e=$?
[ "$e" = 2 ] && grep -q "uso" "$DIR/err" || falla "con una opcion desconocida: estado $e"
for term in ninguno desconocido-xyz; do
  TERM_PRUEBA=$term arrancar "$SENDEROS"
  estado_salida 1
  [ -s "$DIR/errores" ] || falla "sin mensaje con TERM='$term'"
done

# No colours: the bar still stands out.
TERM_PRUEBA=vt100 arrancar "$SENDEROS"
al_menu
tm capture-pane -p -e | grep -F "Leer grafo" | grep -q $'\e\\[7m' || falla "sin colores la barra no se ve"
teclas Escape
estado_salida 0

# A locale without UTF-8: frames still lines, other characters readable.
ENTORNO="LANG=C LC_ALL=C" arrancar "$SENDEROS"
al_menu
# tmux keeps them as line-drawing characters: Shift Out, then l (corner) and q (line).
tm capture-pane -p -e | grep -q $'\x0elqqq' || falla "sin UTF-8 los marcos no son lineas"
pantalla | grep -q "?Existe ciclo euleriano?" || falla "sin UTF-8 el ¿ no se sustituye"
# The message of too small a terminal, in the letters it has.
tm resize-window -x 60 -y 20
esperar "La ventana es demasiado pequena:"
tm resize-window -x 80 -y 25
esperar "Elige una opcion del menu"
teclas Escape
estado_salida 0
# Memory runs out while a graph is pasted: the terminal comes back, a
# message, status 3. (Builds with AddressSanitizer cannot start under a
# memory limit; there the check is skipped.)
if (ulimit -v 40000; "$SENDEROS" x < /dev/null > /dev/null 2>&1; [ $? = 2 ]) 2> /dev/null; then
  awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "nodo%d\nnodo%d\n", i, i + 1; printf "\n\n" }' > "$DIR/grande.txt"
  ENTORNO="" arrancar bash -c "ulimit -v 40000; exec $SENDEROS"
  al_menu
  teclas Enter
  esperar "( ENTER  para terminar )"
  tm load-buffer "$DIR/grande.txt"
  tm paste-buffer -d
  for _ in $(seq 1 400); do [ -s "$DIR/estado" ] && break; sleep 0.05; done
  estado_salida 3
  modos_restaurados
  grep -q "memoria" "$DIR/errores" || falla "sin mensaje al agotarse la memoria"
fi
echo "tmux terminal: bien"
