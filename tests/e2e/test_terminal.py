"""How the screen is drawn: a terminal too small for 80x24, a bigger one, a terminal without
colours (the monochrome adapter) and a locale without UTF-8; and the terminals that cannot be
used: an unknown type and one that cannot move its cursor."""
import re
import shutil
import subprocess

from harness import MENU, Session, binary, main



def test_too_small_waits_for_a_resize_then_repaints():
    with Session(binary(), cwd=Session.emptydir()) as s:
        s.wait_for(MENU, timeout=20)
        s.resize(70, 20)
        text = s.wait_for("Dorvale needs a terminal of at least 80x24; this one is 70x20.")
        assert re.search(r"press\s+Ctrl-C\s+to\s+leave", text), text
        s.send("q")                        # typed blind: must not quit
        s.resize(100, 30)
        text = s.wait_for(MENU)
        rows = s.screen()
        assert "13   14   15" in rows[2], text
        assert all(r[80:].strip() == "" for r in rows), "drawn outside 80x25:\n" + text
        assert all(r.strip() == "" for r in rows[25:]), text
        assert not s.exited()
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


def test_started_too_small():
    with Session(binary(), cwd=Session.emptydir(), width=60, height=25) as s:
        s.wait_for(re.compile(r"at least 80x24;\s+this one is\s+60x25\."))
        s.resize(80, 25)
        s.wait_for(MENU, timeout=20)
        s.send("C-c")
        assert s.wait_exit() == 130


def test_ctrl_c_leaves_a_terminal_too_small():
    # What the message says: Ctrl-C, typed while nothing else can be, ends the program.
    cwd = Session.dirwith({"dorvale6.doc": "A manual.\r\n"})
    with Session(binary(), cwd=cwd, width=40, height=25) as s:
        # The question is asked on the user's own screen, whatever its size; the title is the
        # first thing that needs the whole screen.
        s.wait_for("*** Do you want", timeout=20)
        s.send("n")
        s.wait_for(re.compile(r"press\s+Ctrl-C\s+to\s+leave\."))
        s.send("C-c")
        assert s.wait_exit() == 130
        s.assert_terminal_restored()


def refused(term):
    """The program started with TERM=term (None: no TERM): its status and what it said."""
    with Session(binary(), cwd=Session.emptydir(), env={"TERM": term}) as s:
        status = s.wait_exit()
        s.assert_terminal_restored()
        lines = [r.rstrip() for r in s.screen()[1:] if r.strip()]
        return status, lines


def test_an_unknown_terminal_type_says_what_to_do():
    status, lines = refused("xterm-nosuch")
    assert status == 1, lines
    assert lines[0].startswith('dorvale: cannot use the terminal type "xterm-nosuch"'), \
        lines
    assert len(lines) == 3 and all(l.startswith("dorvale: ") for l in lines), lines
    said = " ".join(lines)
    assert "ncurses-term" in said and "TERM=xterm-256color" in said, lines


def test_a_terminal_that_cannot_move_its_cursor_is_refused():
    # TERM=dumb draws the board as one run of text: refused before anything is drawn.
    status, lines = refused("dumb")
    assert status == 1, lines
    assert lines[0] == 'dorvale: cannot use the terminal type "dumb": it cannot move its cursor,', \
        lines
    assert "TERM=xterm-256color" in " ".join(lines), lines


def has_terminfo(term):
    return subprocess.run(["infocmp", term], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def debian_has(package):
    return shutil.which("apt-cache") is not None and subprocess.run(
        ["apt-cache", "show", package], capture_output=True).returncode == 0


def test_terminal_types_beyond_the_basic_set():
    # Types that a fresh system lacks until ncurses-term is installed (setup.sh does), and foot,
    # whose entry setup.sh installs with foot-terminfo where Debian has that package apart.
    terms = ["alacritty", "st-256color", "putty-256color"]
    if has_terminfo("foot") or debian_has("foot-terminfo"):
        terms.append("foot")
    for term in terms:
        with Session(binary(), term=term, cwd=Session.emptydir()) as s:
            text = s.wait_for(MENU, timeout=20)
            assert "13   14   15" in text, term + "\n" + text
            s.send("q")
            assert s.wait_exit() == 0, term
            s.assert_terminal_restored()


def test_no_terminal_type_at_all():
    status, lines = refused(None)
    assert status == 1 and lines[0].startswith("dorvale: TERM is not set"), lines


def test_a_terminal_without_colour_is_the_monochrome_adapter():
    with Session(binary(), term="vt100", cwd=Session.emptydir()) as s:
        s.wait_for(MENU, timeout=20)
        text = s.text()
        assert "Hilite" in text and "Hues" not in text, text
        cells = [c for row in s.cells() for c in row]
        colours = {(c.fg, c.bg) for c in cells if c.fg is not None or c.bg is not None}
        assert not colours, "colours on a monochrome terminal: %s" % colours
        assert any(c.bold or c.reverse or c.underline for c in cells)
        s.send("q")
        assert s.wait_exit() == 0
        # No alternate screen on a vt100: the screen saved at the start is what stays.
        s.assert_terminal_restored(alternate=False)
        assert "Select:" not in s.text()


def test_plain_ascii_without_a_utf8_locale():
    with Session(binary(), lang="C", cwd=Session.emptydir()) as s:
        text = s.wait_for(MENU, timeout=20)
        assert all(ord(ch) < 128 for ch in text), \
            "non-ASCII on a C locale: %r" % sorted({ch for ch in text if ord(ch) >= 128})
        assert "13   14   15" in text
        s.send("q")
        assert s.wait_exit() == 0


main(globals())
