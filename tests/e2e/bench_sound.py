"""What sound weighs, measured by hand (not a test; ctest runs only test_*.py): one or more
builds of the game side by side with the BSD backgammon (Debian's bsdgames), with no audio
device and with one (SDL's disk driver, writing to /dev/null):

    /usr/bin/python3 tests/e2e/bench_sound.py [--runs N] [--only WHAT,...] NAME=DORVALE ...

e.g. ``before=/work/before/build/dorvale after=build/dorvale``.  WHAT is any of

rss      peak resident memory (VmHWM) and the shared objects mapped, at the start-up question
         and after a whole game: the manual read, two moves, a computer turn, a resignation
         and the attribute screen (the BSD game: its opening and a turn each)
startup  start-up to the start-up question written to a pty of our own, against
         sh -c 'echo hello' on the same pty, interleaved, N runs each (default 20)
turn     CPU over all threads of a two-move computer turn (the computer's 6-5 with typed
         dice; the BSD game: the computer's reply to a two-stone move, its roll's own), from
         the key that starts it until its next prompt is on the screen; N runs (default 10)

"No device" strips the environment of every sound server and device a player's might name,
so it also holds on a machine that has sound.  --server DIR adds runs with the sound server
whose socket is in DIR (a PulseAudio with a null sink will do:
``XDG_RUNTIME_DIR=DIR pulseaudio -D -n --load=module-native-protocol-unix
--load=module-null-sink --exit-idle-time=-1``)."""
import argparse
import os
import re
import signal
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_compat import onpty, short_game  # noqa: E402
from bench_idle import cpu_ns  # noqa: E402
from harness import MENU, Session  # noqa: E402
from test_faults import to_move_from  # noqa: E402

BSD = "/usr/games/backgammon"
MANUAL = "".join("Line %d of a manual long enough for a few pages.\r\n" % n for n in range(100))
EMPTY = Session.emptydir()
NODEVICE = {"SDL_AUDIODRIVER": None, "XDG_RUNTIME_DIR": EMPTY, "HOME": EMPTY,
            "XDG_CONFIG_HOME": None, "PULSE_SERVER": None, "PULSE_RUNTIME_PATH": None,
            "PIPEWIRE_REMOTE": None, "PIPEWIRE_RUNTIME_DIR": None, "AUDIODEV": None,
            "AUDIODEVICE": None, "ALSA_CONFIG_PATH": None}
DISK = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"}
AUDIO = [("no device", NODEVICE), ("disk driver", DISK)]
DQUESTION = "Manual? "
BQUESTION = "Do you want the rules of the game?"


def memory(pid):
    with open("/proc/%d/status" % pid) as f:
        hwm = next(l.split(":")[1].strip() for l in f if l.startswith("VmHWM:"))
    with open("/proc/%d/maps" % pid) as f:
        objects = {l.split()[-1] for l in f if ".so" in l.split()[-1]}
    return "%s, %d shared objects" % (hwm, len(objects))


def fastwait(s, what, timeout=20):
    """As wait_for, polling every few milliseconds: a turn's end is seen at once."""
    deadline = time.monotonic() + timeout
    while True:
        text = s.text()
        if (what.search(text) if hasattr(what, "search") else what in text):
            return text
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for %r:\n%s" % (what, text))
        time.sleep(0.003)


# -- the game's routes -------------------------------------------------------------------------
WHOSETURN = re.compile(r"turn or your \S+ turn\? ")


def start_typed_game(s):
    """As the harness's, for builds of before and after the whose-turn question changed."""
    s.wait_for(MENU, timeout=30)
    s.send("u")
    s.send("p")
    s.wait_for("(Hit any key to continue)", timeout=15)
    s.send("Space")
    s.wait_for("Who will be your opponent?  (N, D, or K)")
    s.send("d")
    return s.wait_for(WHOSETURN)


def dorvale_to_computer_turn(s):
    """From the menu to "All Ok?" of the computer's typed 6-5, its opening turn.  The wait
    before a key is paid for when the key comes (the idle hook's calls are made up, the dice
    hang on them): the long wait is before the last die, and "All Ok?" is answered at once,
    so the turn's figure is the turn's own."""
    start_typed_game(s)
    s.send("y")                             # the computer rolls first
    s.wait_for("My roll, using your dice:  First? ")
    s.type("6")
    s.wait_for("Second? ")
    time.sleep(1.5)                         # the jingles' device let go again, if any
    s.type("5")
    fastwait(s, "All Ok? ")


def dorvale_game(s):
    s.send("y")                             # the manual
    s.wait_for("--PgUp reviews")
    s.send("Escape")
    to_move_from(s, start_typed_game)
    short_game(s)
    time.sleep(1.5)


BSDROLL = re.compile(r"Red rolls (\d) (\d)\.\s+Move:")
BSDOPENING = re.compile(r"Red rolls a (\d)\.\s+White rolls a (\d)\.\s+Red starts")
BSDREPLY = re.compile(r"White rolls \d \d and moves [^\n]*")


def bsd_to_red_move(s):
    """From the rules question to Red's first "Move:"; None when the dice are doubles."""
    s.wait_for(BQUESTION)
    s.send("n")
    s.wait_for("instructions")
    s.send("n")
    s.wait_for("to play both:")
    s.send("r")
    for _ in range(2):
        text = s.wait_for(re.compile(r"Move:|^Red\s*$", re.M))
        m = BSDROLL.search(text) or BSDOPENING.search(text)
        if m:
            return int(m.group(1)), int(m.group(2))
        s.send("Space")                     # Red rolls after White's opening
        time.sleep(0.3)
    return None


