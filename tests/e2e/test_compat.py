"""The real program in the terminal types people use, each in a UTF-8 and in the C locale: the
board is drawn (as line-drawing glyphs, or as plain ASCII when the locale cannot show them), the
menu obeys the function keys, and every key a terminal of that type sends arrives as the PC's
code.

The keys are sent as the bytes the terminal type's terminfo entry names for them (what a real
terminal of that type sends), not as tmux's own key names, which are the same whatever TERM
says.  A type that has no string for a key cannot send it; the table says which keys each type
has."""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import MENU, Session, binary, in_parallel, tool  # noqa: E402

FIRST = "Select:  Play, Arrange, New, Reverse, Swap, H"
SECOND = "Select:  Use %s dice, Opponent, Xpert, Tone, Count, Zero, Quit"

# What each terminal type can send.  shift: the terminfo names of Shift-F1..F10 (xterm numbers
# them kf13.., the Linux console kf11..); ctrl, alt likewise; None: the type has no such keys
# (the Linux console gives Ctrl-Fn the plain string and uses Alt-Fn to switch consoles).
XTERMLIKE = dict(shift=13, ctrl=25, alt=49, pgup=True, colour=True)
TERMS = {
    "tmux-256color": XTERMLIKE,
    "xterm-256color": XTERMLIKE,
    "xterm": XTERMLIKE,
    "screen-256color": dict(shift=None, ctrl=None, alt=None, pgup=True, colour=True),
    "linux": dict(shift=11, ctrl=None, alt=None, pgup=True, colour=True),
    "vt100": dict(shift=None, ctrl=None, alt=None, pgup=False, colour=False),
}
LOCALES = ["C.UTF-8", "C"]

def recorded(program, args=(), **kw):
    """A session whose program starts only once the pane's output is being recorded, so the
    log holds every byte the program sent.  Returns (session, path of the log)."""
    fifo = os.path.join(Session.emptydir(), "go")
    os.mkfifo(fifo)
    s = Session("/bin/sh", args=["-c", 'read go <"$0"; exec "$@"', fifo, program] + list(args),
                **kw)
    s.program = program            # what pid() looks for once the shell has exec'ed it
    log = os.path.join(s.dir, "output")
    s._tmux("pipe-pane", "-t", "0", "-o", "cat >>%s" % log)
    fd = os.open(fifo, os.O_WRONLY)
    os.write(fd, b"go\n")
    os.close(fd)
    return s, log


def capability(term, name):
    r = subprocess.run(["tput", "-T", term, name], capture_output=True)
    return r.stdout if r.returncode == 0 and r.stdout else None


def sendable(term):
    """(label, bytes, code) of every key of the game that this terminal type can send."""
    t = TERMS[term]
    keys = []
    for n in range(1, 11):
        keys.append(("F%d" % n, "kf%d" % n, 0xBA + n))
    for group, base in (("S-", 0xD3), ("C-", 0xDD), ("M-", 0xE7)):
        first = t[{"S-": "shift", "C-": "ctrl", "M-": "alt"}[group]]
        if first is not None:
            for n in range(1, 11):
                keys.append(("%sF%d" % (group, n), "kf%d" % (first + n - 1), base + n))
    if t["pgup"]:
        keys.append(("PgUp", "kpp", 0xC9))
    keys += [("Up", "kcuu1", 0xC8), ("Down", "kcud1", 0xD0), ("Left", "kcub1", 0xCB),
             ("Right", "kcuf1", 0xCD)]
    out = []
    for label, cap, code in keys:
        seq = capability(term, cap)
        assert seq, "%s has no %s (%s): the table above is wrong" % (term, cap, label)
        out.append((label, seq, code))
    out.append(("M-n", b"\x1bn", 0xB1))     # Alt as an ESC prefix works in every type
    return out


def codes(s):
    return [w for row in s.screen()[2:] for w in row.split() if re.fullmatch(r"[0-9A-F]{2}", w)]


def wait_codes(s, n):
    s.wait_for(re.compile(r"(?:[0-9A-F]{2} +(?:\n)?){%d}" % n), timeout=10)
    return codes(s)


