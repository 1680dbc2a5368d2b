#!/usr/bin/env python3
"""Checks the layering of src/: the folders' includes form no cycle, and the
fixed layers hold (core and platform at the bottom, app and ui at the top).

Every `#include "folder/file.h"` of a file under src/ is an edge from the
file's folder to `folder`; main.cpp counts as the folder "main". Also checks
that a subsystem's own state (t.capture, t.stage, ... of the Tester) is
touched only by its folder and by the layers above the subsystems (app, ui,
main.cpp). Prints each broken rule and exits 1 when there is one."""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.M)

# What each fixed layer may include besides itself.
MAY_INCLUDE = {
    "platform": set(),
    "core": {"platform"},
}
# Folders only the program's entry point includes (tests do too).
TOP = {"app", "ui"}

# The Tester's member for each subsystem's own state, and the folder owning it.
STATE_OWNER = {
    "capture": "capture",
    "zones": "zones",
    "link": "link",
    "stage": "stage",
    "measure": "measure",
    "exports": "export",
    "graphs": "graphs",
    "reduce": "reduce",
    "session": "session",
    "app": "app",
}
STATE_USE = re.compile(
    r"\b(?:t|t_|tester)\s*(?:\.|->)\s*(" + "|".join(STATE_OWNER) + r")\s*\.\s*\w")


def foreign_state():
    """Uses of a subsystem's own state outside its folder and the top layers."""
    out = []
    for dirpath, _, files in os.walk(ROOT):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, ROOT)
            folder = rel.split(os.sep)[0] if os.sep in rel else "main"
            if folder in TOP or folder == "main":
                continue
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    for member in STATE_USE.findall(line):
                        if STATE_OWNER[member] != folder:
                            out.append(f"{rel}:{number} touches t.{member}, the state of "
                                       f"{STATE_OWNER[member]}/")
    return out


def edges():
    graph = {}
    where = {}
    for dirpath, _, files in os.walk(ROOT):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, ROOT)
            folder = rel.split(os.sep)[0] if os.sep in rel else "main"
            graph.setdefault(folder, set())
            with open(path, encoding="utf-8") as f:
                for target in INCLUDE.findall(f.read()):
                    if target == folder or not os.path.isdir(os.path.join(ROOT, target)):
                        continue
                    graph[folder].add(target)
                    where.setdefault((folder, target), rel)
    return graph, where


def cycles(graph):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def main():
    graph, where = edges()
    errors = []
    for comp in cycles(graph):
        inner = [f"{a} -> {b} ({where[(a, b)]})" for a in comp for b in sorted(graph[a]) if b in comp]
        errors.append("include cycle between " + ", ".join(comp) + ":\n    " + "\n    ".join(inner))
    for folder, allowed in MAY_INCLUDE.items():
        for target in sorted(graph.get(folder, ())):
            if target not in allowed:
                errors.append(f"{folder} must not include {target} ({where[(folder, target)]})")
    for folder in sorted(graph):
        for target in sorted(graph[folder] & TOP):
            if folder != "main":
                errors.append(f"only main.cpp includes {target}/ ({where[(folder, target)]})")
    errors += foreign_state()
    for e in errors:
        print(e)
    if not errors:
        order = " ".join(sorted(graph))
        print(f"no include cycle between the folders of src/ ({order})")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
