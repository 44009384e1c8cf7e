#!/usr/bin/env bash
# Types a small graph and runs a query in each program.
source "$(dirname "$0")/comun.sh"

consulta() {  # PROGRAMA BAJADAS_HASTA_LA_OPCION_3
  arrancar "$1"
  esperar "Pulsa cualquier tecla"
  teclas x
  esperar "Salir"
  teclas Enter
  esperar "( ENTER  para terminar )"
  for nombre in a b b c; do escribir "$nombre"; done
  teclas Enter Enter
  esperar "Los eltos de la lista son:"
  esperar "│a b c "
  teclas s
  esperar "Salir"
  for _ in $(seq 1 "$2"); do teclas Down; done
  teclas Enter
  esperar "Introduce los dos nodos"
  escribir a
  escribir c
  esperar "El camino es:"
  esperar "│a b c "
  esperar "Pulsa S para seguir"
  teclas s
  esperar "Salir"
  for _ in $(seq 1 7); do teclas Down; done
  teclas Enter
  estado_salida 0
}

consulta "$1" 2
consulta "$2" 3

# In option 3 Tab completes a node's name and Up brings back the names typed
# before; --registro keeps the answer in its file.
arrancar "$1" --registro="$DIR/registro.txt"
esperar "Pulsa cualquier tecla"
teclas x
esperar "Salir"
teclas Enter
esperar "( ENTER  para terminar )"
for nombre in madrid barco barco barca; do escribir "$nombre"; done
teclas Enter Enter
esperar "│madrid barco barca "
teclas s
esperar "Salir"
teclas Down Down Enter
esperar "Introduce los dos nodos"
tm send-keys -l "ma"
teclas Tab
esperar "│madrid "
teclas Enter Up Up
esperar "│barca "
teclas Enter
esperar "│madrid barco barca "
[ "$(campanas)" = 0 ] || { echo "FALLO: campana sin motivo" >&2; exit 1; }
teclas s
esperar "Salir"
teclas Escape
estado_salida 0
grep -qx $'madrid\tbarco\tbarca\t' "$DIR/registro.txt" || { echo "FALLO: el registro no tiene el camino" >&2; cat "$DIR/registro.txt" >&2; exit 1; }

# A record that cannot be opened: one line, status 1, the terminal untouched.
arrancar "$1" --registro="$DIR/no/existe.txt"
estado_salida 1
[ "$(cat "$DIR/errores")" = "senderos: $DIR/no/existe.txt: No such file or directory" ] || {
  echo "FALLO: el error del registro: $(cat "$DIR/errores")" >&2
  exit 1
}
modos_restaurados
# A FIFO that nobody reads cannot be opened at once: refused the same way,
# never waited on.
mkfifo "$DIR/tuberia"
arrancar "$1" --registro="$DIR/tuberia"
estado_salida 1
[ "$(cat "$DIR/errores")" = "senderos: $DIR/tuberia: es una tubería que nadie lee" ] || {
  echo "FALLO: el registro en una tubería sin lector: $(cat "$DIR/errores")" >&2
  exit 1
}
modos_restaurados
# A record that a full disk cuts: the bell at the failure, and at the end,
# with the terminal back, the line that says so and status 1.
arrancar "$1" --registro=/dev/full
esperar "Pulsa cualquier tecla"
teclas x
esperar "Salir"
teclas Down Down Down Down Enter
esperar "Pulsa S para seguir"
esperar_campanas 1
teclas s
esperar "Salir"
teclas Escape
estado_salida 1
modos_restaurados
[ "$(cat "$DIR/errores")" = "senderos: /dev/full: el registro quedó cortado: No space left on device" ] || {
  echo "FALLO: el registro cortado: $(cat "$DIR/errores")" >&2
  exit 1
}
echo "tmux grafo y consulta: bien"
