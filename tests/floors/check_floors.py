#!/usr/bin/env python3
"""Reads every #include of the program's sources and checks it against the floors.

Each file belongs to one floor (by its path, as CMakeLists.txt builds them); a file may include
files of its own floor and of the floors below, never above. Every include that points up is
named with its file and line, and the check fails. It also prints the figures a review of the
layout asks for: the includes between floors, the ones that point up, and the largest circle of
files that include each other (a source and its header count as one file).

    tests/floors/check_floors.py [TOP_FOLDER]      (default: the checkout this script is in)
"""
import os
import re
import sys
from collections import defaultdict

# Lowest first. A path matches the first rule whose pattern it fits.
FLOORS = ["engine", "data", "content", "game", "scenes", "devtools", "app"]
DATA = re.compile(r"^(Game/[A-Za-z]*Data\.(h|cpp)|Game/(PieceKindTable|GameTypes|Footprint)\.h|"
                  r"Managers/(Player|SoundClips)\.(h|cpp)|UI/(UpgradeLevelConfigs|UpgradeSlotData)\.(h|cpp))$")
FOLDERS = [("engine/", "engine"), ("content/", "content"), ("web/art/", "content"),
           ("Game/", "game"), ("Managers/", "game"), ("UI/", "game"), ("Tools/", "game"),
           ("Util/", "game"), ("scenes/", "scenes"), ("devtools/", "devtools"), ("app/", "app")]
SOURCE = (".h", ".cpp", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def floor_of(path):
    if DATA.match(path):
        return "data"
    for prefix, floor in FOLDERS:
        if path.startswith(prefix):
            return floor
    return None


def sources(top):
    for prefix, _ in FOLDERS:
        for root, _, files in os.walk(os.path.join(top, prefix)):
            for name in sorted(files):
                if name.endswith(SOURCE):
                    yield os.path.relpath(os.path.join(root, name), top)


def unit(path):
    return os.path.splitext(path)[0]


def largest_circle(edges):
    """The largest strongly connected set of the graph (Tarjan, iterative)."""
    index, low, on, stack, best, counter = {}, {}, set(), [], [], [0]
    nodes = set(edges) | {b for bs in edges.values() for b in bs}
    for start in sorted(nodes):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on.add(start)
        while work:
            node, it = work[-1]
            nxt = next(it, None)
            if nxt is not None:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter[0]
                    counter[0] += 1
                    stack.append(nxt)
                    on.add(nxt)
                    work.append((nxt, iter(sorted(edges.get(nxt, ())))))
                elif nxt in on:
                    low[node] = min(low[node], index[nxt])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                scc = []
                while True:
                    n = stack.pop()
                    on.discard(n)
                    scc.append(n)
                    if n == node:
                        break
                if len(scc) > len(best):
                    best = sorted(scc)
    return best


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    top = os.path.abspath(top)
    rank = {f: i for i, f in enumerate(FLOORS)}
    between = defaultdict(int)
    upward, unknown = [], []
    edges = defaultdict(set)
    for path in sources(top):
        here = floor_of(path)
        with open(os.path.join(top, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                there = floor_of(target)
                if there is None:
                    if os.path.exists(os.path.join(top, target)):
                        unknown.append(f"{path}:{number}: includes {target}, which is on no floor")
                    continue  # a generated header (BuildInfo.h) or a library's
                if unit(target) != unit(path):
                    edges[unit(path)].add(unit(target))
                if there != here:
                    between[(here, there)] += 1
                if rank[there] > rank[here]:
                    upward.append(f"{path}:{number}: {here} includes {target} of {there}, a floor above")
    circle = largest_circle(edges)
    print("includes between floors (from -> to: count):")
    for (a, b), n in sorted(between.items(), key=lambda kv: (rank[kv[0][0]], rank[kv[0][1]])):
        print(f"  {a:8} -> {b:8} {n:4}{'   UP' if rank[b] > rank[a] else ''}")
    print(f"includes that point up: {len(upward)}")
    print(f"largest circle of files that include each other: {len(circle)} files")
    for u in circle:
        print(f"  {u}")
    for line in upward + unknown:
        print(line)
    return 1 if upward or unknown else 0


if __name__ == "__main__":
    sys.exit(main())
