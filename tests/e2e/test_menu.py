"""The command menu in a real terminal: start-up to the board, a few commands, Quit.

The screen after the keys must be the one the headless machine shows for the same keys
(tests/game/tools/menuscreen), and the colours those of mode 3."""

import subprocess
import time

from harness import QUESTION, Session, binary, main, tool

NORMAL = (15, 4)   # bright white on blue
BOLD = (11, 0)     # the key letters: yellow on black


def wait_until(session, test, what, timeout=15.0):
    deadline = time.monotonic() + timeout
    while True:
        screen = session.screen()
        if test(screen):
            return screen
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for %s; the screen:\n%s"
                                 % (what, "\n".join(screen)))
        time.sleep(0.05)


def headless(*keys):
    out = subprocess.run([tool("menuscreen")] + list(keys), capture_output=True, text=True,
                         encoding="utf-8", check=True).stdout
    return [row.rstrip() for row in out.split("\n")[:25]]


def colours(cell):
    return (cell.fg, cell.bg)


def test_board_and_commands_match_the_headless_screen():
    with Session(binary(), cwd=Session.emptydir()) as s:
        s.wait_for("Select:  Play, Arrange, New, Reverse, Swap, Hues, Quit", timeout=30)
        first = s.screen()
        assert first[11].rstrip().endswith("HOME"), first[11]
        assert first[3].startswith("167  \u2554"), first[3]
        cells = s.cells()
        for col, row in ((5, 23), (5, 3), (7, 0), (0, 3)):
            assert colours(cells[row][col]) == NORMAL, (col, row, cells[row][col])
        assert cells[23][14].ch == "P" and colours(cells[23][14]) == BOLD, cells[23][14]
        assert colours(cells[23][15]) == NORMAL, cells[23][15]

        s.send("r")
        wait_until(s, lambda sc: sc[11].startswith("HOME"), "HOME on the left")
        s.send("s")
        wait_until(s, lambda sc: sc[4][8:10] == "[]", "the swapped glyph on point 1")
        s.send("c")
        wait_until(s, lambda sc: sc[3].startswith("     \u2554"), "the pip counts blanked")
        s.send("x")
        s.wait_for("Your pleasure? ")

        real = [row.rstrip() for row in s.screen()]
        expected = headless("R", "S", "C", "X")
        for n, (got, want) in enumerate(zip(real, expected)):
            assert got == want, "row %d differs:\n terminal %r\n headless %r" % (n, got, want)
        assert colours(s.cell(5, 23)) == NORMAL

        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


def test_answering_no_to_the_manual_goes_to_the_board():
    with Session(binary(), cwd=Session.dirwith({"dorvale6.doc": "A short manual.\n"})) as s:
        s.wait_for(QUESTION)
        s.send("n")
        s.wait_for("DORVALE:  The Quorrelby Game of Tabulorix v. 6.1")
        s.wait_for("Select:  Play", timeout=20)
        s.send(" ")
        s.wait_for("Select:  Use your dice, Opponent, Xpert, Tone, Count, Zero, Quit")
        s.send("F10")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


main(globals())
