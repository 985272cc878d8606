"""Measurements of the real program, run by hand (not a test; ctest runs only test_*.py):

    /usr/bin/python3 tests/e2e/bench_compat.py build/dorvale [idle] [turn] [startup] [rss]

idle     CPU seconds (/proc/PID/stat utime+stime) over 10 s at the menu, at "Move from?" and in
         the pager, all three at once in their own tmux servers
turn     bytes sent to the terminal for one computer turn of two moves, its prompt line included
startup  start-up to the manual question written to a pty of our own, against
         sh -c 'echo hello' on the same pty, 20 runs each, interleaved
rss      peak resident memory (VmHWM) over a whole game with sound on SDL's disk audio driver

With no names, all four run."""
import fcntl
import os
import re
import select
import signal
import statistics
import struct
import subprocess
import sys
import termios
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import MENU, Session, binary  # noqa: E402
from test_compat import recorded  # noqa: E402
from test_faults import to_move_from  # noqa: E402

QUESTION = b"Do you want to read the Dorvale User's Manual? "
TICK = os.sysconf("SC_CLK_TCK")
MANUAL = "".join("Line %d of a manual long enough for a few pages.\n" % n for n in range(100))


def cpu(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def vmhwm(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return line.split(":", 1)[1].strip()
    return "?"


# -- idle CPU ---------------------------------------------------------------------------------
def idle_at(place, results, env):
    cwd = Session.dirwith({"dorvale6.doc": MANUAL}) if place == "pager" else Session.emptydir()
    with Session(binary(), cwd=cwd, env=env) as s:
        if place == "pager":
            s.wait_for("Manual? ", timeout=15)
            s.send("y")
            s.wait_for("--PgUp reviews, any key continues, Esc quits--")
        elif place == "play":
            to_move_from(s)
        else:
            s.wait_for(MENU, timeout=30)
        time.sleep(1)                      # let the last jingle end before counting
        pid = s.pid()
        before = cpu(pid)
        time.sleep(10)
        results[place] = cpu(pid) - before


def idle(env=None, label="no audio device"):
    results = {}
    threads = [threading.Thread(target=idle_at, args=(p, results, env or {}))
               for p in ("menu", "play", "pager")]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for place in ("menu", "play", "pager"):
        print("idle CPU over 10 s, %s, %s: %.3f CPU-s" % (label, place, results.get(place, -1)))


# -- bytes of one computer turn ---------------------------------------------------------------
def quiet(log, settle=0.5, timeout=15):
    """Waits until nothing more has been written for `settle` seconds; returns the size."""
    deadline = time.monotonic() + timeout
    size, since = os.path.getsize(log), time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.05)
        now = os.path.getsize(log)
        if now != size:
            size, since = now, time.monotonic()
        elif time.monotonic() - since >= settle:
            return size
    return size


def turn():
    s, log = recorded(binary(), cwd=Session.emptydir())
    with s:
        s.start_typed_game()
        s.send("y")                        # the computer rolls first
        s.wait_for("My roll, using your dice:  First? ")
        s.type("6")
        s.wait_for("Second? ")
        s.type("5")
        s.wait_for("All Ok? ")
        start = quiet(log)
        s.send("Enter")                     # the computer plays its 6-5 and prompts again
        text = s.wait_for("to Roll", timeout=20)
        end = quiet(log)
        with open(log, "rb") as f:
            f.seek(start)
            sent = f.read(end - start)
        line = re.search(r"I move[^.]*\.", text)
        print("one computer turn (%s), its prompt line included: %d bytes"
              % (line.group(0) if line else "?", len(sent)))
        print("  the bytes: %r" % sent)
        s.signal(signal.SIGTERM)


# -- start-up ---------------------------------------------------------------------------------
def onpty(argv, want, cwd, env):
    """Seconds from the start of argv on a fresh 80x25 pty until `want` has been written: the
    bytes themselves, or a list of steps, each (bytes to wait for, bytes to type when they come
    or None), timed to the last."""
    steps = [(want, None)] if isinstance(want, bytes) else want
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

    def child():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    t = time.monotonic()
    p = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=slave, cwd=cwd, env=env,
                         preexec_fn=child)
    os.close(slave)
    got, took, step = b"", None, 0
    while took is None:
        r, _, _ = select.select([master], [], [], 10)
        if not r:
            break
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        got += chunk
        while step < len(steps) and steps[step][0] in got:
            if steps[step][1]:
                os.write(master, steps[step][1])
            got = got[got.index(steps[step][0]) + len(steps[step][0]):]
            step += 1
        if step == len(steps):
            took = time.monotonic() - t
    if p.poll() is None:
        p.send_signal(signal.SIGTERM)
    while True:                             # drain, so the program is never blocked on output
        r, _, _ = select.select([master], [], [], 2)
        if not r:
            break
        try:
            if not os.read(master, 65536):
                break
        except OSError:
            break
    p.wait(timeout=10)
    os.close(master)
    return took


