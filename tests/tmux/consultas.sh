#!/usr/bin/env bash
# Queries from the command line in the real programs: answers on standard
# output whether it is a file, a pipe or a terminal, with no terminal needed;
# the exit statuses; a reader that goes away ends the program at once and
# quietly; the pictures Graphviz's dot and an XML parser accept.
source "$(dirname "$0")/comun.sh"
# The messages and answers below are the UTF-8 ones, whatever the caller's locale.
export LC_ALL=C.UTF-8
SENDEROS=$(realpath "$1")
SENDEROS2=$(realpath "$2")
EJEMPLOS=$(realpath "$(dirname "$0")/../../ejemplos")

falla() { echo "FALLO: $*" >&2; exit 1; }
ahora_ms() { echo $(($(date +%s%N) / 1000000)); }
# consulta ESPERADO ESTADO ARGUMENTO...: the program, without a terminal
# (a session of its own) and with nothing to read, writes ESPERADO on
# standard output, nothing on standard error, and ends with ESTADO.
consulta() {
  local esperado=$1 estado=$2 e=0
  shift 2
  setsid -w "$SENDEROS" "$@" < /dev/null > "$DIR/salida" 2> "$DIR/err" || e=$?
  [ "$e" = "$estado" ] || falla "$*: estado $e, se esperaba $estado ($(cat "$DIR/err"))"
  [ "$(cat "$DIR/salida")" = "$esperado" ] || falla "$*: $(cat "$DIR/salida")"
  [ ! -s "$DIR/err" ] || falla "$*: escribe en la salida de errores: $(cat "$DIR/err")"
}

consulta $'a\tb\tc' 0 --consulta=camino --desde=a --hasta=c "$EJEMPLOS/camino.txt"
consulta "no" 1 --consulta existe --desde c --hasta a "$EJEMPLOS/camino.txt"
consulta "" 1 --consulta=camino --desde=c --hasta=a "$EJEMPLOS/camino.txt"
consulta $'si\na\tb\tc\ta\tb\tc\ta' 0 --consulta=euleriano "$EJEMPLOS/euleriano.txt"
consulta $'a\tb\tc\ta\td\te\ta' 0 --consulta=circuito-euleriano "$EJEMPLOS/euleriano.txt"
consulta "el nodo a tiene 0 arcos de entrada y 1 de salida" 1 --consulta=circuito-euleriano "$EJEMPLOS/camino.txt"
consulta $'a\td\te' 0 --consulta=caminos-simples --desde=a --hasta=e --longitud-maxima=2 "$EJEMPLOS/euleriano.txt"
consulta $'gui\ncorrector\nlibc\ngraficos\ndiccionario\ndatos' 0 --consulta=alcanzables --desde=editor \
  "$EJEMPLOS/paquetes.txt"
consulta $'editor\ngui\ncorrector\ngraficos' 0 --consulta=antecesores --hasta=libc "$EJEMPLOS/paquetes.txt"
consulta "" 1 --consulta=antecesores --hasta=editor "$EJEMPLOS/paquetes.txt"
consulta $'a\tb\tc\nd\ne' 0 --consulta=componentes "$EJEMPLOS/ciclos.dot"
consulta $'a\tb\tc' 1 --consulta=orden-topologico "$EJEMPLOS/ciclos.dot"
# A pipe, into both programs: the same answers.
printf 'x y\ny x\n' | "$SENDEROS2" --consulta=hay-ciclos > "$DIR/salida" || falla "senderos2: estado $?"
[ "$(cat "$DIR/salida")" = si ] || falla "senderos2 desde una tuberia: $(cat "$DIR/salida")"
[ "$(printf 'x y\n' | "$SENDEROS" --salida=json --consulta=nodos - | tr -d '\n')" = '{"nodo":"x"}{"nodo":"y"}' ] ||
  falla "json desde la entrada estandar"

# A name that is no node: one warning on standard error, the status of the
# answer; in --consultas with its line, and in JSON a record of its own.
e=0
"$SENDEROS" --consulta=mas-corto --desde=a --hasta=nosuchpkg "$EJEMPLOS/camino.txt" > "$DIR/salida" 2> "$DIR/err" ||
  e=$?
[ "$e" = 1 ] && [ ! -s "$DIR/salida" ] &&
  [ "$(cat "$DIR/err")" = 'senderos: aviso: "nosuchpkg" no es un nodo del grafo' ] ||
  falla "nombre que no es un nodo: estado $e, $(cat "$DIR/err")"