def check_keycodes(term, lang):
    keys = sendable(term)
    with Session(tool("keycodes"), term=term, lang=lang) as s:
        s.wait_for("keycodes: press keys")
        for i, (_, seq, _) in enumerate(keys):
            s.send_bytes(seq)          # one at a time: two keys must not arrive in one read
            got = wait_codes(s, i + 1)
        got = codes(s)
        want = ["%02X" % code for _, _, code in keys]
        bad = [(label, w, g) for (label, _, _), w, g in zip(keys, want, got) if w != g]
        assert len(got) == len(want) and not bad, \
            "%s %s: (key, want, got) %s; all codes: %s" % (term, lang, bad, got)
        s.send("C-c")
        assert s.wait_exit() == 130


def check_board(s, rows, utf8):
    assert rows[2].startswith("        13   14   15   16   17   18        19   20   21   22"), \
        rows[2]
    assert rows[20].startswith("        12   11   10    9    8    7         6    5    4    3"), \
        rows[20]
    if utf8:
        assert rows[3].startswith("167  \u2554\u2564\u2550\u2550"), rows[3]
        assert rows[4].startswith("     \u2551\u2502 ()   \u2593\u2593"), rows[4]
        assert rows[19].startswith("167  \u255a\u2567\u2550\u2550"), rows[19]
    else:
        # The same board in ASCII: corners, rules and the two shades still tell apart.
        assert rows[3].startswith("167  ++===="), rows[3]
        assert rows[4].startswith("     || ()   ##   ::"), rows[4]
        assert rows[19].startswith("167  ++===="), rows[19]
    assert "[BAR]" in rows[11] and rows[11].rstrip().endswith("HOME"), rows[11]


def press(s, seq, want):
    s.send_bytes(seq)
    s.wait_for(want)


def check_game(term, lang):
    t = TERMS[term]
    utf8 = lang != "C"
    key = {label: seq for label, seq, _ in sendable(term)}
    s, log = recorded(binary(), term=term, lang=lang, cwd=Session.emptydir())
    with s:
        text = s.wait_for(MENU, timeout=30)
        rows = s.screen()
        check_board(s, rows, utf8)
        hilite = "Hilite" if not t["colour"] else "Hues"
        assert FIRST + hilite[1:] + ", Quit" in text, rows[23]
        mine, yours = SECOND % "my", SECOND % "your"

        press(s, key["M-n"], yours)                 # not a command: the other menu line
        press(s, key["F1"], mine)                   # second line: F1 is Use dice
        press(s, key["M-n"], yours)                 # raised by 35 it is Shift-F1: Use dice
        for group in ("S-", "C-", "M-"):            # the modified F1s act on either line
            if group + "F1" in key:
                press(s, key[group + "F1"], mine)
                press(s, key[group + "F1"], yours)
        s.send_bytes(key["F5"])                     # second line: F5 is Count
        s.wait_for(re.compile(r"^     \u2554|^     \+\+", re.M))
        press(s, key["F3"], "Your pleasure? ")      # F3: expert mode
        press(s, key["F3"], yours)
        press(s, key["Up"], FIRST)                  # not a command: back to the first line
        if "PgUp" in key:
            press(s, key["PgUp"], yours)
            press(s, key["Left"], FIRST)
        press(s, key["F2"], "Move a Stone From? ")  # first line: F2 is Arrange
        s.send_bytes(b"\x1b")
        s.wait_for(FIRST)
        s.send_bytes(key["F10"])
        assert s.wait_exit() == 0
        # Without an alternate screen (vt100, linux) the program leaves the blank screen it
        # put back, not the shell's; the board must be gone either way.
        s.assert_terminal_restored(alternate=bool(capability(term, "smcup")))
        assert "Select:" not in s.text(), s.text()
        with open(log, "rb") as f:
            sent = f.read()
    assert len(sent) > 2000, "the recording is missing: %d bytes" % len(sent)
    if utf8:
        sent.decode("utf-8")                        # raises on a broken sequence
    else:
        high = sorted({b for b in sent if b > 127})
        assert not high, "bytes above 127 reached a C-locale terminal: %s" % high


def check_case(case):
    term, lang = case
    check_game(term, lang)
    check_keycodes(term, lang)


def test_every_terminal_type_in_both_locales():
    cases = [(term, lang) for term in TERMS for lang in LOCALES]
    in_parallel([(case,) for case in cases], check_case, label=lambda c: "%s/%s" % c[0])


if __name__ == "__main__":
    harness.main(globals())
