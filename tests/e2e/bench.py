"""Measurements of the real binary in tmux, run by hand (not a test):

    /usr/bin/python3 tests/e2e/bench.py build/dorvale

idle CPU at a key wait over 10 s, start-up to the manual question against sh -c 'echo hello',
bytes sent for a one-cell change, and peak resident memory with sound on."""
import os
import re
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import MENU, Session, binary, tool  # noqa: E402



def cpu(pid):
    """CPU seconds used so far (schedstat counts nanoseconds; utime+stime only ticks)."""
    with open("/proc/%d/schedstat" % pid) as f:
        return int(f.read().split()[0]) / 1e9


def status(pid, key):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(key + ":"):
                return line.split(":", 1)[1].strip()


def idle_cpu():
    with Session(binary(), cwd=Session.emptydir()) as s:
        s.wait_for(MENU, timeout=20)
        pid = s.pid()
        before = cpu(pid)
        time.sleep(10)
        return cpu(pid) - before


def startup():
    doc = Session.dirwith({"dorvale6.doc": "manual\r\n"})
    game, shell = [], []
    for _ in range(5):
        t = time.monotonic()
        with Session(binary(), cwd=doc) as s:
            s.wait_for("Manual? ", timeout=10)
            game.append(time.monotonic() - t)
        t = time.monotonic()
        with Session("/bin/sh", args=["-c", "echo hello; exec sleep 60"]) as s:
            s.wait_for("hello", timeout=10)
            shell.append(time.monotonic() - t)
    return statistics.median(game), statistics.median(shell)


def one_cell_bytes():
    with Session(tool("keycodes"), args=["--one"]) as s:
        s.wait_for("keycodes: press keys")
        log = os.path.join(s.dir, "pipe")
        s._tmux("pipe-pane", "-t", "0", "-o", "cat >>%s" % log)
        sizes = []
        for n in range(1, 9):
            time.sleep(0.2)
            start = os.path.getsize(log) if os.path.exists(log) else 0
            s.send("x")
            s.wait_for(re.compile(r"^ {40}%d" % (n % 10), re.M))
            time.sleep(0.3)
            sizes.append(os.path.getsize(log) - start)
        with open(log, "rb") as f:
            sample = f.read()[-sizes[-1]:]
        return sizes, sample


def peak_rss(env):
    with Session(binary(), cwd=Session.emptydir(), env=env) as s:
        s.wait_for(MENU, timeout=20)
        s.send("p")                     # the opponent choice plays a persona's jingle
        time.sleep(3)
        return status(s.pid(), "VmHWM")


def main():
    print("idle CPU over 10 s at the menu's key wait: %.3f CPU-seconds" % idle_cpu())
    g, sh = startup()
    print("start-up to the manual question: %.3f s; sh -c 'echo hello': %.3f s; ratio %.2f"
          % (g, sh, g / sh))
    sizes, sample = one_cell_bytes()
    print("bytes sent per one-cell change: %s; last: %r" % (sizes, sample))
    print("peak RSS (VmHWM), default audio driver: %s" % peak_rss({}))
    print("peak RSS (VmHWM), SDL disk audio driver: %s"
          % peak_rss({"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"}))


main()
