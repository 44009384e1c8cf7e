#!/usr/bin/env python3
"""The queries mas-corto, circuito-euleriano, camino-euleriano,
caminos-simples, ciclos-simples, alcanzables, antecesores, componentes and
orden-topologico against networkx, on the same graphs.

    comparar.py SENDEROS --azar [CASOS]
    comparar.py SENDEROS --graphviz ARCOS_DOT DIRECTORIO...

SENDEROS answers every query of one graph on one load (--consultas=-, the
queries on standard input, the answers in JSON Lines); one query of each
graph is asked again alone (--consulta=..., in texto), which must give the
same answers and the status they imply (of every fourth graph: each run
of the program costs a start, which the sanitizers make long). --azar: random edge lists with
repeated arcs, loops and names with blanks. --graphviz: the example graphs
of Graphviz (*.gv, *.gv.gz) under the given folders; the undirected ones do
not load and are left out. networkx gets the arcs of a DOT file, in the
order the file states them, from ARCOS_DOT (arcos_dot.cpp, which reads it
with Graphviz's parser, as the program does: none of our queries writes the
arcs as loaded, and networkx 2.8 reads DOT only through pydot or
pygraphviz); our query nodos must give their first-appearance order. Compared: for mas-corto the length, and that the path is one; for
caminos-simples and ciclos-simples the sets of answers, each once; for the
Eulerian walks whether there is one, that ours uses every arc once from the
right node, and that the reason given when there is none holds; for
alcanzables and antecesores the order of networkx's breadth-first search
(bfs_edges, taking neighbours in the order of their first arcs, as ours
does) with the start where that search meets it again; for componentes
strongly_connected_components, each in first-appearance order and ordered
by first nodes; for orden-topologico lexicographical_topological_sort keyed
by first appearance, exactly, or, when networkx finds no order, that ours
gives a cycle of the graph from its first node. Exit status 77 when
networkx or the graphs are missing.
"""

import collections
import gzip
import itertools
import json
import os
import random
import re
import subprocess
import sys
import tempfile

try:
    import networkx as nx
except ImportError:
    print("networkx no esta instalado: no se compara nada")
    sys.exit(77)

SENDEROS = sys.argv[1]
# Names go in and out in the locale's character set: UTF-8, as the files.
ENTORNO = dict(os.environ, LC_ALL="C.UTF-8")
# Past this many answers from networkx a set is not compared whole.
TOPE = 3000
# The arguments of each query in the order of a line of --consultas.
ARGUMENTOS = {
    "nodos": [],
    "mas-corto": ["desde", "hasta"],
    "circuito-euleriano": [],
    "camino-euleriano": [],
    "caminos-simples": ["desde", "hasta", "longitud-maxima"],
    "ciclos-simples": ["longitud-maxima"],
    "alcanzables": ["desde"],
    "antecesores": ["hasta"],
    "componentes": ["desde"],
    "orden-topologico": [],
}
fallos = 0
comparadas = 0
# How many queries of each kind were compared.
preguntas = collections.Counter()


def fallo(que, *detalles):
    global fallos
    fallos += 1
    print("FALLO:", que, *detalles)


class Respuestas:
    """What one query answered: its paths or walks, or the reason there is none."""

    def __init__(self):
        self.caminos = []
        self.motivo = None
        self.ciclo = None  # the cycle that keeps the graph from an order

    def estado(self):
        return 0 if self.caminos else 1

    def __eq__(self, otra):
        return (self.caminos, self.motivo, self.ciclo) == (otra.caminos, otra.motivo, otra.ciclo)

    def __repr__(self):
        return repr(self.motivo if self.motivo is not None else self.ciclo if self.ciclo is not None else self.caminos)


def correr(orden, entrada=None, avisos=()):
    """The program's status and output; on standard error only the warnings
    expected, one line each."""
    r = subprocess.run(orden, input=entrada, capture_output=True, check=False, env=ENTORNO)
    esperado = "".join(f"senderos: aviso: {a}\n" for a in avisos)
    if r.returncode not in (0, 1) or r.stderr.decode("utf-8") != esperado:
        raise RuntimeError(f"{' '.join(orden)}: estado {r.returncode}: {r.stderr.decode()}")
    return r.returncode, r.stdout.decode("utf-8")


def no_es_nodo(nombre):
    return f'"{nombre}" no es un nodo del grafo'


