#!/usr/bin/env bash
# The real program in a real terminal: introduction, menu, colours, leaving.
source "$(dirname "$0")/comun.sh"
SENDEROS=$1
SENDEROS2=$2

arrancar "$SENDEROS"
esperar "PROGRAMA PARA BUSCAR CAMINOS EN UN GRAFO"
esperar "┌────────────────────────────────────────────────┐"
teclas x
esperar "Elige una opcion del menu"
esperar "│Comprobar si existe algun camino entre dos nodos  │"
esperar "│¿Existe ciclo euleriano?                          │"
# The bar (black on light grey) sits on the first entry.
tm capture-pane -p -e | grep -F "Leer grafo" | grep -qE $'\e\\[(0;)?30;47m|\e\\[30m\e\\[47m|\e\\[47m\e\\[30m|\e\\[7m' \
  || { echo "FALLO: la barra del menu no se distingue" >&2; tm capture-pane -p -e | grep -F "Leer grafo" | cat -v >&2; exit 1; }
teclas Down Down Down Down Down Down Down Enter
estado_salida 0
# The last screen stays visible after the program ends.
esperar "Elige una opcion del menu"

# Esc in the first menu ends the program.
arrancar "$SENDEROS"
esperar "Pulsa cualquier tecla para seguir"
teclas Enter
esperar "Salir"
teclas Escape
estado_salida 0

# senderos2 has the Eulerian test second.
arrancar "$SENDEROS2"
esperar "Pulsa cualquier tecla"
teclas x
esperar "Salir"
pantalla | grep -A1 "│Leer grafo" | grep -qF "│¿Existe ciclo euleriano?" \
  || { echo "FALLO: senderos2 no tiene el euleriano segundo" >&2; pantalla >&2; exit 1; }
teclas Down Down Down Down Down Down Down Enter
estado_salida 0
echo "tmux inicio y salida: bien"
