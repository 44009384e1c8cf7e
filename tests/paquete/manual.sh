#!/usr/bin/env bash
# manual.sh PROGRAMA PAGINA...: every page passes groff with every warning on
# and no message, and its OPTIONS (OPCIONES) section names every option that
# PROGRAMA --help lists.
set -euo pipefail
programa=$1
shift
fallos=0
falla() { echo "FALLO: $*" >&2; fallos=1; }

# The option lines of the help: "  -h, --help", "      --formato=F".
mapfile -t opciones < <("$programa" --help | grep -oE '^ +(-[[:alnum:]], )?--[[:alnum:]-]+' |
  grep -oE -- '--?[[:alnum:]-]+')
# A help whose layout this no longer reads must not pass for one with no options.
[ ${#opciones[@]} -ge 5 ] || { echo "FALLO: --help lista solo: ${opciones[*]}" >&2; exit 1; }

for pagina; do
  avisos=$(LC_ALL=C.UTF-8 groff -k -man -ww -z "$pagina" 2>&1) || falla "$pagina: groff termina con error"
  [ -z "$avisos" ] || falla "$pagina: groff avisa: $avisos"
  # The section as a reader sees it, up to the next heading.
  seccion=$(LC_ALL=C.UTF-8 groff -k -man -Tutf8 -P-cbou "$pagina" 2>/dev/null | sed 's/\xe2\x88\x92/-/g' |
    sed -n '/^\(OPTIONS\|OPCIONES\)$/,/^[[:upper:]]/p')
  [ -n "$seccion" ] || falla "$pagina: sin seccion OPTIONS u OPCIONES"
  for o in "${opciones[@]}"; do
    grep -qE -- "(^|[ ,])$o([ =,]|$)" <<<"$seccion" || falla "$pagina: falta $o en las opciones"
  done
done
[ "$fallos" = 0 ] && echo "manual: ${#opciones[@]} opciones en $# paginas, sin avisos de groff"
exit "$fallos"
