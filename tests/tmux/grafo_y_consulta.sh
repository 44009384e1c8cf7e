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
echo "tmux grafo y consulta: bien"
