"""The keys a terminal sends arrive as the PC's codes, in the terminal types that differ in
how they send modified function keys."""
import re
import time

from harness import Session, binary, main, tool

TERMS = ["tmux-256color", "xterm-256color", "screen-256color"]

# tmux key name -> the code getkey returns.
KEYS = [
    ("F1", 0xBB), ("S-F1", 0xD4), ("C-F1", 0xDE), ("M-F1", 0xE8), ("F10", 0xC4),
    ("S-F10", 0xDD), ("C-F5", 0xE2), ("M-F4", 0xEB), ("PPage", 0xC9), ("NPage", 0xD1),
    ("Up", 0xC8), ("Down", 0xD0), ("Left", 0xCB), ("Right", 0xCD), ("Home", 0xC7),
    ("End", 0xCF), ("IC", 0xD2), ("DC", 0xD3), ("M-n", 0xB1), ("M-q", 0x90),
    ("Enter", 13), ("BSpace", 8), ("C-u", 21), ("C-x", 24), ("a", ord("a")),
]


def codes_in(s, n):
    text = s.wait_for(re.compile(r"^(?:[0-9A-F]{2} ){%d}" % n, re.M), timeout=10)
    return text.splitlines()[2].split()


def test_keys_in_each_terminal_type():
    for term in TERMS:
        with Session(tool("keycodes"), term=term) as s:
            s.wait_for("keycodes: press keys")
            for i, (name, _) in enumerate(KEYS):
                s.send(name)
                codes_in(s, i + 1)   # one at a time: tmux must not merge two into one read
            got = codes_in(s, len(KEYS))
            want = ["%02X" % c for _, c in KEYS]
            bad = [(k, w, g) for (k, _), w, g in zip(KEYS, want, got) if w != g]
            assert not bad, "%s: (key, want, got) %s" % (term, bad)


def test_escape_alone_arrives_quickly_as_27():
    with Session(tool("keycodes")) as s:
        s.wait_for("keycodes: press keys")
        s.send("Escape")
        assert codes_in(s, 1) == ["1B"]
        s.send("C-c")                     # the interrupt key is no key: it ends the tool
        assert s.wait_exit() == 130
        s.assert_terminal_restored()


def test_a_mouse_report_gives_no_key():
    # The tool gives clicks no meaning: each report is read whole, a cut-off one dropped once
    # the escape delay is over, and the key after it arrives by itself.
    with Session(tool("keycodes")) as s:
        s.wait_for("keycodes: press keys")
        s.send_bytes(b"\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<64;3;3M")
        s.send("a")
        assert codes_in(s, 1) == ["61"]
        s.send_bytes(b"\x1b[<0;1")
        time.sleep(0.3)
        s.send("b")
        assert codes_in(s, 2) == ["61", "62"]
        s.send("C-c")
        assert s.wait_exit() == 130


def test_a_paste_beyond_the_type_ahead_is_dropped():
    # The PC's keyboard buffer held 15 keys: of a paste that comes in one piece, the rest is
    # gone; the next key typed is read as usual.
    with Session(tool("keycodes")) as s:
        s.wait_for("keycodes: press keys")
        s.paste("a" * 40)
        assert codes_in(s, 15) == ["61"] * 15
        s.send("b")
        assert codes_in(s, 16) == ["61"] * 15 + ["62"]
        s.send("C-c")
        assert s.wait_exit() == 130


def test_the_menu_takes_function_keys_in_each_terminal_type():
    # On the second menu line Shift-, Ctrl- and Alt-F1 each toggle whose dice are used; PgUp
    # (no command) switches between the two lines.
    for term in TERMS:
        with Session(binary(), term=term, cwd=Session.emptydir()) as s:
            s.wait_for(re.compile(r"^     Select:  Play", re.M), timeout=20)
            s.send("PPage")
            s.wait_for("Select:  Use your dice")
            for key, word in (("S-F1", "my"), ("C-F1", "your"), ("M-F1", "my")):
                s.send(key)
                s.wait_for("Select:  Use %s dice" % word)
            s.send("PPage")
            s.wait_for(re.compile(r"^     Select:  Play", re.M))
            s.send("F10")
            assert s.wait_exit() == 0
            s.assert_terminal_restored()


main(globals())
