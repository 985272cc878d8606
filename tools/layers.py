#!/usr/bin/python3
"""Prints the include graph between the program's folders and checks that it points down.

    tools/layers.py [--root DIR]

Every `#include "..."` in a folder's sources is an arrow from that folder to the folder of the
header; the arrows between folders are printed with their counts, bottom layer first.  An
arrow to a folder that is not below the including one in the declared layers is listed with
the file, line and include, and the exit status is then 1.  Standard library only.
"""
import argparse
import os
import re
import sys

# Each folder with the folders it stands on directly; everything reachable from those is below
# it.  The board model stands on nothing: it knows neither the screen nor the machine.  The
# coach stands on the model alone.
LAYERS = {
    "platform": [],
    "slat": ["platform"],
    "model": [],
    "coach": ["model"],
    "display": ["model", "slat"],
    "opponent": ["model"],
    "game": ["opponent", "display", "coach"],
}
ORDER = list(LAYERS)
SOURCES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def below(folder):
    """The folders that `folder` may include: its own and everything under it."""
    seen, todo = {folder}, list(LAYERS[folder])
    while todo:
        f = todo.pop()
        if f not in seen:
            seen.add(f)
            todo.extend(LAYERS[f])
    return seen


def target(root, source, name):
    """The folder an include names, or None for a header outside the layers."""
    here = os.path.dirname(source)
    local = os.path.normpath(os.path.join(here, name))
    if os.path.isfile(local):
        rel = os.path.relpath(local, root)
    else:
        rel = os.path.normpath(name)
    first = rel.split(os.sep, 1)[0]
    return first if first in LAYERS and os.sep in rel else None


def scan(root):
    """(arrow counts, offending includes) over every folder of LAYERS under root."""
    counts, offences = {}, []
    for folder in ORDER:
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            continue
        allowed = below(folder)
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        to = target(root, path, m.group(1))
                        if to is None or to == folder:
                            continue
                        counts[(folder, to)] = counts.get((folder, to), 0) + 1
                        if to not in allowed:
                            offences.append((os.path.relpath(path, root), number, m.group(1),
                                             folder, to))
    return counts, offences


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the source tree (default: the one this script is in)")
    args = parser.parse_args(argv)

    counts, offences = scan(args.root)
    present = [f for f in ORDER if os.path.isdir(os.path.join(args.root, f))]
    print("layers, bottom up: " + " < ".join(present))
    rank = {f: i for i, f in enumerate(ORDER)}
    for (a, b), n in sorted(counts.items(), key=lambda kv: (rank[kv[0][0]], rank[kv[0][1]])):
        mark = "" if b in below(a) else "   <-- not below " + a
        print(f"  {a:>8} -> {b:<8} {n:3}{mark}")
    if not offences:
        print("every arrow points down")
        return 0
    print(f"{len(offences)} include(s) against the layers:")
    for path, number, name, a, b in offences:
        print(f"  {path}:{number}: #include \"{name}\"   ({a} may not include {b})")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
