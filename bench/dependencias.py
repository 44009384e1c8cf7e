#!/usr/bin/env python3
"""The queries alcanzables, antecesores, componentes and orden-topologico,
whole runs of the program, against networkx and against the load alone.

    bench/dependencias.py SENDEROS [--rondas=5] [--dir=/tmp/senderos-dependencias]
                          [--arcos=1000000,10000000] [--nucleos=LIST]

--arcos: the size of the graphs compared with networkx, and of those
compared with the load alone (0: that table left out). --nucleos=LIST runs
every command of the second on those cores only (taskset -c LIST): the load
reads a file on every core it has, the queries search on one.

Graphs, written once into --dir: `aleatorio`, m random arcs over m/4 nodes
n0, n1, ... (as bench/consultas.sh has them); `dag`, m random arcs over m/4
nodes, each from a node earlier in a random order of them to a later one,
in random order (no cycle, and the node list not an order); and at 10^7, a
ring of m arcs r0 -> r1 -> ... -> r0 (one component of m nodes, and one
cycle of m nodes for orden-topologico).

Ours is the program as a script runs it, `SENDEROS --consulta=... FILE`,
standard output to /dev/null (or into `head -1`), timed from outside from
start to end; `carga` is the same program asked `existe` between two names
the graph does not have, which loads and indexes the file and answers at
once. networkx's is this script again (--nx), in /usr/bin/python3, which
times from inside its read_edgelist into a DiGraph and its call
(descendants, ancestors, list(strongly_connected_components),
list(lexicographical_topological_sort) keyed by first appearance, and
list(topological_sort) beside it), leaving out the interpreter's start.
Each round runs every command once, in turn, so that what else the machine
does falls on all alike; one round of warm-up, then --rondas. Printed:
markdown tables, the median of the rounds with the least and the greatest,
and the ratio of the medians (at 10^6, networkx's load and call over our
whole run; at 10^7, our run over the load alone).
"""

import os
import random
import statistics
import subprocess
import sys
import time

PYTHON = "/usr/bin/python3"  # Debian's, with python3-networkx


def nx_consulta(consulta, fichero, nodo):
    """networkx's side: the load and the call, timed from inside."""
    import networkx as nx

    t0 = time.perf_counter()
    g = nx.read_edgelist(fichero, create_using=nx.DiGraph)
    t1 = time.perf_counter()
    if consulta == "alcanzables":
        n = len(nx.descendants(g, nodo))
    elif consulta == "antecesores":
        n = len(nx.ancestors(g, nodo))
    elif consulta == "componentes":
        n = len(list(nx.strongly_connected_components(g)))
    else:
        try:
            if consulta == "orden-topologico":
                orden = {v: i for i, v in enumerate(g)}
                n = len(list(nx.lexicographical_topological_sort(g, key=orden.get)))
            else:  # topological_sort, the order networkx finds fastest
                n = len(list(nx.topological_sort(g)))
        except nx.NetworkXUnfeasible:  # a cycle
            n = -1
    t2 = time.perf_counter()
    print(t1 - t0, t2 - t1, n)


def escribir(ruta, lineas):
    if os.path.exists(ruta):
        return ruta
    with open(ruta + ".tmp", "w") as f:
        for trozo in lineas:
            f.write(trozo)
    os.rename(ruta + ".tmp", ruta)
    return ruta


