#!/usr/bin/env python3
"""Every include arrow points down.

The core's folders are layers: a folder includes only folders below it in LAYERS. Anywhere in the
sources, no two files include each other, however many files the circle passes through.
Prints each wrong arrow and exits 1; exits 0 when there is none."""
import pathlib
import re
import sys

# Lowest first.
LAYERS = ["common", "localisation", "shell", "parameters", "dali", "rows", "image", "update",
          "check", "exchange", "history", "picture", "pictures", "report"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main(source_root: pathlib.Path) -> int:
    problems = []
    core = source_root / "core"
    files = [p for p in source_root.rglob("*") if p.suffix in (".h", ".cpp")]
    for file in files:
        if core not in file.parents:
            continue
        folder = file.relative_to(core).parts[0]
        if folder not in LAYERS:
            problems.append(f"{file}: the folder {folder} has no place among the layers")
            continue
        for target in INCLUDE.findall(file.read_text(encoding="utf-8")):
            other = target.split("/")[0]
            if other in LAYERS and LAYERS.index(other) > LAYERS.index(folder):
                problems.append(f"{file}: {folder} includes {target}, a layer above it")

    # File-level circles, over the headers and sources of each part (core, gui, cli).
    for part in ("core", "gui", "cli"):
        root = source_root / part
        if not root.is_dir():
            continue
        units = {}
        for file in root.rglob("*"):
            if file.suffix in (".h", ".cpp"):
                unit = str(file.relative_to(root).with_suffix(""))
                units.setdefault(unit, set())
                for target in INCLUDE.findall(file.read_text(encoding="utf-8")):
                    name = str(pathlib.Path(target).with_suffix(""))
                    if name != unit and (root / target).exists():
                        units[unit].add(name)
        state = {}

        def visit(unit, path):
            state[unit] = 1
            for other in sorted(units.get(unit, ())):
                if state.get(other) == 1:
                    circle = path[path.index(other):] + [other]
                    problems.append(f"{part}: include circle " + " -> ".join(circle))
                elif other not in state:
                    visit(other, path + [other])
            state[unit] = 2

        for unit in sorted(units):
            if unit not in state:
                visit(unit, [unit])

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