class Lote:
    """The queries on one file, asked all at once; each answer goes to its check."""

    def __init__(self, fichero, azar, sola, nodos):
        self.fichero = fichero
        self.nodos = nodos
        self.azar = azar
        self.sola = sola
        self.preguntas = []

    def __call__(self, consulta, valores, comprobar):
        preguntas[consulta] += 1
        self.preguntas.append((consulta, [str(v) for v in valores], comprobar))

    def desconocidos(self, consulta, valores):
        """The names a query gives that are no node, each once."""
        r = []
        for a, v in zip(ARGUMENTOS[consulta], valores):
            if a in ("desde", "hasta") and v not in self.nodos and v not in r:
                r.append(v)
        return r

    def correr(self):
        entrada = "".join("\t".join([c] + v) + "\n" for c, v, _ in self.preguntas).encode("utf-8")
        avisos = [f"(entrada estándar):{i + 1}: " + no_es_nodo(d)
                  for i, (c, v, _) in enumerate(self.preguntas) for d in self.desconocidos(c, v)]
        estado, salida = correr([SENDEROS, "--consultas=-", "--salida=json", self.fichero], entrada, avisos)
        respuestas = [Respuestas() for _ in self.preguntas]
        registros = [[] for _ in self.preguntas]
        for linea in salida.split("\n")[:-1]:
            o = json.loads(linea)
            registros[o["linea"] - 1].append(o)
            r = respuestas[o["linea"] - 1]
            if "motivo" in o:
                r.motivo = o["motivo"]
            elif "respuestas" in o:
                pass
            elif "ciclo" in o:
                r.ciclo = tuple(o["ciclo"])
            else:
                r.caminos.append(tuple(o["nodos"]) if "nodos" in o else (o["nodo"],))
        # Every line accounted for: its answers, or one record that says it
        # had none, with the names that are no node.
        for (consulta, valores, _), r, rs in zip(self.preguntas, respuestas, registros):
            vacio = {"linea": rs[0]["linea"] if rs else None, "respuestas": 0}
            d = self.desconocidos(consulta, valores)
            if d:
                vacio["desconocidos"] = d
            sin = any("respuestas" in o for o in rs) or (not r.caminos and r.motivo is None and r.ciclo is None)
            if not rs or (sin and rs != [vacio]):
                fallo("--consultas", self.fichero, consulta, valores, "registros", rs)
        if estado != min(r.estado() for r in respuestas):
            fallo("--consultas", self.fichero, "estado", estado)
        if self.sola:
            self.una_sola(respuestas)
        for (consulta, valores, comprobar), r in zip(self.preguntas, respuestas):
            comprobar(r)

    def una_sola(self, respuestas):
        """One of the queries alone, in texto: the same answers, and its status."""
        i = self.azar.randrange(len(self.preguntas))
        consulta, valores, _ = self.preguntas[i]
        orden = [SENDEROS, f"--consulta={consulta}"]
        orden += [f"--{a}={v}" for a, v in zip(ARGUMENTOS[consulta], valores)]
        avisos = [no_es_nodo(d) for d in self.desconocidos(consulta, valores)]
        estado, salida = correr(orden + [self.fichero], avisos=avisos)
        sola = Respuestas()
        lineas = salida.split("\n")[:-1]
        if respuestas[i].motivo is not None:
            sola.motivo = lineas[0] if len(lineas) == 1 else lineas
        elif respuestas[i].ciclo is not None:
            sola.ciclo = tuple(lineas[0].split("\t")) if len(lineas) == 1 else lineas
        else:
            sola.caminos = [tuple(l.split("\t")) for l in lineas]
        if sola != respuestas[i] or estado != sola.estado():
            fallo("--consulta", self.fichero, consulta, valores, "dio", estado, sola, "y en el lote", respuestas[i])


class Grafo:
    """The arcs in file order, the nodes in order of first appearance, and
    networkx's graphs of them: `atras` has every arc reversed, each node's
    successors there in the order of the arcs into it."""

    def __init__(self, arcos):
        self.arcos = arcos
        self.orden = {}
        for x, y in arcos:
            self.orden.setdefault(x, len(self.orden))
            self.orden.setdefault(y, len(self.orden))
        self.simple = nx.DiGraph(arcos)
        self.multi = nx.MultiDiGraph()
        self.multi.add_edges_from(arcos)
        self.atras = self.simple.reverse(copy=False)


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

    def comprobar(r):
        c = r.caminos
        if esperado is None:
            if c:
                fallo("mas-corto", lote.fichero, a, b, "no hay camino, y dio", c)
        elif len(c) != 1 or len(c[0]) - 1 != esperado or c[0][0] != a or c[0][-1] != b or not camino_valido(g, c[0]):
            fallo("mas-corto", lote.fichero, a, b, "largo", esperado, "y dio", c)

    lote("mas-corto", [a, b], comprobar)


def como_conjunto(nombre, r, *detalles):
    if len(set(r)) != len(r):
        fallo(nombre, *detalles, "repite respuestas")
    return set(r)


