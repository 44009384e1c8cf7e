#!/usr/bin/env python3
"""The new queries against networkx, on the same graphs.

    comparar.py RESPONDER --azar [CASOS]
    comparar.py RESPONDER --graphviz DIRECTORIO...

RESPONDER answers the queries of one graph on one load (responder --lote,
the options of each query on a line); it is also asked for the arcs of a
DOT file as it loads them (--aristas), which is how networkx gets the same
graph. --azar: random edge lists with repeated arcs,
loops and names with blanks. --graphviz: the example graphs of Graphviz
(*.gv, *.gv.gz) under the given folders; the undirected ones do not load and
are left out. Compared: for mas-corto the length, and that the path is one;
for caminos-simples and ciclos-simples the sets of answers, each once; for
the Eulerian walks whether there is one, and that ours uses every arc once
from the right node. Exit status 77 when networkx or the graphs are missing.
"""

import collections
import gzip
import itertools
import os
import random
import subprocess
import sys
import tempfile
import unicodedata

try:
    import networkx as nx
except ImportError:
    print("networkx no esta instalado: no se compara nada")
    sys.exit(77)

RESPONDER = sys.argv[1]
# Past this many answers from networkx a set is not compared whole.
TOPE = 3000
fallos = 0
comparadas = 0


class Lote:
    """The queries on one file, asked all at once; each answer goes to its check."""

    def __init__(self, fichero):
        self.fichero = fichero
        self.preguntas = []

    def __call__(self, opciones, comprobar):
        self.preguntas.append((opciones, comprobar))

    def correr(self):
        entrada = "".join("\t".join(o) + "\n" for o, _ in self.preguntas).encode("utf-8")
        r = subprocess.run([RESPONDER, "--lote", self.fichero], input=entrada, capture_output=True, check=False)
        if r.returncode != 0:
            raise RuntimeError(f"{RESPONDER} --lote {self.fichero}: {r.stderr.decode()}")
        respuestas, actual = [], []
        for linea in r.stdout.decode("utf-8").split("\n")[:-1]:
            if linea.startswith("\x1e"):
                estado = int(linea[1:])
                if estado not in (0, 1):
                    raise RuntimeError(f"{self.fichero}: {self.preguntas[len(respuestas)][0]}: estado {estado}")
                respuestas.append((estado, actual))
                actual = []
            else:
                actual.append(tuple(linea.split("\t")))
        for (_, comprobar), (estado, r) in zip(self.preguntas, respuestas, strict=True):
            comprobar(estado, r)


def fallo(que, *detalles):
    global fallos
    fallos += 1
    print("FALLO:", que, *detalles)


class Grafo:
    """The arcs in file order, and networkx's graphs of them."""

    def __init__(self, arcos):
        self.arcos = arcos
        self.orden = {}
        for x, y in arcos:
            self.orden.setdefault(x, len(self.orden))
            self.orden.setdefault(y, len(self.orden))
        self.simple = nx.DiGraph(arcos)
        self.multi = nx.MultiDiGraph()
        self.multi.add_edges_from(arcos)


def camino_valido(g, camino):
    return all(g.simple.has_edge(x, y) for x, y in zip(camino, camino[1:]))


def mas_corto(g, lote, a, b):
    if a not in g.simple or b not in g.simple:
        esperado = None
    elif a == b:
        # networkx gives [a]; the shortest cycle through a is one arc more
        # than the shortest way to one of its predecessors.
        d = nx.single_source_shortest_path_length(g.simple, a)
        largos = [d[p] + 1 for p in g.simple.predecessors(a) if p in d]
        esperado = min(largos) if largos else None
    else:
        try:
            esperado = nx.shortest_path_length(g.simple, a, b)
        except nx.NetworkXNoPath:
            esperado = None

    def comprobar(estado, r):
        if esperado is None:
            if estado != 1 or r:
                fallo("mas-corto", lote.fichero, a, b, "no hay camino, y dio", r)
        elif estado != 0 or len(r) != 1 or len(r[0]) - 1 != esperado or r[0][0] != a or r[0][-1] != b \
                or not camino_valido(g, r[0]):
            fallo("mas-corto", lote.fichero, a, b, "largo", esperado, "y dio", r)

    lote(["--consulta=mas-corto", f"--desde={a}", f"--hasta={b}"], comprobar)


def como_conjunto(nombre, r, *detalles):
    if len(set(r)) != len(r):
        fallo(nombre, *detalles, "repite respuestas")
    return set(r)


def caminos(g, lote, a, b, tope=None):
    esperado = set(map(tuple, itertools.islice(nx.all_simple_paths(g.simple, a, b, cutoff=tope), TOPE + 1)))
    if len(esperado) > TOPE:
        return False
    opciones = ["--consulta=caminos-simples", f"--desde={a}", f"--hasta={b}"]
    if tope is not None:
        opciones.append(f"--longitud-maxima={tope}")

    def comprobar(estado, r):
        if como_conjunto("caminos-simples", r, lote.fichero, a, b) != esperado or estado != (0 if r else 1):
            fallo("caminos-simples", lote.fichero, a, b, tope, "esperaba", sorted(esperado), "y dio", r)

    lote(opciones, comprobar)
    return True


def desde_el_primero(g, ciclo):
    i = min(range(len(ciclo)), key=lambda k: g.orden[ciclo[k]])
    return tuple(ciclo[i:] + ciclo[:i])