e=0
printf 'existe\ta\tc\nhay-ciclos\nmas-corto\ta\tnada\n' |
  "$SENDEROS2" --consultas=- --salida=json "$EJEMPLOS/camino.txt" > "$DIR/salida" 2> "$DIR/err" || e=$?
[ "$e" = 0 ] && [ "$(cat "$DIR/err")" = 'senderos2: aviso: (entrada estándar):3: "nada" no es un nodo del grafo' ] &&
  [ "$(cat "$DIR/salida")" = '{"linea":1,"respuesta":true}
{"linea":2,"respuesta":false}
{"linea":3,"respuestas":0,"desconocidos":["nada"]}' ] || falla "cada línea en json: estado $e, $(cat "$DIR/salida" "$DIR/err")"

# Misuse: the usage, status 2, nothing on standard output.
for orden in "--consulta=otra" "--consulta=camino --desde=a" "--consulta=hay-ciclos --hasta=a" \
  "--consulta=longitud --longitud=32768 --desde=a --hasta=a" "--desde=a" "--consulta=nodos --salida=png" \
  "--consulta=alcanzables" "--consulta=componentes --hasta=a"; do
  e=0
  # shellcheck disable=SC2086
  "$SENDEROS" $orden "$EJEMPLOS/camino.txt" < /dev/null > "$DIR/salida" 2> "$DIR/err" || e=$?
  [ "$e" = 2 ] && grep -q "^uso: senderos " "$DIR/err" && [ ! -s "$DIR/salida" ] || falla "$orden: estado $e"
done
# A graph file with a problem, or that cannot be read: its line, status 2.
printf 'a b\nsolo\n' > "$DIR/malo.txt"
e=0
"$SENDEROS" --consulta=nodos "$DIR/malo.txt" > "$DIR/salida" 2> "$DIR/err" || e=$?
[ "$e" = 2 ] && [ "$(cat "$DIR/err")" = "senderos: $DIR/malo.txt:2: la línea tiene un solo nombre" ] ||
  falla "fichero con errores: estado $e, $(cat "$DIR/err")"
e=0
"$SENDEROS" --consulta=nodos "$DIR/no-existe" 2> /dev/null || e=$?
[ "$e" = 2 ] || falla "fichero que no existe: estado $e"
# A bad line of --consultas, before any answer.
printf 'nodos\ncamino\ta\n' > "$DIR/consultas"
e=0
"$SENDEROS" --consultas="$DIR/consultas" "$EJEMPLOS/camino.txt" > "$DIR/salida" 2> "$DIR/err" || e=$?
[ "$e" = 2 ] && [ ! -s "$DIR/salida" ] &&
  [ "$(cat "$DIR/err")" = "senderos: $DIR/consultas:2: la consulta camino lleva 2 argumentos (desde, hasta), no 1" ] ||
  falla "linea de consultas mal escrita: estado $e, $(cat "$DIR/err")"
# The program's words in the locale's character set: as written in UTF-8,
# the same letters without their accents in C, and Latin-1's own bytes in a
# Latin-1 locale (compiled here; left out where localedef cannot).
printf 'a b\nb a\nc d\nd c\n' > "$DIR/partido.txt"
printf 'nodos\ncircuito-euleriano\n' > "$DIR/consultas"
# en_locale LOCALE LINEA OPCION LINEAS MOTIVO: what a bad file, an unknown
# option, --help and the reason of an answer in text say under LOCALE, each
# given as printf's format; the JSON stays UTF-8.
en_locale() {
  local loc=$1 linea motivo e
  shift
  linea=$(printf "$1") motivo=$(printf "$4")
  e=0
  LC_ALL=$loc "$SENDEROS" --consulta=nodos "$DIR/malo.txt" 2> "$DIR/err" > /dev/null || e=$?
  [ "$e" = 2 ] && LC_ALL=C grep -qxF "senderos: $DIR/malo.txt:2: $linea" "$DIR/err" ||
    falla "$loc: fichero con errores: $(cat "$DIR/err")"
  LC_ALL=$loc "$SENDEROS" --nada 2> "$DIR/err" && falla "$loc: acepta --nada"
  LC_ALL=C grep -qxF "senderos: $(printf "$2") desconocida: --nada" "$DIR/err" ||
    falla "$loc: opción desconocida: $(head -1 "$DIR/err")"
  LC_ALL=$loc "$SENDEROS" --help > "$DIR/salida"
  LC_ALL=C grep -qF "$(printf "$3")" "$DIR/salida" || falla "$loc: --help"
  LC_ALL=$loc "$SENDEROS" --consultas="$DIR/consultas" "$DIR/partido.txt" > "$DIR/salida" || :
  LC_ALL=C grep -qxF "$motivo" "$DIR/salida" || falla "$loc: el motivo: $(cat "$DIR/salida")"
  LC_ALL=C grep -qF "$(printf "$5")" "$DIR/salida" || falla "$loc: la cabecera: $(cat "$DIR/salida")"
  LC_ALL=$loc "$SENDEROS" --consulta=circuito-euleriano --salida=json "$DIR/partido.txt" > "$DIR/salida" || :
  grep -qF '"motivo":"los arcos no están todos' "$DIR/salida" || falla "$loc: json: $(cat "$DIR/salida")"
}
en_locale C.UTF-8 'la línea tiene un solo nombre' 'opción' 'opción "Leer grafo"' \
  'los arcos no están todos en una misma parte fuertemente conexa' '==> línea 2: circuito-euleriano <=='
en_locale C 'la linea tiene un solo nombre' 'opcion' 'opcion "Leer grafo"' \
  'los arcos no estan todos en una misma parte fuertemente conexa' '==> linea 2: circuito-euleriano <=='
LC_ALL=C "$SENDEROS" --help | LC_ALL=C grep -q $'[\x80-\xff]' && falla "C: --help con bytes que no son ASCII"
mkdir "$DIR/locales"
if localedef -i es_ES -f ISO-8859-1 "$DIR/locales/es_ES.ISO-8859-1" > /dev/null 2>&1; then
  LOCPATH="$DIR/locales" en_locale es_ES.ISO-8859-1 'la l\xednea tiene un solo nombre' 'opci\xf3n' \
    'opci\xf3n "Leer grafo"' 'los arcos no est\xe1n todos en una misma parte fuertemente conexa' \
    '==> l\xednea 2: circuito-euleriano <=='
else
  echo "sin localedef: no se prueba un locale Latin-1"
fi

# A file of queries that never ends a line is refused at once.
e=0
timeout 20 "$SENDEROS" --consultas=/dev/zero "$EJEMPLOS/camino.txt" > "$DIR/salida" 2> "$DIR/err" || e=$?
[ "$e" = 2 ] && [ ! -s "$DIR/salida" ] &&
  [ "$(cat "$DIR/err")" = "senderos: /dev/zero:1: la línea tiene más de 65536 bytes, más que cualquier consulta" ] ||
  falla "--consultas=/dev/zero: estado $e, $(head -c 300 "$DIR/err")"
# Answers that cannot be written: a standard output that is closed is said
# before the graph is loaded, even one that does not exist.
for fichero in "$EJEMPLOS/camino.txt" "$DIR/no-existe"; do
  e=0
  "$SENDEROS" --consulta=nodos "$fichero" >&- 2> "$DIR/err" || e=$?
  [ "$e" = 2 ] && [ "$(cat "$DIR/err")" = "senderos: no se pueden escribir las respuestas: Bad file descriptor" ] ||
    falla "salida cerrada ($fichero): estado $e, $(cat "$DIR/err")"
done
e=0
"$SENDEROS" --consulta=nodos "$EJEMPLOS/camino.txt" > /dev/full 2> "$DIR/err" || e=$?
[ "$e" = 2 ] && grep -q "^senderos: no se pueden escribir las respuestas: " "$DIR/err" || falla "/dev/full: estado $e"

# Memory runs out: status 3. (Skipped where the build cannot start under a
# memory limit, as with AddressSanitizer.)
if (ulimit -v 40000; "$SENDEROS" x y < /dev/null > /dev/null 2>&1; [ $? = 2 ]) 2> /dev/null; then
  awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "nodo%d\tnodo%d\n", i, i + 1 }' > "$DIR/grande.txt"
  e=0
  (ulimit -v 60000; exec "$SENDEROS" --consulta=hay-ciclos "$DIR/grande.txt") > /dev/null 2> "$DIR/err" || e=$?
  [ "$e" = 3 ] || falla "sin memoria: estado $e, $(cat "$DIR/err")"
  rm -f "$DIR/grande.txt"
  # A DOT file: cgraph out of memory is the same message, never a signal.
  awk 'BEGIN { printf "digraph{"; for (i = 0; i < 300000; i++) printf "n%d->n%d;", i, i + 1; print "}" }' > "$DIR/grande.dot"
  e=0
  (ulimit -v 60000; exec "$SENDEROS" --consulta=nodos "$DIR/grande.dot") > /dev/null 2> "$DIR/err" || e=$?
  [ "$e" = 3 ] && [ "$(cat "$DIR/err")" = "senderos: $DIR/grande.dot: no queda memoria para cargar el grafo" ] ||
    falla "DOT sin memoria: estado $e, $(cat "$DIR/err")"
  rm -f "$DIR/grande.dot"