def caminos(g, lote, a, b, tope=None):
    esperado = set(map(tuple, itertools.islice(nx.all_simple_paths(g.simple, a, b, cutoff=tope), TOPE + 1)))
    if len(esperado) > TOPE:
        return False

    def comprobar(r):
        if como_conjunto("caminos-simples", r.caminos, lote.fichero, a, b) != esperado:
            fallo("caminos-simples", lote.fichero, a, b, tope, "esperaba", sorted(esperado), "y dio", r)

    lote("caminos-simples", [a, b] + ([] if tope is None else [tope]), comprobar)
    return True


def desde_el_primero(g, ciclo):
    i = min(range(len(ciclo)), key=lambda k: g.orden[ciclo[k]])
    return tuple(ciclo[i:] + ciclo[:i])


def ciclos(g, lote, tope=None):
    todos = itertools.islice(nx.simple_cycles(g.simple), 50 * TOPE)
    esperado = set(desde_el_primero(g, c) for c in todos if tope is None or len(c) <= tope)
    if len(esperado) > TOPE:
        return False

    def comprobar(r):
        if any(desde_el_primero(g, list(c)) != c for c in r.caminos):
            fallo("ciclos-simples", lote.fichero, "un ciclo no empieza por su primer nodo", r)
        if como_conjunto("ciclos-simples", r.caminos, lote.fichero) != esperado:
            fallo("ciclos-simples", lote.fichero, tope, "esperaba", sorted(esperado), "y dio", r)

    lote("ciclos-simples", [] if tope is None else [tope], comprobar)
    return True


def motivo_cierto(g, consulta, motivo):
    """Whether the reason given for no Eulerian walk holds of the graph."""
    m = g.multi
    surplus = {v: m.out_degree(v) - m.in_degree(v) for v in g.orden}
    if motivo == "el grafo no tiene arcos":
        return not g.arcos
    if motivo == "los arcos no están todos en una misma parte fuertemente conexa":
        return consulta == "circuito-euleriano" and all(s == 0 for s in surplus.values())
    if motivo == "los arcos no están todos en una misma parte conexa":
        return consulta == "camino-euleriano" and not nx.is_weakly_connected(m)
    x = re.fullmatch(r"el nodo (.+) tiene (\d+) arcos? de entrada y (\d+) de salida", motivo)
    if x:
        v, entrada, salida = x.group(1), int(x.group(2)), int(x.group(3))
        if v not in m or (m.in_degree(v), m.out_degree(v)) != (entrada, salida) or entrada == salida:
            return False
        # The circuit's is the first node out of balance.
        return consulta == "camino-euleriano" or all(surplus[u] == 0 for u in g.orden if g.orden[u] < g.orden[v])
    x = re.fullmatch(r"los nodos (.+) tienen cada uno un arco más de (salida que de entrada|entrada que de salida)",
                     motivo)
    if x and consulta == "camino-euleriano":
        uno = 1 if x.group(2).startswith("salida") else -1
        partes = x.group(1).split(" y ")
        return any(surplus.get(" y ".join(partes[:k])) == uno and surplus.get(" y ".join(partes[k:])) == uno
                   for k in range(1, len(partes)))
    return False


def eulerianos(g, lote):
    if not g.arcos:
        esperado_circuito = esperado_camino = False
    else:
        esperado_circuito = nx.is_eulerian(g.multi)
        esperado_camino = nx.has_eulerian_path(g.multi)
    for consulta, esperado in (("circuito-euleriano", esperado_circuito), ("camino-euleriano", esperado_camino)):

        def comprobar(r, consulta=consulta, esperado=esperado):
            if (r.estado() == 0) != esperado or len(r.caminos) > 1 or (r.motivo is None) != esperado:
                fallo(consulta, lote.fichero, "esperaba", esperado, "y dio", r)
                return
            if not esperado:
                if not motivo_cierto(g, consulta, r.motivo):
                    fallo(consulta, lote.fichero, "el motivo no es cierto:", r.motivo)
                return
            paseo = r.caminos[0]
            usados = collections.Counter(zip(paseo, paseo[1:]))
            primero = next(iter(g.orden))
            if consulta == "camino-euleriano":
                sale = [v for v in g.orden if g.multi.out_degree(v) == g.multi.in_degree(v) + 1]
                primero = sale[0] if sale else primero
            cerrado_bien = consulta == "camino-euleriano" or paseo[-1] == primero
            if usados != collections.Counter(g.arcos) or paseo[0] != primero or not cerrado_bien:
                fallo(consulta, lote.fichero, "no usa cada arco una vez desde", primero, paseo)

        lote(consulta, [], comprobar)


