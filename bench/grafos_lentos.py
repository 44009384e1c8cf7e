#!/usr/bin/env python3
"""Edge lists of graphs on which options 6 and 7 are slow (bench/README.md,
"Graphs on which options 6 and 7 are slow").

    bench/grafos_lentos.py anillo19 FICHERO   # 200,003 nodes, v -> v+1 and v -> v+19
    bench/grafos_lentos.py anillos FICHERO    # four rings through n0, chords of 3, 4, 6, 12
    bench/grafos_lentos.py cadena FICHERO     # components of periods 2 .. 1000 in a chain
    bench/grafos_lentos.py anillo3 FICHERO    # 500,001 nodes, v -> v+1 and v -> v+3
    bench/grafos_lentos.py anillo7 FICHERO    # 10^5 nodes, v -> v+1 and v -> v+7

Nodes are n0, n1, ...; the queries of the README ask from n0 to n5 (n398976,
the last node, for cadena).
"""
import random
import sys


def anillo(f, n, s):
    for i in range(n):
        f.write(f"n{i}\tn{(i + 1) % n}\nn{i}\tn{(i + s) % n}\n")


def anillos(f):
    base = 1
    for largo, paso in zip([125003, 125009, 125017, 125021], [3, 4, 6, 12]):
        def nombre(i, largo=largo, base=base):
            return "n0" if i % largo == 0 else f"n{base + (i % largo) - 1}"
        for i in range(largo):
            f.write(f"{nombre(i)}\t{nombre(i + 1)}\n{nombre(i)}\t{nombre(i + paso)}\n")
        base += largo - 1


def cadena(f):
    random.seed(7)
    base, anterior = 0, None
    for p in [2, 3, 5, 7, 11, 13, 1000]:
        n = 57000 // p * p
        for v in range(n):
            f.write(f"n{base + v}\tn{base + (v + 1) % n}\n")
            for _ in range(3):
                w = random.randrange(n // p) * p + (v % p + 1) % p
                f.write(f"n{base + v}\tn{base + w}\n")
        if anterior is not None:
            pb, pn = anterior
            for _ in range(50):
                f.write(f"n{pb + random.randrange(pn)}\tn{base + random.randrange(n)}\n")
        anterior = (base, n)
        base += n


def main():
    que, fichero = sys.argv[1], sys.argv[2]
    with open(fichero, "w") as f:
        if que == "anillo19":
            anillo(f, 200003, 19)
        elif que == "anillo3":
            anillo(f, 500001, 3)
        elif que == "anillo7":
            anillo(f, 100000, 7)
        elif que == "anillos":
            anillos(f)
        elif que == "cadena":
            cadena(f)
        else:
            sys.exit(f"no conozco {que}")


if __name__ == "__main__":
    main()