fi
# A small DOT file that asks for far more than its size: refused at once,
# as a file with a problem.
awk 'BEGIN { printf "digraph { "; for (i = 0; i < 1000; i++) printf "n%d -> { ", i; printf "x"; for (i = 0; i < 1000; i++) printf " }"; print " }" }' > "$DIR/hondo.dot"
e=0
"$SENDEROS" --consulta=nodos "$DIR/hondo.dot" > /dev/null 2> "$DIR/err" || e=$?
[ "$e" = 2 ] && grep -q "^senderos: $DIR/hondo.dot: el fichero DOT necesita más memoria de la razonable para su tamaño" "$DIR/err" ||
  falla "DOT anidado: estado $e, $(cat "$DIR/err")"

# primera_linea QUE IGNORADA ARGUMENTO...: through head -1 the program's
# first line, which starts a0 b0 a1 b1, comes at once, and the program ends
# as soon as its reader does, by SIGPIPE and without a word; also when
# SIGPIPE is ignored (IGNORADA si), as some callers leave it.
primera_linea() {
  local que=$1 ignorada=$2 t0 t1 linea
  shift 2
  t0=$(ahora_ms)
  linea=$(
    [ "$ignorada" = no ] || trap '' PIPE
    "$SENDEROS" "$@" 2> "$DIR/err" | head -1
    echo "estado ${PIPESTATUS[0]}"
  )
  t1=$(ahora_ms)
  [[ $linea == $'a0\tb0\ta1\tb1\t'* ]] || falla "head -1 sobre $que: $linea"
  grep -q "^estado 141$" <<<"$linea" || falla "head -1 sobre $que, SIGPIPE ignorada $ignorada: $(tail -n 1 <<<"$linea")"
  [ ! -s "$DIR/err" ] || falla "head -1 sobre $que: dice $(cat "$DIR/err")"
  [ $((t1 - t0)) -lt 5000 ] || falla "head -1 sobre $que tarda $((t1 - t0)) ms"
  echo "head -1 sobre $que (SIGPIPE ignorada: $ignorada): $((t1 - t0)) ms"
}
# 2^30 walks of 60 arcs.
awk 'BEGIN { for (i = 0; i < 30; i++) printf "a%d b%d\na%d c%d\nb%d a%d\nc%d a%d\n", i, i, i, i, i, i + 1, i, i + 1 }' \
  > "$DIR/doble.txt"
