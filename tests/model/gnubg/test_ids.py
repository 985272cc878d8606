#!/usr/bin/python3
"""Our position and match IDs against GNU Backgammon's, both ways (checkids.py).

    test_ids.py IDTABLE

IDTABLE is the idtable program.  Exits 77 (skipped) with a message when gnubg is not
installed; ./setup.sh test installs it.
"""
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def gnubg():
    return os.environ.get("GNUBG") or shutil.which("gnubg") or shutil.which("gnubg", path="/usr/games")


def main(argv):
    if len(argv) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    program = gnubg()
    if not program:
        print("SKIPPED: gnubg is not installed (Debian package gnubg), so our IDs were not "
              "checked against it")
        return 77
    table = subprocess.run([argv[0]], capture_output=True, text=True, check=True).stdout
    rows = table.count("\n")
    run = subprocess.run([program, "-t", "-q", "-p", os.path.join(HERE, "checkids.py")], input=table,
                         capture_output=True, text=True, timeout=600)
    lines = [l for l in run.stdout.splitlines() if l.startswith("FAIL") or l.endswith(" failed")]
    for l in lines:
        print(l)
    summary = [l for l in lines if l.endswith(" failed")]
    if not summary:
        print("gnubg gave no summary; its output:\n" + run.stdout + run.stderr)
        return 1
    passed, failed = (int(w) for w in summary[-1].replace(",", "").split()[::2][:2])
    if failed or passed != rows:
        print("%d of %d rows agree with gnubg" % (passed, rows))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
