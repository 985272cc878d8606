"""Start-up and shut-down of the real program in tmux: the missing-manual notice, the manual
question, black-and-white mode, Quit, and a standard input that is not a terminal."""
import subprocess
import time

from harness import MENU, QUESTION, Session, binary, main

MANUAL = "dorvale6.doc"
TEXT = "A tiny stand-in manual for the end-to-end tests.\r\nSecond line of it.\r\n"


def to_menu(s):
    s.wait_for("DORVALE", timeout=15)           # the title screen
    return s.wait_for(MENU, timeout=15)


def test_notice_then_title_then_menu():
    with Session(binary(), cwd=Session.emptydir()) as s:
        text = s.wait_for(" directory\u203c")
        rows = s.screen()
        assert rows[10][24:57] == "\u2554" + "\u2550" * 31 + "\u2557", "\n".join(rows)
        assert rows[10][24:57] == "\u2554" + "\u2550" * 31 + "\u2557", rows[10]
        assert rows[11][25:35] == " Ahem...\u203c "
        assert rows[13][25:52] == " The Dorvale User's Manual,"
        assert rows[14][25:55] == ' "dorvale6.doc," isn\'t in this'
        assert rows[15][25:36] == " directory\u203c"
        assert rows[16][24] == "\u255a" and rows[16][56] == "\u255d"
        shown = time.monotonic()
        s.wait_gone(" Ahem...", timeout=10)
        # Four seconds against a clock of whole seconds: between 3 and 4 (plus slack).
        waited = time.monotonic() - shown
        assert 2.5 < waited < 5.5, "the notice stayed %.1f s" % waited
        assert "Do you want to read" not in text
        menu = to_menu(s)
        assert s.screen()[23].startswith("     Select:  ")
        assert "Quit" in menu


def test_question_no_goes_on_to_the_title():
    d = Session.dirwith({MANUAL: TEXT})
    with Session(binary(), cwd=d) as s:
        s.wait_for(QUESTION)
        s.send("n")
        text = to_menu(s)
        assert "A tiny stand-in" not in text


def test_question_yes_shows_the_manual_in_the_pager():
    d = Session.dirwith({MANUAL: TEXT})
    with Session(binary(), cwd=d) as s:
        s.wait_for("Manual? ")
        # Keys that are not Y or N are ignored: none of them may count as the answer.
        s.send("x", "F1", "Enter", "7")
        s.send("y")
        s.wait_for("A tiny stand-in manual for the end-to-end tests.")
        s.send("Escape")
        to_menu(s)


def test_an_argument_gives_black_and_white():
    # Colour mode draws the menu line in entry 0 (white on blue); black and white must not
    # show any blue there.
    with Session(binary(), cwd=Session.emptydir()) as s:
        to_menu(s)
        colour = s.cell(5, 23)
    with Session(binary(), args=["bw"], cwd=Session.emptydir()) as s:
        to_menu(s)
        bw = s.cell(5, 23)
        rows = s.cells()
    assert colour.bg == 4, colour
    assert bw.bg in (None, 0) and bw.ch == "S", bw
    coloured = {(c.fg, c.bg) for row in rows for c in row
                if c.fg not in (None, 0, 7, 8, 15) or c.bg not in (None, 0, 7)}
    assert not coloured, "colours in black-and-white mode: %s" % sorted(map(str, coloured))


def test_quit_gives_the_terminal_back():
    with Session(binary(), cwd=Session.emptydir()) as s:
        to_menu(s)
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


def test_f10_quits_too():
    with Session(binary(), cwd=Session.emptydir()) as s:
        to_menu(s)
        s.send("F10")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


def test_not_a_terminal():
    # Output to a pipe: one line on standard error, status 1, nothing on standard output.
    r = subprocess.run([binary()], stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
    assert r.returncode == 1, r
    assert r.stdout == b"", r.stdout
    lines = r.stderr.decode().splitlines()
    assert len(lines) == 1 and lines[0].startswith("dorvale: "), lines
    # Input from a file while output is a terminal: the same, and the terminal untouched.
    with Session(binary(), stdin="/dev/null", cwd=Session.emptydir()) as s:
        assert s.wait_exit() == 1
        text = s.wait_for("dorvale: ")
        assert len([l for l in text.splitlines() if l.strip()]) == 2, text  # marker + message
        s.assert_terminal_restored()


main(globals())
