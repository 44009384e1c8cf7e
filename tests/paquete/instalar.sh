#!/usr/bin/env bash
# instalar.sh BUILD VERSION FUENTES: cmake --install into a fresh prefix puts
# every file in its place with its permissions, and the installed programs run
# from another directory.
set -euo pipefail
build=$1
version=$2
fuentes=$3
p=$(mktemp -d)
trap 'rm -rf "$p"' EXIT
falla() { echo "FALLO: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$p" >/dev/null
# Nothing missing and nothing else.
esperado="bin/senderos
bin/senderos2
share/doc/senderos/LEEME
share/doc/senderos/LICENSE
$(cd "$fuentes" && find ejemplos ! -type d | sed 's|^|share/doc/senderos/|')
share/man/es/man1/senderos.1.gz
share/man/es/man1/senderos2.1.gz
share/man/man1/senderos.1.gz
share/man/man1/senderos2.1.gz"
esperado=$(LC_ALL=C sort <<<"$esperado")
hay=$(cd "$p" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$hay" = "$esperado" ] || falla "ficheros instalados:"$'\n'"$(diff <(echo "$esperado") <(echo "$hay"))"

for f in bin/senderos bin/senderos2; do
  [ "$(stat -c %a "$p/$f")" = 755 ] || falla "$f no tiene permisos 755"
done
while read -r f; do
  [ "$(stat -c %a "$f")" = 644 ] || falla "${f#"$p"/} no tiene permisos 644"
done < <(find "$p/share" -type f)
while read -r d; do
  [ "$(stat -c %a "$d")" = 755 ] || falla "${d#"$p"/} no tiene permisos 755"
done < <(find "$p/share" "$p/bin" -type d)

# The pages: gzip without a name inside, senderos2 the same page.
for idioma in man1 es/man1; do
  pagina=$p/share/man/$idioma/senderos.1.gz
  gzip -t "$pagina" || falla "$pagina no es gzip"
  # gzip -n: no flags (no name stored) and a zero time stamp.
  [ "$(od -An -tx1 -j3 -N5 "$pagina" | tr -d ' ')" = 0000000000 ] || falla "$pagina guarda nombre o fecha"
  [ "$(readlink "$p/share/man/$idioma/senderos2.1.gz")" = senderos.1.gz ] || falla "senderos2.1.gz de $idioma"
  # Read whole, as the help below: grep -q leaves at its match.
  grep -q "^\.TH SENDEROS 1 .*\"senderos $version\"" <<<"$(zcat "$pagina")" || falla "$pagina sin la version $version"
done

# From elsewhere, with nothing of the build tree at hand.
cd /
[ "$("$p/bin/senderos" --version)" = "senderos $version" ] || falla "senderos --version"
[ "$("$p/bin/senderos2" --version)" = "senderos2 $version" ] || falla "senderos2 --version"
# Read whole: grep -q leaves at its match, and the rest of the help would meet a closed pipe.
grep -q -- "--formato" <<<"$("$p/bin/senderos" --help)" || falla "senderos --help"
echo "instalacion: bien"
