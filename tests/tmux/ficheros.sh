#!/usr/bin/env bash
# Graphs from files and pipes in the real program: the loaded graph answers,
# keys come from the terminal when standard input is the graph, and a bad
# file is reported in one line before the terminal is touched.
source "$(dirname "$0")/comun.sh"
SENDEROS=$(realpath "$1")
SENDEROS2=$(realpath "$2")
EJEMPLOS=$(realpath "$(dirname "$0")/../../ejemplos")

falla() { echo "FALLO: $*" >&2; pantalla >&2 || true; cat "$DIR/errores" >&2 2>/dev/null || true; exit 1; }
al_menu() { esperar "Pulsa cualquier tecla"; teclas x; esperar "│Salir"; }

# A file named on the command line: the menu opens on the first query;
# option 3 from a to c. "Leer grafo" asks before dropping the file's graph:
# x goes back to the menu, s on to the graph input.
arrancar "$SENDEROS" "$EJEMPLOS/camino.txt"
al_menu
teclas Down Enter
esperar "Introduce los dos nodos"
escribir a
escribir c
esperar "│a b c "
teclas s
esperar "│Salir"
teclas Up Enter
esperar "Pulsa S para leer otro grafo, otra tecla para volver al menu"
pantalla | grep -qF "│$EJEMPLOS/camino.txt" || falla "no nombra el fichero"
teclas x
esperar "│Salir"
pantalla | grep -qF "El grafo actual" && falla "la pregunta sigue en pantalla"
teclas Up Enter
esperar "Pulsa S para leer otro grafo"
teclas S
esperar "( ENTER  para terminar )"
teclas Escape
esperar "Los eltos de la lista son:"
teclas s
esperar "│Salir"
teclas Escape
estado_salida 0
modos_restaurados

# A pipe: the graph from standard input, the keys from the terminal; a DOT
# file, in senderos2, where option 7 is the second entry.
arrancar bash -c "cat '$EJEMPLOS/ciudades.dot' | '$SENDEROS2'"
al_menu
teclas Enter
esperar "lista de nodos :"
lista=$(pantalla | grep -F "lista de nodos :")
teclas s
esperar "│Salir"
teclas Escape
estado_salida 0
[ -n "$lista" ] || falla "sin lista de nodos"

# "-" on a terminal: the graph typed there until Ctrl-D, then the program.
arrancar "$SENDEROS" -
tm send-keys -l "uno dos"
teclas Enter
tm send-keys -l "dos uno"
teclas Enter C-d
al_menu
for _ in 1 2 3 4 5; do teclas Down; done
teclas Enter
esperar "lista de nodos :uno dos "
teclas s
esperar "│Salir"
teclas Escape
estado_salida 0

# Standard input is read from where it stands: after the line a shell read
# from it, in a regular file as in a pipe.
printf 'x y\na b\n' > "$DIR/dos.txt"
for entrada in "< '$DIR/dos.txt'" "< <(cat '$DIR/dos.txt')"; do
  arrancar bash -c "{ read -r x; exec '$SENDEROS' -; } $entrada"
  al_menu
  for _ in 1 2 3 4 5; do teclas Down; done
  teclas Enter
  esperar "lista de nodos :"
  pantalla | grep -qF "lista de nodos :a b " || falla "$entrada: $(pantalla | grep -F 'lista de nodos')"
  teclas s
  esperar "│Salir"
  teclas Escape
  estado_salida 0
done

# A closed standard input cannot be read: one line and status 1, nothing
# drawn (the terminal is not opened in its place).
arrancar bash -c "exec '$SENDEROS' <&-"
estado_salida 1
[ "$(cat "$DIR/errores")" = "senderos: (entrada estándar): Bad file descriptor" ] ||
  falla "entrada cerrada: $(cat "$DIR/errores")"
[ "$(tm display-message -p '#{alternate_on}')" = 0 ] || falla "entrada cerrada: ha tocado el terminal"

# A bad file: one line on standard error, status 1, and the terminal as it
# was (never switched to the program's screen).
printf 'a b\n# comentario\nsolo\n' > "$DIR/malo.txt"
arrancar "$SENDEROS" "$DIR/malo.txt"
estado_salida 1
modos_restaurados
[ "$(cat "$DIR/errores")" = "senderos: $DIR/malo.txt:3: la línea tiene un solo nombre" ] ||
  falla "mensaje: $(cat "$DIR/errores")"
[ "$(tm display-message -p '#{alternate_on}')" = 0 ] || falla "ha tocado el terminal"
arrancar "$SENDEROS" "$DIR/no-existe.txt"
estado_salida 1
grep -q "^senderos: $DIR/no-existe.txt: " "$DIR/errores" || falla "fichero que no existe: $(cat "$DIR/errores")"

# Memory runs out while a file loads: one line, status 3, the terminal as it
# was. (Skipped where the build cannot start under a memory limit, as with
# AddressSanitizer.)
if (ulimit -v 40000; "$SENDEROS" x y < /dev/null > /dev/null 2>&1; [ $? = 2 ]) 2> /dev/null; then
  awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "nodo%d\tnodo%d\n", i, i + 1 }' > "$DIR/grande.txt"
  ENTORNO="" arrancar bash -c "ulimit -v 60000; exec $SENDEROS $DIR/grande.txt"
  for _ in $(seq 1 200); do [ -s "$DIR/estado" ] && break; sleep 0.05; done
  estado_salida 3
  modos_restaurados
  [ "$(cat "$DIR/errores")" = "senderos: $DIR/grande.txt: no queda memoria para cargar el grafo" ] ||
    falla "sin memoria: $(cat "$DIR/errores")"
  [ "$(tm display-message -p '#{alternate_on}')" = 0 ] || falla "sin memoria: ha tocado el terminal"
  # A DOT file: the same, never a signal.
  awk 'BEGIN { printf "digraph{"; for (i = 0; i < 300000; i++) printf "n%d->n%d;", i, i + 1; print "}" }' > "$DIR/grande.dot"
  ENTORNO="" arrancar bash -c "ulimit -v 60000; exec $SENDEROS $DIR/grande.dot"
  for _ in $(seq 1 200); do [ -s "$DIR/estado" ] && break; sleep 0.05; done
  estado_salida 3
  [ "$(cat "$DIR/errores")" = "senderos: $DIR/grande.dot: no queda memoria para cargar el grafo" ] ||
    falla "DOT sin memoria: $(cat "$DIR/errores")"
  rm -f "$DIR/grande.txt" "$DIR/grande.dot"
fi

# Help and version, with no terminal at all.
"$SENDEROS" --help < /dev/null > "$DIR/ayuda" 2>&1 || falla "--help: estado $?"
grep -q -- "--formato" "$DIR/ayuda" || falla "--help sin --formato"
"$SENDEROS2" --version < /dev/null | grep -qE "^senderos2 [0-9]+\.[0-9]+" || falla "--version: $("$SENDEROS2" --version)"
"$SENDEROS" a b < /dev/null > /dev/null 2> "$DIR/err" && falla "dos ficheros" || e=$?
[ "$e" = 2 ] && grep -q "^uso: senderos " "$DIR/err" || falla "dos ficheros: estado $e"
echo "tmux ficheros: bien"
