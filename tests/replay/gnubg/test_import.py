#!/usr/bin/python3
"""The recorded games of the replays, as the game writes them in its match files, imported into
GNU Backgammon (checkgames.py): every game read without a complaint, and the rolls, the
positions and the score the same as ours.

    test_import.py RECORDGAMES [--random SEED KEYS] SCRIPT.keys...

RECORDGAMES is the recordgames program.  --random: the games of a player who answers at random
as well (recordgames --random), for the doubles, resignations, take-backs, matches and games
left and resumed that the scripts do not all have.  Exits 77 (skipped) with a message when gnubg is not
installed; ./setup.sh test installs it.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# What gnubg says of a file it does not read as it should.
COMPLAINTS = re.compile(r"warning|invalid|illegal|unrecognized|unknown|cannot|error", re.I)


def gnubg():
    return os.environ.get("GNUBG") or shutil.which("gnubg") or shutil.which("gnubg", path="/usr/games")


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    program = gnubg()
    if not program:
        print("SKIPPED: gnubg is not installed (Debian package gnubg), so the match files were not "
              "imported into it")
        return 77
    recordgames, scripts = argv[0], argv[1:]
    with tempfile.TemporaryDirectory(prefix="dorvale-records-") as folder:
        played = ""
        if scripts[:1] == ["--random"]:
            played = subprocess.run([recordgames, "--random", scripts[1], scripts[2], folder], capture_output=True,
                                    text=True, check=True).stdout
            scripts = scripts[3:]
        if scripts:
            played += subprocess.run([recordgames, folder] + scripts, capture_output=True, text=True,
                                     check=True).stdout
        ends = played.count("\nEND ")
        if ends == 0:
            print("no game was recorded by the scripts:\n" + played)
            return 1
        run = subprocess.run([program, "-t", "-q", "-p", os.path.join(HERE, "checkgames.py")], input=played,
                             capture_output=True, text=True, timeout=600)
        said = [l for l in run.stderr.splitlines() if COMPLAINTS.search(l)]
        for l in said:
            print("gnubg: " + l)
        lines = run.stdout.splitlines()
        for l in lines:
            if l.startswith("FAIL"):
                print(l)
        summary = [l for l in lines if l.endswith(" failed")]
        if not summary:
            print("gnubg gave no summary; its output:\n" + run.stdout + run.stderr)
            return 1
        passed, failed = (int(w) for w in summary[-1].split()[0:4:3])
        print("%d of %d recorded games agree with GNU Backgammon" % (passed, ends))
        if failed or passed != ends or said:
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
