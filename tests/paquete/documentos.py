#!/usr/bin/env python3
"""What the documents say of the menu's answers is what the program gives.

    documentos.py SENDEROS DOCUMENTO...

Each document (a text, or a manual page, which groff renders) and
SENDEROS --help hold the examples of the paths that repeat nodes, as two
lines:

    arcs a b, b c, c a; option 3 from a to c:       (arcos ...; opción 3 de a a c:)
        a b c; ...

and each example's answers are those of the program's query (camino for
option 3, longitud for option 6), in order. Every document names
caminos-simples and ciclos-simples, and no example writes ciclo.svg
anywhere but into the user's own folder.
"""

import os
import re
import subprocess
import sys
import tempfile

SENDEROS = sys.argv[1]
ENTORNO = dict(os.environ, LC_ALL="C.UTF-8")
EJEMPLO = re.compile(
    r"^\s*(?:arcs|arcos) (?P<arcos>.+); (?:option|opción) (?P<opcion>[36])"
    r"(?:, (?P<longitud>\d+) (?:arcs|arcos))? (?:from|de) (?P<desde>\S+) (?:to|a) (?P<hasta>\S+):$")
# The behaviours the examples show: a start passed again, a loop on the
# start, an arc stored twice, and a walk over repeated arcs.
MINIMO = 4

fallos = 0


def fallo(*que):
    global fallos
    fallos += 1
    print("FALLO:", *que)


def texto(documento):
    if re.search(r"\.1(\.in)?$", documento):
        return subprocess.run(["groff", "-k", "-man", "-Tutf8", "-P-cbou", documento], capture_output=True,
                              check=True, env=ENTORNO).stdout.decode("utf-8").replace("\u2212", "-")
    with open(documento, encoding="utf-8") as f:
        return f.read()


def respuestas(ejemplo, directorio):
    fichero = os.path.join(directorio, "g.txt")
    with open(fichero, "w", encoding="utf-8") as f:
        for arco in ejemplo["arcos"].split(", "):
            f.write(arco + "\n")
    orden = [SENDEROS, f"--desde={ejemplo['desde']}", f"--hasta={ejemplo['hasta']}"]
    if ejemplo["opcion"] == "3":
        orden.append("--consulta=camino")
    else:
        orden += ["--consulta=longitud", f"--longitud={ejemplo['longitud']}"]
    r = subprocess.run(orden + [fichero], capture_output=True, check=False, env=ENTORNO)
    return "; ".join(l.replace("\t", " ") for l in r.stdout.decode("utf-8").split("\n")[:-1])


def comprobar(nombre, contenido, directorio):
    lineas = contenido.split("\n")
    vistos = 0
    for i, linea in enumerate(lineas):
        m = EJEMPLO.match(linea)
        if not m:
            continue
        vistos += 1
        dicho = lineas[i + 1].strip() if i + 1 < len(lineas) else ""
        dado = respuestas(m, directorio)
        if dicho != dado:
            fallo(nombre, linea.strip(), "dice", repr(dicho), "y el programa da", repr(dado))
    if vistos < MINIMO:
        fallo(nombre, f"tiene {vistos} ejemplos de caminos que repiten nodos, no {MINIMO}")
    for consulta in ("caminos-simples", "ciclos-simples"):
        if consulta not in contenido:
            fallo(nombre, "no nombra", consulta)
    for destino in re.findall(r">\s*(\S*ciclo\.svg)", contenido):
        if not destino.startswith("~/"):
            fallo(nombre, "escribe", destino, "fuera de la carpeta propia")
    return vistos


def main():
    documentos = {d: texto(d) for d in sys.argv[2:]}
    documentos["--help"] = subprocess.run([SENDEROS, "--help"], capture_output=True, check=True,
                                          env=ENTORNO).stdout.decode("utf-8")
    with tempfile.TemporaryDirectory() as directorio:
        total = sum(comprobar(n, c, directorio) for n, c in documentos.items())
    print(f"{total} ejemplos en {len(documentos)} documentos, {fallos} fallos")
    sys.exit(1 if fallos else 0)


main()