for ignorada in no si; do
  primera_linea "2^30 paseos" $ignorada --consulta=longitud --longitud=60 --desde=a0 --hasta=a30 "$DIR/doble.txt"
done
# 2^67 (more than 10^20) simple paths, and as many simple cycles once the
# end goes back to the start.
awk 'BEGIN { for (i = 0; i < 67; i++) printf "a%d b%d\na%d c%d\nb%d a%d\nc%d a%d\n", i, i, i, i, i, i + 1, i, i + 1 }' \
  > "$DIR/rombos.txt"
primera_linea "2^67 caminos simples" no --consulta=caminos-simples --desde=a0 --hasta=a67 "$DIR/rombos.txt"
echo "a67 a0" >> "$DIR/rombos.txt"
primera_linea "2^67 ciclos simples" no --consulta=ciclos-simples "$DIR/rombos.txt"
# Every node a chain of 200000 arcs reaches: the first one at once, and
# the end as soon as the reader goes.
awk 'BEGIN { for (i = 0; i < 200000; i++) printf "c%d c%d\n", i, i + 1 }' > "$DIR/cadena.txt"
for ignorada in no si; do
  t0=$(ahora_ms)
  linea=$(
    [ "$ignorada" = no ] || trap '' PIPE
    "$SENDEROS" --consulta=alcanzables --desde=c0 "$DIR/cadena.txt" 2> "$DIR/err" | head -1
    echo "estado ${PIPESTATUS[0]}"
  )
  t1=$(ahora_ms)
  [ "$linea" = $'c1\nestado 141' ] && [ ! -s "$DIR/err" ] ||
    falla "head -1 sobre alcanzables, SIGPIPE ignorada $ignorada: $linea $(cat "$DIR/err")"
  [ $((t1 - t0)) -lt 5000 ] || falla "head -1 sobre alcanzables tarda $((t1 - t0)) ms"
  echo "head -1 sobre alcanzables (SIGPIPE ignorada: $ignorada): $((t1 - t0)) ms"
