"""How long a burst of keys at the menu keeps the game busy, with Tone on (the default, each
menu key plays its jingle): seconds from the end of the burst until the game answers a new key
(C, which takes the pip counts away, pressed again every half second until it does).  The
bursts: a key held for 500 repeats (30 a second) and a paste of 5 KB of text made of letters
that are no commands.  Run by hand, the binaries side by side:

    /usr/bin/python3 tests/e2e/bench_typeahead.py build/dorvale [OTHER/dorvale ...]
"""
import os
import random
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import MENU, Session, in_parallel  # noqa: E402

NOPIPS = re.compile(r"^     \u2554\u2564", re.M)   # row 3 without the computer's pip count
REPEATS, REPEATHZ = 500, 30
PASTEBYTES = 5000


def hold(s):
    for _ in range(REPEATS):
        s.type("j")
        time.sleep(1.0 / REPEATHZ)


def paste(s):
    words = random.Random(1).choices(["jig", "bel", "fly", "web", "gem", "will", "key", "vim"],
                                     k=PASTEBYTES)
    text, line = "", ""
    for w in words:
        if len(line) + len(w) > 70:
            text += line + "\n"
            line = ""
        line += w + " "
        if len(text) + len(line) >= PASTEBYTES:
            break
    s.paste((text + line)[:PASTEBYTES])


WAITLIMIT = 3600   # seconds: unlimited, a paste of 5 KB took over half an hour


def measure(binary, burst):
    with Session(binary, cwd=Session.emptydir()) as s:
        s.wait_for(MENU, timeout=30)
        time.sleep(1)
        burst(s)
        # C, pressed again every half second as a person would when nothing happens: a key
        # typed while the type-ahead is full is dropped.  The first one answered takes the
        # pip counts away (a second one would bring them back, after its jingle).
        start = time.monotonic()
        took = "more than %d s" % WAITLIMIT
        while time.monotonic() - start < WAITLIMIT:
            s.send("c")
            try:
                s.wait_for(NOPIPS, timeout=0.5)
                took = "%.1f s" % (time.monotonic() - start)
                break
            except AssertionError:
                pass
        print("%s, %s: the next key answered after %s" % (binary, burst.__name__, took),
              flush=True)


def main():
    binaries = [os.path.abspath(b) for b in sys.argv[1:]] or [os.path.abspath("build/dorvale")]
    in_parallel([(b, burst) for b in binaries for burst in (hold, paste)], measure,
                label=lambda case: "%s %s" % (case[0], case[1].__name__))


if __name__ == "__main__":
    main()
