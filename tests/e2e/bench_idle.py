"""Idle CPU of the real binary over 10 s, counted in nanoseconds over all its threads
(/proc/PID/task/*/schedstat), at the menu, at "Move from?" and in the pager, with no audio
device and with SDL's disk driver standing in for a sound card.  Run by hand:

    /usr/bin/python3 tests/e2e/bench_idle.py build/dorvale
"""
import glob
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session  # noqa: E402


def cpu_ns(pid):
    total = 0
    for path in glob.glob("/proc/%d/task/*/schedstat" % pid):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


def measure(binary, place, env):
    manual = "manual\r\n" + "".join("line %d of the manual\r\n" % i for i in range(200))
    cwd = Session.dirwith({"dorvale6.doc": manual})
    with Session(binary, cwd=cwd, env=env) as s:
        s.wait_for("Manual? ", timeout=20)
        if place == "pager":
            s.send("y")
            s.wait_for("PgUp reviews", timeout=20)
        else:
            s.send("n")
            s.wait_for(re.compile(r"Select:  "), timeout=20)
            if place == "play":
                s.start_typed_game("n")
                s.send("m")
                s.wait_for("You Roll:", timeout=20)
                s.send("r")
                s.wait_for("First?", timeout=20)
                s.send("3", "1", "y")
                s.wait_for("Move from?", timeout=20)
        time.sleep(1.5)  # the last chirp and the speaker's close after a silence
        pid = s.pid()
        before = cpu_ns(pid)
        time.sleep(10)
        return (cpu_ns(pid) - before) / 1e9


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/dorvale")
    for label, env in (("no audio device", {"SDL_AUDIODRIVER": "dummy-none"}),
                       ("disk audio", {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"})):
        for place in ("menu", "play", "pager"):
            print("idle CPU over 10 s, %s, %s: %.4f CPU-s" % (label, place, measure(binary, place, env)))


if __name__ == "__main__":
    main()
