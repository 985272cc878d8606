"""Start-up with a saved game present, run by hand (not a test; ctest runs only test_*.py):

    /usr/bin/python3 tests/e2e/bench_saves.py build/dorvale [RUNS]

A game is begun and left with SIGTERM in a folder of the run's own, so that a save is there;
then, RUNS times each (default 20), interleaved on fresh 80x25 ptys: the program to its manual
question, the program to its question whether to go on with the saved game (the manual
question answered N at once: the save is read and checked between the two), and
sh -c 'echo hello' to its output.  Medians in milliseconds, and the ratios to the shell's."""
import os
import signal
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_compat import onpty  # noqa: E402
from harness import Session, binary  # noqa: E402

QUESTION = b"Do you want to read the Dorvale User's Manual? "
RESUME = b"*** Go on with "
MANUAL = "A manual of one line.\n"


def main():
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    d = Session.emptydir()
    folderenv = {"XDG_STATE_HOME": os.path.join(d, "state"), "XDG_DATA_HOME": os.path.join(d, "data")}
    with Session(binary(), cwd=d, env=folderenv) as s:
        s.start_typed_game("k")
        s.send("m")
        s.wait_for("You Roll:")
        s.signal(signal.SIGTERM)
        s.wait_exit()
    with open(os.path.join(d, "dorvale6.doc"), "w") as f:
        f.write(MANUAL)
    save = os.path.join(folderenv["XDG_STATE_HOME"], "dorvale", "session")
    print("the save: %d bytes" % os.path.getsize(save))
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8", **folderenv)
    question, resume, shell = [], [], []
    for _ in range(runs):
        question.append(onpty([binary()], [(QUESTION, None)], d, env))
        resume.append(onpty([binary()], [(QUESTION, b"n"), (RESUME, None)], d, env))
        shell.append(onpty(["/bin/sh", "-c", "echo hello"], [(b"hello", None)], d, env))
    sh = statistics.median(shell)
    for label, times in (("to the manual question, a save present", question),
                         ("to the resume question (N typed at the manual's)", resume),
                         ("sh -c 'echo hello'", shell)):
        m = statistics.median(times)
        print("%-50s median %6.2f ms (min %.2f, max %.2f), ratio %.2f"
              % (label, m * 1e3, min(times) * 1e3, max(times) * 1e3, m / sh))


main()