def en_anchura(grafo, inicio):
    """networkx's breadth-first order from inicio, with inicio itself where
    the search meets it again: among the nodes found while expanding the
    first node that has an arc to it, after those whose arcs come first."""
    if inicio not in grafo:
        return []
    orden = [v for _, v in nx.bfs_edges(grafo, inicio)]
    hijos = dict(nx.bfs_successors(grafo, inicio))
    lugar = 0
    for u in [inicio] + orden:
        sucesores = list(grafo.successors(u))
        if inicio in sucesores:
            antes = set(sucesores[: sucesores.index(inicio)])
            orden.insert(lugar + sum(1 for h in hijos.get(u, []) if h in antes), inicio)
            break
        lugar += len(hijos.get(u, []))
    return orden


def alcanzados(g, lote, consulta, nodo):
    grafo = g.simple if consulta == "alcanzables" else g.atras
    esperado = [(v,) for v in en_anchura(grafo, nodo)]

    def comprobar(r):
        if r.caminos != esperado or r.ciclo is not None or r.motivo is not None:
            fallo(consulta, lote.fichero, nodo, "esperaba", esperado, "y dio", r)

    lote(consulta, [nodo], comprobar)


def componentes(g, lote, nodo=None):
    partes = [tuple(sorted(c, key=g.orden.get)) for c in nx.strongly_connected_components(g.simple)]
    partes.sort(key=lambda c: g.orden[c[0]])
    if nodo is not None:
        partes = [c for c in partes if nodo in c]

    def comprobar(r):
        if r.caminos != partes:
            fallo("componentes", lote.fichero, nodo, "esperaba", partes, "y dio", r)

    lote("componentes", [] if nodo is None else [nodo], comprobar)


def orden_topologico(g, lote):
    try:
        esperado = [(v,) for v in nx.lexicographical_topological_sort(g.simple, key=g.orden.get)]
    except nx.NetworkXUnfeasible:
        esperado = None

    def comprobar(r):
        if esperado is not None:
            if r.caminos != esperado or r.ciclo is not None:
                fallo("orden-topologico", lote.fichero, "esperaba", esperado, "y dio", r)
            return
        c = r.ciclo
        if r.caminos or not c or len(set(c)) != len(c) or desde_el_primero(g, list(c)) != c or \
                not all(g.simple.has_edge(x, y) for x, y in zip(c, c[1:] + c[:1])):
            fallo("orden-topologico", lote.fichero, "no da un ciclo del grafo desde su primer nodo:", r)

    lote("orden-topologico", [], comprobar)


def comparar(g, fichero, azar, pares=4):
    global comparadas
    lote = Lote(fichero, azar, comparadas % 4 == 0, set(g.orden))
    comparadas += 1
    nodos = list(g.orden)

    def comprobar_nodos(r):
        if r.caminos != [(x,) for x in nodos]:
            fallo("nodos", fichero, "esperaba", nodos, "y dio", r)

    lote("nodos", [], comprobar_nodos)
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
        for _ in range(pares // 2):
            for consulta in ("alcanzables", "antecesores"):
                alcanzados(g, lote, consulta, azar.choice(nodos))
            componentes(g, lote, azar.choice(nodos))
        alcanzados(g, lote, "alcanzables", nodos[0])
        alcanzados(g, lote, "antecesores", nodos[-1])
        alcanzados(g, lote, "alcanzables", "no esta")
        componentes(g, lote, "no esta")
    componentes(g, lote)
    orden_topologico(g, lote)
    lote.correr()


NOMBRES = ["a", "b", "c", "A", "a ", " b", "nodo con blancos", "ñandú", "Ω", "x.y", "d", "e", "f", "g", "p y q"]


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


def graphviz(arcos_dot, carpetas):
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
            r = subprocess.run([SENDEROS, "--consulta=nodos", fichero], capture_output=True, check=False,
                               env=ENTORNO)
            if r.returncode not in (0, 1):
                continue  # an undirected graph, or one our loader refuses
            r = subprocess.run([arcos_dot, fichero], capture_output=True, check=True)
            arcos = [tuple(l.split("\t")) for l in r.stdout.decode("utf-8").split("\n")[:-1]]
            comparar(Grafo(arcos), fichero, azar, pares=2)
    if comparadas == 0:
        print("no hay grafos de ejemplo de Graphviz: no se compara nada")
        sys.exit(77)


if sys.argv[2] == "--azar":
    al_azar(int(sys.argv[3]) if len(sys.argv) > 3 else 100)
else:
    graphviz(sys.argv[3], sys.argv[4:])
print(f"{comparadas} grafos comparados con networkx {nx.__version__}, {fallos} fallos")
print("consultas comparadas:", ", ".join(f"{c} {n}" for c, n in sorted(preguntas.items())))
sys.exit(1 if fallos else 0)