done
# A reader that goes away while the search has not yet found an answer.
awk 'BEGIN { for (i = 0; i < 100000; i++) printf "s\td%d\nd%d\tt\n", i, i; printf "s\ts\n" }' > "$DIR/estrella.txt"
t0=$(ahora_ms)
"$SENDEROS" --consulta=longitud --longitud=32767 --desde=s --hasta=t "$DIR/estrella.txt" | true || :
t1=$(ahora_ms)
[ $((t1 - t0)) -lt 5000 ] || falla "un lector que se va: $((t1 - t0)) ms"
echo "lector que se va en plena busqueda: $((t1 - t0)) ms"
# An answer found goes out at once, even with a long search behind it: the
# first query's answer, while the second computes for many seconds.
cat "$EJEMPLOS/camino.txt" >> "$DIR/estrella.txt"
printf 'camino\ta\tc\nlongitud\t32767\ts\tt\n' > "$DIR/consultas"
t0=$(ahora_ms)
lineas=$("$SENDEROS" --consultas="$DIR/consultas" "$DIR/estrella.txt" | head -2 || :)
t1=$(ahora_ms)
[ "$lineas" = $'==> línea 1: camino a c <==\na\tb\tc' ] || falla "la primera respuesta no sale: $lineas"
[ $((t1 - t0)) -lt 5000 ] || falla "la primera respuesta tarda $((t1 - t0)) ms"
echo "primera respuesta con una busqueda larga detras: $((t1 - t0)) ms"

# Pictures: dot lays out the DOT; the SVG is well-formed XML.
"$SENDEROS" --consulta=camino --desde=a --hasta=e --salida=dot "$EJEMPLOS/euleriano.txt" > "$DIR/camino.dot" ||
  falla "dot: estado $?"
"$SENDEROS" --consulta=mas-corto --desde=b --hasta=d --salida=dot "$EJEMPLOS/euleriano.txt" > "$DIR/corto.dot" ||
  falla "dot de mas-corto: estado $?"
if command -v dot > /dev/null; then
  for f in camino corto; do
    dot -Tsvg "$DIR/$f.dot" > /dev/null 2> "$DIR/err" && [ ! -s "$DIR/err" ] || falla "dot -Tsvg $f: $(cat "$DIR/err")"
  done
fi
"$SENDEROS" --consulta=ciclo --desde="A Coruña" --salida=svg "$EJEMPLOS/ciudades.dot" > "$DIR/ciclo.svg" 2> "$DIR/err" ||
  falla "svg: estado $?"
if command -v xmllint > /dev/null; then xmllint --noout "$DIR/ciclo.svg" || falla "xmllint"; fi
grep -q "</svg>" "$DIR/ciclo.svg" || falla "svg sin cerrar"

# A picture too large to lay out: said, status 2, nothing written.
awk 'BEGIN { for (i = 0; i < 700; i++) printf "c%d c%d\n", i, i + 1 }' > "$DIR/cadena.txt"
e=0
"$SENDEROS" --consulta=camino --desde=c0 --hasta=c700 --salida=svg "$DIR/cadena.txt" > "$DIR/salida" 2> "$DIR/err" || e=$?
[ "$e" = 2 ] && [ ! -s "$DIR/salida" ] &&
  grep -q "^senderos: la respuesta 1 es demasiado grande para dibujarla: 701 nodos, más de los 100 que se leen en una pantalla" "$DIR/err" ||
  falla "dibujo demasiado grande: estado $e, $(cat "$DIR/err")"

# A terminal as standard output: the same lines.
arrancar "$SENDEROS" --consulta=camino --desde=a --hasta=c "$EJEMPLOS/camino.txt"
estado_salida 0
pantalla | grep -qE "^a +b +c$" || falla "en un terminal: $(pantalla)"
echo "tmux consultas: bien"