def startup(runs=20):
    cwd = Session.dirwith({"dorvale6.doc": MANUAL})
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    game, shell = [], []
    for _ in range(runs):
        game.append(onpty([binary()], QUESTION, cwd, env))
        shell.append(onpty(["/bin/sh", "-c", "echo hello"], b"hello", cwd, env))
    g, sh = statistics.median(game), statistics.median(shell)
    print("start-up to the manual question: median %.2f ms (min %.2f, max %.2f)"
          % (g * 1e3, min(game) * 1e3, max(game) * 1e3))
    print("sh -c 'echo hello':               median %.2f ms (min %.2f, max %.2f)"
          % (sh * 1e3, min(shell) * 1e3, max(shell) * 1e3))
    print("ratio %.2f" % (g / sh))


# -- peak memory ------------------------------------------------------------------------------
def short_game(s):
    """From the player's first "Move from? " of a typed 3-1: 13/10 10/9, the computer's typed
    6-5, the player resigns, Esc, and the attribute screen opened and left: every screen of
    play and its sounds, for the figures taken after a game."""
    s.type("13")
    s.send("Enter")
    s.type("10")
    s.send("Enter")
    s.wait_for("You () have [1] left")
    s.type("10")
    s.send("Enter")
    s.type("9")
    s.send("Enter")
    s.wait_for("All ok?  Y/N ")
    s.send("y")
    s.wait_for("My roll, using your dice:  First? ")
    s.type("6")
    s.type("5")
    s.wait_for("All Ok? ")
    s.send("Enter")
    s.wait_for("to Roll", timeout=20)
    s.send("q")                             # resigns: the end of the game, scored
    s.wait_for("Hit ESC to resume play", timeout=20)
    s.send("Escape")
    s.wait_for(MENU, timeout=20)
    s.send("h")                             # and the attribute screen
    s.wait_for("Attention!")
    s.send("x")                             # ends the opening animation
    s.wait_for("F10  help")
    s.wait_gone("F10  help")                # the help box goes by itself, and takes no key
    s.send("Escape")                        # ends the screen
    s.wait_gone("Attention!", timeout=20)


def rss():
    audio = os.path.join(Session.emptydir(), "audio.raw")
    env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio}
    with Session(binary(), cwd=Session.dirwith({"dorvale6.doc": MANUAL}), env=env) as s:
        s.wait_for("Manual? ", timeout=15)
        s.send("y")                         # the pager too
        s.wait_for("--PgUp reviews")
        s.send("Escape")
        to_move_from(s)
        short_game(s)
        peak = vmhwm(s.pid())
        s.send("q")
        s.wait_exit()
    print("peak RSS (VmHWM) over a game with sound on the disk audio driver: %s; audio "
          "written: %d bytes" % (peak, os.path.getsize(audio) if os.path.exists(audio) else 0))


def main():
    chosen = sys.argv[2:] or ["idle", "turn", "startup", "rss"]
    if "idle" in chosen:
        idle()
        idle({"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"}, "disk audio")
    if "turn" in chosen:
        turn()
    if "startup" in chosen:
        startup()
    if "rss" in chosen:
        rss()


if __name__ == "__main__":
    main()