def aleatorio(directorio, m):
    def lineas():
        azar = random.Random(42)
        n = m // 4
        for _ in range(m // 100000):
            yield "".join(f"n{azar.randrange(n)} n{azar.randrange(n)}\n" for _ in range(100000))

    return escribir(os.path.join(directorio, f"aleatorio_{m}.txt"), lineas())


def dag(directorio, m):
    def lineas():
        azar = random.Random(43)
        n = m // 4
        lugar = list(range(n))
        azar.shuffle(lugar)
        for _ in range(m // 100000):
            trozo = []
            for _ in range(100000):
                a, b = azar.randrange(n), azar.randrange(n - 1)
                b += b >= a
                a, b = min(a, b), max(a, b)
                trozo.append(f"n{lugar[a]} n{lugar[b]}\n")
            yield "".join(trozo)

    return escribir(os.path.join(directorio, f"dag_{m}.txt"), lineas())


def anillo(directorio, m):
    def lineas():
        for i in range(0, m, 100000):
            yield "".join(f"r{k} r{(k + 1) % m}\n" for k in range(i, min(m, i + 100000)))

    return escribir(os.path.join(directorio, f"anillo_{m}.txt"), lineas())


def reloj(orden):
    t = time.perf_counter()
    subprocess.run(orden, shell=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - t


def nx_reloj(consulta, fichero, nodo):
    r = subprocess.run([PYTHON, __file__, "--nx", consulta, fichero, nodo], capture_output=True, check=True)
    carga, llamada, _ = r.stdout.split()
    return float(carga) + float(llamada), float(carga)


def rondas(filas, veces):
    """Every row once per round, in turn; one round of warm-up. Each row is
    a function that returns its time (or its time and a part of it)."""
    tiempos = [[] for _ in filas]
    for ronda in range(veces + 1):
        for i, (_, medir) in enumerate(filas):
            t = medir()
            if ronda:
                tiempos[i].append(t if isinstance(t, tuple) else (t,))
    return tiempos


def cifra(ts):
    return f"{statistics.median(ts):.3f} ({min(ts):.3f}-{max(ts):.3f})"


def a_la_sexta(senderos, directorio, veces, m):
    g, d = aleatorio(directorio, m), dag(directorio, m)
    casos = [
        ("alcanzables --desde=n0", "alcanzables", g, "n0"),
        ("antecesores --hasta=n1", "antecesores", g, "n1"),
        ("componentes", "componentes", g, ""),
        ("orden-topologico (random: a cycle)", "orden-topologico", g, ""),
        ("orden-topologico (without a cycle)", "orden-topologico", d, ""),
    ]
    filas = []
    for nombre, consulta, fichero, nodo in casos:
        arg = {"alcanzables": f" --desde={nodo}", "antecesores": f" --hasta={nodo}"}.get(consulta, "")
        orden = f"{senderos} --consulta={consulta}{arg} {fichero}"
        filas.append((nombre, lambda o=orden: reloj(o)))
        filas.append((nombre, lambda c=consulta, f=fichero, n=nodo: nx_reloj(c, f, n)))
    filas.append(("topological_sort (dag)", lambda: nx_reloj("topological_sort", d, "")))
    tiempos = rondas(filas, veces)
    print(f"{m} arcs (m/4 nodes), {veces} rounds, seconds:")
    print("| query | senderos, whole run | networkx, load and call | of it the load | networkx / senderos |")
    print("|---|---:|---:|---:|---:|")
    for k in range(len(casos)):
        nombre = filas[2 * k][0]
        nuestro = [t[0] for t in tiempos[2 * k]]
        suyo = [t[0] for t in tiempos[2 * k + 1]]
        carga = [t[1] for t in tiempos[2 * k + 1]]
        razones = [s / n for s, n in zip(suyo, nuestro)]
        print(f"| {nombre} | {cifra(nuestro)} | {cifra(suyo)} | {cifra(carga)} | "
              f"{statistics.median(suyo) / statistics.median(nuestro):.0f} "
              f"({min(razones):.0f}-{max(razones):.0f}) |")
    ts = [t[0] for t in tiempos[-1]]
    print(f"| networkx topological_sort without a cycle, load and call | | {cifra(ts)} | | |")


def a_la_septima(senderos, directorio, veces, m, nucleos):
    g, d, r = aleatorio(directorio, m), dag(directorio, m), anillo(directorio, m)
    for titulo, fichero, filas in (
        ("random arcs (m/4 nodes)", g, [
            ("the load alone", f"{senderos} --consulta=existe --desde=x --hasta=y {g}"),
            ("alcanzables --desde=n0", f"{senderos} --consulta=alcanzables --desde=n0 {g}"),
            ("alcanzables --desde=n0 \\| head -1", f"{senderos} --consulta=alcanzables --desde=n0 {g} | head -1"),
            ("antecesores --hasta=n1", f"{senderos} --consulta=antecesores --hasta=n1 {g}"),
            ("componentes", f"{senderos} --consulta=componentes {g}"),
            ("componentes --desde=n0", f"{senderos} --consulta=componentes --desde=n0 {g}"),
            ("orden-topologico (a cycle)", f"{senderos} --consulta=orden-topologico {g}"),
            ("alcanzables --desde=n0, json", f"{senderos} --consulta=alcanzables --desde=n0 --salida=json {g}"),
            ("nodos (every name, in order)", f"{senderos} --consulta=nodos {g}"),
        ]),
        ("random arcs without a cycle (m/4 nodes)", d, [
            ("the load alone", f"{senderos} --consulta=existe --desde=x --hasta=y {d}"),
            ("orden-topologico", f"{senderos} --consulta=orden-topologico {d}"),
            ("componentes (m/4 of one node each)", f"{senderos} --consulta=componentes {d}"),
        ]),
        ("a ring (m nodes)", r, [
            ("the load alone", f"{senderos} --consulta=existe --desde=x --hasta=y {r}"),
            ("alcanzables --desde=r0", f"{senderos} --consulta=alcanzables --desde=r0 {r}"),
            ("alcanzables --desde=r0 \\| head -1", f"{senderos} --consulta=alcanzables --desde=r0 {r} | head -1"),
            ("componentes (one line of m names)", f"{senderos} --consulta=componentes {r}"),
            ("orden-topologico (a cycle of m names)", f"{senderos} --consulta=orden-topologico {r}"),
        ]),
    ):
        if nucleos:
            filas = [(n, f"taskset -c {nucleos} " + o.replace(" | head", f" | taskset -c {nucleos} head")) for n, o in filas]
        tiempos = rondas([(n, lambda o=o: reloj(o)) for n, o in filas], veces)
        base = statistics.median(t[0] for t in tiempos[0])
        donde = f", on cores {nucleos}" if nucleos else ""
        print(f"\n{m} arcs, {titulo}, {veces} rounds{donde}, seconds:")
        print("| command | median (min-max) | against the load |")
        print("|---|---:|---:|")
        for (nombre, _), ts in zip(filas, tiempos):
            ts = [t[0] for t in ts]
            print(f"| {nombre} | {cifra(ts)} | {statistics.median(ts) / base:.2f} |", flush=True)


def main():
    if sys.argv[1] == "--nx":
        return nx_consulta(*sys.argv[2:5])
    senderos = os.path.realpath(sys.argv[1])
    opciones = dict(a[2:].split("=", 1) for a in sys.argv[2:])
    veces = int(opciones.get("rondas", 5))
    directorio = opciones.get("dir", "/tmp/senderos-dependencias")
    os.makedirs(directorio, exist_ok=True)
    # The sizes of the two tables, 10^6 and 10^7 arcs unless told.
    contra_networkx, contra_la_carga = (int(x) for x in opciones.get("arcos", "1000000,10000000").split(","))
    if contra_networkx:
        a_la_sexta(senderos, directorio, veces, contra_networkx)
    if contra_la_carga:
        a_la_septima(senderos, directorio, veces, contra_la_carga, opciones.get("nucleos", ""))


main()
