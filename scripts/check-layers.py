#!/usr/bin/env python3
"""Checks the include graph of src/ against the layer order, bottom up: platform, document
model, the subsystems' logic, windows, application. Fails on an include that runs upward
and on files that include each other, directly or round a longer cycle. Also fails where
code outside the document model writes a document's text or its change flags itself: only
the model's text edits write them, each recording its undo, so that no command can leave a
step out."""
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

# Writes of a document's lines and change flags, and the model's unrecorded line-table steps.
DIRECT_WRITES = [
    (re.compile(r'\bLines\[[^\]]*\]\s*(=[^=]|\+=|\.(insert|erase|append|replace|resize|clear|push_back|pop_back|assign|swap)\b)'),
     "writes a line"),
    (re.compile(r'\bLines\s*\.\s*(insert|erase|push_back|pop_back|assign|swap|clear)\b'),
     "changes the line table"),
    (re.compile(r'\bLineText\([^)]*\)\s*(=[^=]|\+=|\.(insert|erase|append|replace|resize|clear|push_back|pop_back|assign|swap)\b)'),
     "writes a line"),
    (re.compile(r'(?<!const )\b(std::string|auto)\s*&\s*\w+\s*=\s*(LineText\(|\w+\.Lines\[|\w+->Lines\[)'),
     "holds a line for writing"),
    (re.compile(r'\bLineChanged\[[^\]]*\]\s*=[^=]'), "sets a line's change mark"),
    (re.compile(r'\bModified\s*=[^=]'), "sets the modified flag"),
    (re.compile(r'\bNeedsRescan\s*=[^=]'), "sets the rescan flag"),
    (re.compile(r'\b(RecordUndo|InsertLineAt|DeleteLine|SplitLineAtCaret|InsertRawByteAtCaret)\s*\('),
     "calls an unrecorded step of the model"),
]
# Places outside the model allowed to touch a flag, and why. The analysis pass owns
# NeedsRescan as its to-do mark: it clears it when it has run, and asks for another run when
# saving an included file changed what the pass reads; the call tree's own load runs the part
# of the pass it reads (the function list) and marks it done the same way.
ALLOWED_WRITES = {
    ("analysis/CScanner.cpp", "sets the rescan flag"),
    ("analysis/CallTree.cpp", "sets the rescan flag"),
    ("analysis/SymbolTables.cpp", "sets the rescan flag"),
}


def direct_writes(name, text):
    if name.split("/")[0] == "document":
        return []
    found = []
    for number, line in enumerate(text.splitlines(), 1):
        code = line.split("//")[0]
        for pattern, what in DIRECT_WRITES:
            if pattern.search(code) and (name, what) not in ALLOWED_WRITES:
                found.append(f"{name}:{number}: {what} outside the document model: {line.strip()}")
    return found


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
        text = path.read_text(encoding="utf-8", errors="replace")
        problems.extend(direct_writes(name, text))
        for target in INCLUDE.findall(text):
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
