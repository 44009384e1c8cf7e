#!/usr/bin/env bash
# Keys as a real terminal sends them, whatever TERM says: none ends the
# program by accident or types into a line; keypad mode after a suspension;
# typed characters that cannot go in a cell.
source "$(dirname "$0")/comun.sh"
SENDEROS=$(realpath "$1")

falla() { echo "FALLO: $*" >&2; pantalla >&2 || true; exit 1; }
al_menu() { esperar "Pulsa cualquier tecla"; teclas x; esperar "Salir"; }

# Keys without a meaning here, and keys that TERM may not describe as tmux
# sends them. In the menu none is Esc, which would end the program; in a
# line none types anything.
raras=(S-DC S-IC S-PPage S-NPage S-F12 C-F1 M-F1 C-S-Left M-Enter M-BSpace M-Tab M-Space M-DC M-, M-. M-/ M--)
otras=(F5 F6 F7 F8 F9 F11 F12 PPage NPage IC BTab C-Left S-Up)
# In a line Alt-Backspace and Ctrl-Left edit, as in readline.
raras_linea=("${raras[@]/M-BSpace/}")
otras_linea=("${otras[@]/C-Left/}")
for term in tmux-256color xterm-256color screen linux vt100; do
  TERM_PRUEBA=$term arrancar "$SENDEROS"
  al_menu
  teclas "${raras[@]}" "${otras[@]}" Home End DC
  teclas Enter
  esperar "( ENTER  para terminar )"
  tm send-keys -l a
  teclas ${raras_linea[@]} ${otras_linea[@]}
  tm send-keys -l b
  # Home and End as tmux sends them, whatever TERM says.
  teclas Home
  tm send-keys -l "<"
  teclas End
  tm send-keys -l ">"
  teclas Enter
  escribir c
  teclas Enter Enter
  esperar "Los eltos de la lista son:"
  esperar "│<ab> c "
  teclas s
  esperar "Salir"
  for _ in 1 2 3 4 5 6 7; do teclas Down; done
  teclas Enter
  estado_salida 0
  [ "$(campanas)" = 0 ] || falla "TERM=$term: campana sin motivo"
done

# Suspended and continued, and resized: the terminal is back in keypad
# transmit mode, as the program set it at start, and the keys typed after
# each (an arrow in the menu, Left in a line) do what they should. (In a
# pane without job control the stop itself is ignored; what the program
# does around it is not.)
arrancar "$SENDEROS"
al_menu
esperar_modo '#{keypad_cursor_flag}' 1
pid=$(pid_programa "$SENDEROS")
kill -s TSTP "$pid"
teclas Down Enter
esperar "Modulo de busqueda de un camino entre dos nodos"
esperar_modo '#{keypad_cursor_flag}' 1
kill -s CONT "$pid"
tm send-keys -l "ab"
teclas Left
tm send-keys -l "X"
esperar "│aXb"
esperar_modo '#{keypad_cursor_flag}' 1
tm resize-window -x 90 -y 30
teclas Left
tm send-keys -l "Y"
esperar "│aYXb"
esperar_modo '#{window_width}x#{keypad_cursor_flag}' 90x1
tm resize-window -x 80 -y 25
teclas Escape
estado_salida 0

# The same from an interactive shell, where the program really stops: the
# shell gets its own modes back, and fg gives the program its own.
con_shell 25 tmux-256color C.UTF-8
tm send-keys -l "$SENDEROS"
teclas Enter
al_menu
esperar_modo '#{keypad_cursor_flag}' 1
kill -s TSTP "$(pid_programa "$SENDEROS")"
esperar "listo$"
esperar_modo '#{keypad_cursor_flag}#{alternate_on}' 00
tm send-keys -l "fg"
teclas Enter
esperar "│Salir"
esperar_modo '#{keypad_cursor_flag}' 1
# An arrow in the menu and Left in a line.
teclas Down Enter
esperar "Modulo de busqueda de un camino entre dos nodos"
tm send-keys -l "ab"
teclas Left
tm send-keys -l "X"
esperar "│aXb"
teclas Escape
esperar "listo$"

# A character that takes no single cell is refused with the bell, so that
# the name is what the line shows; a letter and a combining accent, as a
# paste may bring them, are the one precomposed letter.
arrancar "$SENDEROS"
al_menu
teclas Enter
esperar "( ENTER  para terminar )"
tm send-keys -l "x日y"
esperar_campanas 1
tm send-keys -l $'\t'
esperar_campanas 2
teclas Enter
tm send-keys -l $'e\xcc\x81'
teclas Enter Enter Enter
esperar "Los eltos de la lista son:"
esperar "│xy é "
pantalla | grep -q $'\xc3\xa9 ' || falla "la e con tilde no se ha compuesto"
teclas s
esperar "Salir"
teclas Escape
estado_salida 0

# Without UTF-8 the bytes are read in the locale's character set: what it
# cannot show is refused the same way.
ENTORNO="LANG=C LC_ALL=C" arrancar "$SENDEROS"
al_menu
teclas Enter
esperar "( ENTER  para terminar )"
tm send-keys -l "añb"
esperar_campanas 1
teclas Enter
escribir c
teclas Enter Enter
esperar "Los eltos de la lista son:"
esperar "ab c "
teclas s
esperar "Salir"
teclas Escape
estado_salida 0
# ESCDELAY is how long an Esc waits for the rest of a key: with 300 ms, an
# Esc and "[A" 50 ms apart are Up (the bar back on "Leer grafo"); with the
# default 25 ms the same Esc is Esc alone, which ends the program.
esc_y_corchete_a() { teclas Down Escape; sleep 0.05; tm send-keys -l "[A"; }
ENTORNO="ESCDELAY=300" arrancar "$SENDEROS"
al_menu
esc_y_corchete_a
teclas Enter
esperar "( ENTER  para terminar )"
teclas Escape
esperar "Pulsa S para seguir"
teclas s
esperar "Salir"
teclas Escape
estado_salida 0
arrancar "$SENDEROS"
al_menu
esc_y_corchete_a
estado_salida 0
echo "tmux teclas: bien"
