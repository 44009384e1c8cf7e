#!/usr/bin/env python3
"""networkx's side of bench/recorridos_bench.cpp: one query on one file.

    recorridos_nx.py CONSULTA FICHERO DESDE HASTA RESPUESTAS [--memoria]

Loads the edge list (tab-separated) with read_edgelist, into a MultiDiGraph
for the Eulerian circuit (every arc counts) and a DiGraph otherwise, runs
the query and prints: seconds of the load and the query, the answers taken,
the nodes of the last one, the peak resident size (kB) and, with --memoria,
the most memory the query itself held (tracemalloc, bytes; its tracing
slows the query, so that run is not timed).
"""
import itertools
import resource
import sys
import time
import tracemalloc

import networkx as nx

consulta, fichero, desde, hasta, respuestas = sys.argv[1:6]
respuestas = int(respuestas)
memoria = "--memoria" in sys.argv

t0 = time.perf_counter()
tipo = nx.MultiDiGraph if consulta == "circuito-euleriano" else nx.DiGraph
g = nx.read_edgelist(fichero, create_using=tipo, delimiter="\t", data=False)
t1 = time.perf_counter()
if memoria:
    tracemalloc.start()
dadas = largo = 0
if consulta == "mas-corto":
    largo = len(nx.shortest_path(g, desde, hasta))
    dadas = 1
elif consulta == "circuito-euleriano":
    for _ in nx.eulerian_circuit(g, source=desde):
        largo += 1
    largo += 1
    dadas = 1
else:
    if consulta == "caminos-simples":
        respuestas_nx = nx.all_simple_paths(g, desde, hasta)
    else:
        respuestas_nx = nx.simple_cycles(g)
    for r in itertools.islice(respuestas_nx, respuestas):
        dadas += 1
        largo = len(r)
t2 = time.perf_counter()
pico = tracemalloc.get_traced_memory()[1] if memoria else -1
print(t1 - t0, t2 - t1, dadas, largo, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss, pico)
