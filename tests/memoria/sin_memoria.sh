#!/usr/bin/env bash
# Memory that runs out anywhere in the real program ends it with the memory
# message and status 3, never "terminate called" and SIGABRT: allocations
# past a size fail (the library given, put before the C library), at a
# chosen place of query mode and of the interactive program.
set -uo pipefail
SENDEROS=$(realpath "$1")
FALLAR=$(realpath "$2")
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
falla() { echo "FALLO: $*" >&2; exit 1; }

# sin_memoria DESDE ESPERADO ARGUMENTO...: allocations of DESDE bytes or more
# fail; the program ends with status 3 and the one line ESPERADO.
sin_memoria() {
  local desde=$1 esperado=$2 e=0
  shift 2
  LD_PRELOAD=$FALLAR SENDEROS_SIN_MEMORIA_DESDE=$desde "$SENDEROS" "$@" < /dev/null > "$DIR/salida" 2> "$DIR/err" || e=$?
  [ "$e" = 3 ] && [ "$(cat "$DIR/err")" = "$esperado" ] || falla "$*: estado $e, $(head -c 300 "$DIR/err")"
}

printf 'a b\n' > "$DIR/g.txt"
# The library lets the program run when nothing is that large.
LD_PRELOAD=$FALLAR SENDEROS_SIN_MEMORIA_DESDE=2097152 "$SENDEROS" --consulta=nodos "$DIR/g.txt" > "$DIR/salida" ||
  falla "sin nada grande: estado $?"
[ "$(cat "$DIR/salida")" = $'a\nb' ] || falla "sin nada grande: $(cat "$DIR/salida")"

# Query mode, while the file of queries is read, before the graph loads.
awk 'BEGIN { for (i = 0; i < 300000; i++) print "existe\ta\tb" }' > "$DIR/consultas"
sin_memoria 2097152 "senderos: no queda memoria para seguir" --consultas="$DIR/consultas" "$DIR/g.txt"
# The interactive program, while it reads its command line.
sin_memoria 65536 "senderos: no queda memoria para seguir" "$(head -c 100000 /dev/zero | tr '\0' x)"
echo "sin memoria: bien"
