#!/usr/bin/python3
"""Counts the mutable globals of each layer's library in a build folder.

    tools/globals.py [BUILD] [--names]

A mutable global is an object in a library's writable data (.data, .bss, thread-local ones
too), file-local ones and function-local statics included; read-only tables (.rodata, and the
pointer tables that are read-only once relocated), type information and the guard flags that
the compiler keeps for function-local statics are not.  A constant that needs a constructor
lives in writable data and is counted.  Prints one line per folder, bottom layer first; --names
lists the objects as well.  Needs objdump and c++filt (binutils).
"""
import argparse
import os
import re
import subprocess
import sys

FOLDERS = ["platform", "slat", "model", "display", "opponent", "coach", "game"]
WRITABLE = {".data", ".bss", ".tdata", ".tbss"}
SYMBOL = re.compile(r"^[0-9a-f]+ (.{7}) (\S+)\s+[0-9a-f]+ (.+)$")


def objects(library):
    out = subprocess.run(["objdump", "-t", library], capture_output=True, text=True, check=True).stdout
    names = set()
    for line in out.splitlines():
        m = SYMBOL.match(line)
        if not m:
            continue
        flags, section, name = m.groups()
        name = name.split()[-1]   # past ".hidden" and the like
        if section.startswith(".data.rel.ro"):
            continue
        base = section.split(".", 2)
        section = "." + base[1] if len(base) > 1 else section
        if "O" not in flags or section not in WRITABLE:
            continue
        if name.startswith(("_ZGV", "_ZTI", "_ZTS", "DW.ref.")):
            continue
        names.add(name)
    return sorted(names)


def demangled(names):
    if not names:
        return []
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout
    return out.splitlines()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--names", action="store_true")
    args = parser.parse_args()
    total = 0
    for folder in FOLDERS:
        library = os.path.join(args.build, f"lib{folder}.a")
        if not os.path.exists(library):
            continue
        found = objects(library)
        total += len(found)
        print(f"{folder:>9} {len(found):4}")
        if args.names:
            for name in demangled(found):
                print(f"            {name}")
    print(f"{'total':>9} {total:4}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