def bsd_move(dice):
    a, b = dice
    return "17-%d,17-%d" % (17 + a, 17 + b)


def bsd_game(s):
    dice = None
    while dice is None or dice[0] == dice[1]:
        dice = bsd_to_red_move(s)
        if dice is None or dice[0] == dice[1]:
            raise RuntimeError("doubles")
    s.type(bsd_move(dice))
    s.send("Enter")
    s.wait_for(BSDREPLY)
    time.sleep(1)


# -- measurements ------------------------------------------------------------------------------
def retrying(what, tries=10):
    for _ in range(tries):
        try:
            return what()
        except RuntimeError:
            continue
    raise RuntimeError("gave up after %d tries" % tries)


def rss(name, program, env):
    bsd = program == BSD
    def once():
        cwd = Session.dirwith({"dorvale6.doc": MANUAL})
        with Session(program, cwd=cwd, env=env) as s:
            s.wait_for(BQUESTION if bsd else DQUESTION, timeout=20)
            time.sleep(1)
            pid = s.pid()
            at = memory(pid)
            if bsd:
                bsd_game(s)
                end = memory(pid)
            else:
                dorvale_game(s)
                end = memory(pid)
            return at, end
    at, end = retrying(once)
    print("  %-8s at the start-up question: %s; after a game: %s" % (name, at, end))


def environment(extra):
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    for k, v in extra.items():
        if v is None:
            env.pop(k, None)
        else:
            env[k] = v
    return env


def startup(programs, runs):
    cwd = Session.dirwith({"dorvale6.doc": MANUAL})
    for label, audio in AUDIO:
        env = environment(audio)
        times = {name: [] for name, _ in programs}
        shell = []
        for _ in range(runs):
            for name, program in programs:
                want = BQUESTION.encode() if program == BSD else b"Manual? "
                times[name].append(onpty([program], want, cwd, env))
                shell.append(onpty(["/bin/sh", "-c", "echo hello"], b"hello", cwd, env))
        sh = statistics.median(shell)
        print("  %s: sh -c 'echo hello' median %.2f ms" % (label, sh * 1e3))
        for name, _ in programs:
            t = times[name]
            print("  %s: %-8s median %.2f ms (min %.2f, max %.2f), %.2fx the shell"
                  % (label, name, statistics.median(t) * 1e3, min(t) * 1e3, max(t) * 1e3,
                     statistics.median(t) / sh))


def turn_once(program, env):
    bsd = program == BSD
    cwd = Session.dirwith({"dorvale6.doc": MANUAL})
    with Session(program, cwd=cwd, env=env) as s:
        if bsd:
            dice = bsd_to_red_move(s)
            if dice is None or dice[0] == dice[1]:
                raise RuntimeError("doubles")
            s.type(bsd_move(dice))
            time.sleep(0.3)
            pid = s.pid()
            stale = BSDREPLY.findall(s.text())  # White's opening, if it had one
            before = cpu_ns(pid)
            s.send("Enter")
            deadline = time.monotonic() + 20
            while [m for m in BSDREPLY.findall(s.text()) if m not in stale] == []:
                if time.monotonic() > deadline:
                    raise RuntimeError("move refused")
                time.sleep(0.003)
        else:
            s.wait_for(DQUESTION, timeout=20)
            s.send("n")
            dorvale_to_computer_turn(s)
            pid = s.pid()
            before = cpu_ns(pid)
            s.send("Enter")
            fastwait(s, "to Roll")
        used = cpu_ns(pid) - before
        s.signal(signal.SIGTERM)
        return used


def turn(programs, runs):
    for label, audio in AUDIO:
        figures = {name: [] for name, _ in programs}
        for _ in range(runs):
            for name, program in programs:
                figures[name].append(retrying(lambda: turn_once(program, audio)))
        for name, _ in programs:
            t = figures[name]
            print("  %s: %-8s median %.3f ms (min %.3f, max %.3f)"
                  % (label, name, statistics.median(t) / 1e6, min(t) / 1e6, max(t) / 1e6))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int)
    ap.add_argument("--only", default="rss,startup,turn")
    ap.add_argument("--server", metavar="RUNTIME_DIR",
                    help="also with a sound server: the XDG_RUNTIME_DIR that holds its socket")
    ap.add_argument("builds", nargs="+", metavar="NAME=DORVALE")
    args = ap.parse_args()
    programs = [(b.split("=", 1)[0], os.path.abspath(b.split("=", 1)[1])) for b in args.builds]
    programs.append(("bsd", BSD))
    only = args.only.split(",")
    if args.server:
        AUDIO.append(("sound server", dict(NODEVICE, XDG_RUNTIME_DIR=args.server)))
    if "rss" in only:
        print("peak RSS and shared objects mapped:")
        for label, audio in AUDIO:
            print(" %s:" % label)
            for name, program in programs:
                rss(name, program, audio)
    if "startup" in only:
        print("start-up to the start-up question:")
        startup(programs, args.runs or 20)
    if "turn" in only:
        print("CPU of a two-move computer turn, all threads:")
        turn(programs, args.runs or 10)


if __name__ == "__main__":
    main()
