#!/usr/bin/python3
"""Compiles one-line probes with the very flags each layer's sources are built with (taken
from the build's compile_commands.json): an include of a header of every layer below must
compile, and an include of a header of any other layer must fail for want of the file.

    includeprobe.py BUILD_DIR
"""
import json
import os
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import layers  # noqa: E402

# One real header of each folder.
HEADERS = {
    "platform": "platform/platform.h",
    "slat": "slat/slat.h",
    "model": "model/board.h",
    "coach": "coach/evaluator.h",
    "display": "display/render.h",
    "opponent": "opponent/opponent.h",
    "game": "game/menu.h",
}
# Options that name the output or the dependency files of the real compile.
WITHARG = {"-o", "-MT", "-MF", "-MQ", "-c"}
ALONE = {"-MD", "-MMD"}


def commands(build):
    """The compile command of one source of each layer, by layer."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    found = {}
    for e in entries:
        rel = os.path.relpath(os.path.realpath(e["file"]), os.path.realpath(root))
        layer = rel.split(os.sep, 1)[0]
        if layer in HEADERS and layer != "platform" and layer not in found:
            args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
            found[layer] = (e["directory"], args)
    return found


def probe(directory, args, header):
    """(compiled, compiler output) for a source that includes only header."""
    cmd, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in WITHARG:
            skip = True
            continue
        if a in ALONE or a.endswith((".cpp", ".cc")):
            continue
        cmd.append(a)
    cmd += ["-fsyntax-only", "-x", "c++", "-"]
    run = subprocess.run(cmd, cwd=directory, input=f'#include "{header}"\n', text=True,
                         capture_output=True)
    return run.returncode == 0, run.stderr


def main(argv):
    if len(argv) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = commands(argv[0])
    missing = [l for l in HEADERS if l != "platform" and l not in found]
    if missing:
        print("no compile command for " + ", ".join(missing))
        return 1
    failures = 0
    for layer, (directory, args) in found.items():
        allowed = layers.below(layer)
        for other, header in HEADERS.items():
            ok, out = probe(directory, args, header)
            want = other in allowed
            why = ""
            if want and not ok:
                why = "does not compile:\n" + out
            elif not want and ok:
                why = "compiles, but it is not below"
            elif not want and not (header in out and ("No such file" in out or  # gcc
                                                      "file not found" in out)):  # clang
                why = "fails for another reason:\n" + out
            verdict = "ok" if not why else "FAIL"
            print(f"{verdict:4} {layer:>8} includes {header:<20} {'allowed' if want else 'refused'}")
            if why:
                failures += 1
                print("     " + why.strip().replace("\n", "\n     "))
    print(f"{failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