def ciclos(g, lote, tope=None):
    todos = itertools.islice(nx.simple_cycles(g.simple), 50 * TOPE)
    esperado = set(desde_el_primero(g, c) for c in todos if tope is None or len(c) <= tope)
    if len(esperado) > TOPE:
        return False
    opciones = ["--consulta=ciclos-simples"] + ([] if tope is None else [f"--longitud-maxima={tope}"])

    def comprobar(estado, r):
        if any(desde_el_primero(g, list(c)) != c for c in r):
            fallo("ciclos-simples", lote.fichero, "un ciclo no empieza por su primer nodo", r)
        if como_conjunto("ciclos-simples", r, lote.fichero) != esperado or estado != (0 if r else 1):
            fallo("ciclos-simples", lote.fichero, tope, "esperaba", sorted(esperado), "y dio", r)

    lote(opciones, comprobar)
    return True


def eulerianos(g, lote):
    if not g.arcos:
        esperado_circuito = esperado_camino = False
    else:
        esperado_circuito = nx.is_eulerian(g.multi)
        esperado_camino = nx.has_eulerian_path(g.multi)
    for consulta, esperado in (("circuito-euleriano", esperado_circuito), ("camino-euleriano", esperado_camino)):

        def comprobar(estado, r, consulta=consulta, esperado=esperado):
            if (estado == 0) != esperado or len(r) != 1:
                fallo(consulta, lote.fichero, "esperaba", esperado, "y dio", estado, r)
                return
            if not esperado:
                return
            paseo = r[0]
            usados = collections.Counter(zip(paseo, paseo[1:]))
            primero = next(iter(g.orden))
            if consulta == "camino-euleriano":
                sale = [v for v in g.multi if g.multi.out_degree(v) == g.multi.in_degree(v) + 1]
                primero = sale[0] if sale else primero
            cerrado_bien = consulta == "camino-euleriano" or paseo[-1] == primero
            if usados != collections.Counter(g.arcos) or paseo[0] != primero or not cerrado_bien:
                fallo(consulta, lote.fichero, "no usa cada arco una vez desde", primero, paseo)

        lote([f"--consulta={consulta}"], comprobar)


def comparar(g, fichero, azar, pares=4):
    global comparadas
    comparadas += 1
    lote = Lote(fichero)
    nodos = list(g.orden)
    eulerianos(g, lote)
    if nodos:
        for _ in range(pares):
            mas_corto(g, lote, azar.choice(nodos), azar.choice(nodos))
        mas_corto(g, lote, nodos[0], nodos[0])
        mas_corto(g, lote, nodos[0], "no esta")
        for _ in range(pares // 2):
            a, b = azar.choice(nodos), azar.choice(nodos)
            if a != b and not caminos(g, lote, a, b):
                caminos(g, lote, a, b, 3)
        a, b = nodos[0], nodos[-1]
        if a != b:
            caminos(g, lote, a, b, azar.randint(0, 3))
        if not ciclos(g, lote) or azar.random() < 0.5:
            ciclos(g, lote, azar.randint(0, 3))
    lote.correr()


NOMBRES = ["a", "b", "c", "A", "a ", " b", "nodo con blancos", "ñandú", "Ω", "x.y", "d", "e", "f", "g"]


def al_azar(casos):
    azar = random.Random(20)
    with tempfile.TemporaryDirectory() as dir:
        for caso in range(casos):
            nombres = azar.sample(NOMBRES, azar.randint(1, 8))
            arcos = []
            if caso % 3 == 0:
                # Closed walks over random orders of the nodes: often Eulerian.
                for _ in range(azar.randint(1, 3)):
                    vuelta = azar.sample(nombres, azar.randint(1, len(nombres)))
                    arcos += list(zip(vuelta, vuelta[1:] + vuelta[:1]))
                azar.shuffle(arcos)
            else:
                for _ in range(azar.randint(0, 14)):
                    if arcos and azar.random() < 0.1:
                        arcos.append(azar.choice(arcos))
                    else:
                        arcos.append((azar.choice(nombres), azar.choice(nombres)))
            if caso % 5 == 1 and arcos:
                arcos.pop()  # a node with one arc more in than out
            fichero = os.path.join(dir, f"g{caso}.tsv")
            with open(fichero, "w", encoding="utf-8") as f:
                f.writelines(f"{x}\t{y}\n" for x, y in arcos)
            comparar(Grafo(arcos), fichero, azar)


def graphviz(carpetas):
    azar = random.Random(7)
    ficheros = []
    for carpeta in carpetas:
        for raiz, _, nombres in os.walk(carpeta):
            ficheros += [os.path.join(raiz, n) for n in nombres if n.endswith((".gv", ".gv.gz"))]
    with tempfile.TemporaryDirectory() as dir:
        for fichero in sorted(ficheros):
            if fichero.endswith(".gz"):
                copia = os.path.join(dir, os.path.basename(fichero)[:-3])
                with gzip.open(fichero, "rb") as f, open(copia, "wb") as g:
                    g.write(f.read())
                fichero = copia
            r = subprocess.run([RESPONDER, "--aristas", fichero], capture_output=True, check=False)
            if r.returncode != 0:
                continue  # an undirected graph, or one our loader refuses
            arcos = [tuple(l.split("\t")) for l in r.stdout.decode("utf-8").split("\n")[:-1]]
            comparar(Grafo(arcos), fichero, azar, pares=2)
    if comparadas == 0:
        print("no hay grafos de ejemplo de Graphviz: no se compara nada")
        sys.exit(77)


if sys.argv[2] == "--azar":
    al_azar(int(sys.argv[3]) if len(sys.argv) > 3 else 150)
else:
    graphviz(sys.argv[3:])
print(f"{comparadas} grafos comparados con networkx {nx.__version__}, {fallos} fallos")
sys.exit(1 if fallos else 0)
