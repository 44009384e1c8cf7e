#!/usr/bin/env bash
# Saved graphs in the real programs: --guardar and --comprobar with their
# statuses; the queries and the menu on a saved graph as on its text; bad
# files refused in one line with the status of a bad file; a file cut while
# the menu uses it ends the program with the terminal put back and one line.
source "$(dirname "$0")/comun.sh"
SENDEROS=$(realpath "$1")
EJEMPLOS=$(realpath "$(dirname "$0")/../../ejemplos")

falla() { echo "FALLO: $*" >&2; pantalla >&2 2>/dev/null || true; cat "$DIR/errores" >&2 2>/dev/null || true; exit 1; }
# estado ESPERADO ORDEN...: runs it, its output in $DIR/salida and $DIR/err.
estado() {
  local esperado=$1 e=0
  shift
  "$@" > "$DIR/salida" 2> "$DIR/err" || e=$?
  [ "$e" = "$esperado" ] || falla "$* acabó con $e, no $esperado: $(cat "$DIR/err")"
}
una_linea() {
  [ "$(wc -l < "$DIR/err")" = 1 ] || falla "no es una línea: $(cat "$DIR/err")"
  grep -qF -- "$1" "$DIR/err" || falla "no dice «$1»: $(cat "$DIR/err")"
}

G=$DIR/atajo.sdr
estado 0 "$SENDEROS" --guardar="$G" "$EJEMPLOS/atajo.txt"
[ ! -s "$DIR/salida" ] && [ ! -s "$DIR/err" ] || falla "--guardar escribió algo"
estado 0 "$SENDEROS" --comprobar "$G"
grep -qxF "$G: entero: 5 arcos, 5 nodos" "$DIR/salida" || falla "--comprobar: $(cat "$DIR/salida")"
# From standard input too, and the graph detected whatever its name.
estado 0 "$SENDEROS" --guardar="$DIR/grafo.txt" - < "$EJEMPLOS/atajo.txt"
cmp -s "$G" "$DIR/grafo.txt" || falla "no es el mismo fichero desde la entrada estándar"
ls -a "$DIR" | grep -q '^\.atajo' && falla "quedó un fichero temporal"

# The same answers, byte for byte, and the same statuses.
for consulta in "--consulta=mas-corto --desde=a --hasta=e" "--consulta=camino --desde=a --hasta=e --salida=json" \
  "--consulta=existe --desde=e --hasta=a" "--consulta=nodos" "--consulta=euleriano --salida=dot"; do
  read -ra a <<< "$consulta"
  e1=0 e2=0
  "$SENDEROS" "${a[@]}" "$EJEMPLOS/atajo.txt" > "$DIR/t1" || e1=$?
  "$SENDEROS" "${a[@]}" "$DIR/grafo.txt" > "$DIR/t2" || e2=$?
  cmp -s "$DIR/t1" "$DIR/t2" && [ "$e1" = "$e2" ] || falla "$consulta: no da lo mismo ($e1, $e2)"
done
printf 'existe\ta\te\nmas-corto\ta\te\nnodos\n' > "$DIR/q"
"$SENDEROS" --consultas="$DIR/q" "$EJEMPLOS/atajo.txt" > "$DIR/t1"
"$SENDEROS" --consultas="$DIR/q" "$G" > "$DIR/t2"
cmp -s "$DIR/t1" "$DIR/t2" || falla "--consultas no da lo mismo"

# Bad files: one line, and the status of a bad file.
head -c 5000 "$G" > "$DIR/cortado.sdr"
estado 2 "$SENDEROS" --consulta=nodos "$DIR/cortado.sdr"
una_linea "senderos: $DIR/cortado.sdr: el grafo guardado está incompleto (tiene 5000 bytes de"
estado 1 "$SENDEROS" --comprobar "$DIR/cortado.sdr"
una_linea "está incompleto"
estado 1 "$SENDEROS" --comprobar "$EJEMPLOS/atajo.txt"
una_linea "no es un grafo guardado"
# Standard input redirected from the file is the file; a pipe is refused.
estado 0 "$SENDEROS" --consulta=nodos - < "$G"
cmp -s "$DIR/salida" <("$SENDEROS" --consulta=nodos "$EJEMPLOS/atajo.txt") || falla "de la entrada estándar"
estado 2 bash -c "cat '$G' | '$SENDEROS' --consulta=nodos"
una_linea "un grafo guardado se lee de un fichero, no de una tubería"
# A byte changed in the arcs: not seen at open, met by the picture (the
# one reader of the arcs in store order here), and
# found by --comprobar.
cp "$G" "$DIR/danado.sdr"
printf '\x07' | dd of="$DIR/danado.sdr" bs=1 seek=4100 conv=notrunc status=none
estado 2 "$SENDEROS" --consulta=hay-ciclos --salida=dot "$DIR/danado.sdr"
una_linea "el grafo guardado está dañado (en la sección arcos, bloque 0)"
estado 1 "$SENDEROS" --comprobar "$DIR/danado.sdr"
una_linea "está dañado (en la sección arcos, bloque 0)"
# Usage: --comprobar with no file, --guardar with a query.
estado 2 "$SENDEROS" --comprobar
estado 2 "$SENDEROS" --guardar="$DIR/x.sdr" --consulta=nodos "$EJEMPLOS/atajo.txt"
# Saved over the text it is read from (by another name too): refused, the
# text kept.
cp "$EJEMPLOS/atajo.txt" "$DIR/texto.txt"
ln -s texto.txt "$DIR/enlace.txt"
for destino in texto.txt enlace.txt; do
  estado 1 "$SENDEROS" --guardar="$DIR/$destino" "$DIR/texto.txt"
  una_linea "senderos: $DIR/$destino: es el fichero que se lee; guarda el grafo con otro nombre"
  cmp -s "$EJEMPLOS/atajo.txt" "$DIR/texto.txt" || falla "--guardar sobre su texto lo ha cambiado"
done
# A folder that cannot be written.
estado 1 "$SENDEROS" --guardar="$DIR/no/hay/x.sdr" "$EJEMPLOS/atajo.txt"
una_linea "senderos: $DIR/no/hay/x.sdr: "

# The menu on the saved graph: option 3 as on the text.
arrancar "$SENDEROS" "$G"
esperar "Pulsa cualquier tecla"
teclas x
esperar "│Salir"
teclas Down Enter
esperar "Introduce los dos nodos"
escribir a
escribir e
esperar "│a b c e "
teclas s
esperar "│Salir"
# The file cut under it: the next search meets it; the terminal comes back
# and one line says why.
truncate -s 4096 "$G"
teclas Down Down Down Enter
estado_salida 1
modos_restaurados
grep -qxF "senderos: $G: el grafo guardado cambió mientras se usaba" "$DIR/errores" || falla "mensaje: $(cat "$DIR/errores")"

# A bad file in the menu's program: before the terminal is touched.
arrancar "$SENDEROS" "$DIR/cortado.sdr"
estado_salida 1
modos_restaurados
grep -qF "el grafo guardado está incompleto" "$DIR/errores" || falla "mensaje: $(cat "$DIR/errores")"
echo "grafos guardados: bien"
