#!/usr/bin/env python3
"""Checks the include graph of src/ against the layer order, bottom up: platform, document
model, the subsystems' logic, windows, application. Fails on an include that runs upward
and on files that include each other, directly or round a longer cycle."""
import pathlib
import re
import sys

LAYERS = {
    "platform": 0,
    "document": 1,
    "analysis": 2, "search": 2, "tools": 2, "browser": 2, "view": 2, "navigator": 2,
    "windows": 3,
    "app": 4, "cli": 4,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src")
    graph = {}
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        name = path.relative_to(src).as_posix()
        folder = name.split("/")[0]
        if folder not in LAYERS:
            problems.append(f"{name}: folder '{folder}' has no place in the layer order")
            continue
        graph[name] = []
        for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            to = target.split("/")[0]
            if to not in LAYERS:
                continue
            graph[name].append(target)
            if LAYERS[to] > LAYERS[folder]:
                problems.append(f"{name}: includes {target}, a layer above it")
    # Cycles: a depth-first walk that meets a file still on its own path.
    state = {}
    def walk(node, path):
        state[node] = 1
        path.append(node)
        for nxt in graph.get(node, []):
            if state.get(nxt) == 1:
                problems.append("include cycle: " + " -> ".join(path[path.index(nxt):] + [nxt]))
            elif nxt not in state and nxt in graph:
                walk(nxt, path)
        path.pop()
        state[node] = 2
    for node in graph:
        if node not in state:
            walk(node, [])
    for p in problems:
        print(p)
    print(f"layers: {len(graph)} files, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
