"""The attribute setup screen of the real program: H on the menu, a few colour changes, Esc,
and the board below in the new colours."""
import time

from harness import MENU, Session, binary, main



def to_menu(s):
    s.wait_for("DORVALE", timeout=15)
    s.wait_for(MENU, timeout=15)


def wait_cell(s, col, row, test, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        c = s.cell(col, row)
        if test(c):
            return c
        if time.monotonic() > deadline:
            raise AssertionError("cell (%d,%d) is %r\nscreen:\n%s"
                                 % (col, row, c, "\n".join(s.screen())))
        time.sleep(0.05)


def open_box(s):
    s.send("h")
    s.wait_for("Attention!")
    s.send("x")                                   # stops the opening animation
    s.wait_for("F10  help")
    s.wait_gone("F10  help")                      # the help box goes by itself
    # The editing box: the cross around "?" on Normal.
    return s.wait_for("\u2190?\u2192 Normal")


def test_colour_changes_reach_the_board():
    with Session(binary(), cwd=Session.emptydir()) as s:
        to_menu(s)
        before = s.cell(5, 23)                    # the S of Select:, in Normal
        frame = s.cell(5, 3)                      # the board's top-left corner, in Normal
        assert (before.fg, before.bg) == (15, 4), before      # white on blue
        assert frame.ch == "\u2554" and frame.bg == 4, frame
        open_box(s)
        s.send("Right")                           # foreground 7 -> 0: 1F -> 18
        wait_cell(s, 36, 9, lambda c: c.ch == "N" and c.fg == 8 and c.bg == 4)
        s.send("F9")                              # now the background
        s.wait_for("\u2190b\u2192 Normal")
        s.send("Right")                           # background 1 -> 2: 28
        wait_cell(s, 36, 9, lambda c: c.fg == 8 and c.bg == 2)
        s.send("Escape")
        s.wait_gone("Attention!")
        for col, row in ((5, 23), (5, 3)):
            c = wait_cell(s, col, row, lambda c: c.bg == 2)
            assert c.fg == 8, c
        # A cell in another attribute keeps it: the P of Play is in entry 13, a copy of Bold.
        key = s.cell(14, 23)                      # the P of Play
        assert key.ch == "P" and key.bg != 2, key
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


def test_ctrl_c_in_the_box_cancels():
    with Session(binary(), cwd=Session.emptydir()) as s:
        to_menu(s)
        open_box(s)
        s.send("Right", "Right")
        wait_cell(s, 36, 9, lambda c: c.fg == 12 and c.bg == 4)  # 1F -> 18 -> 19, bright blue
        s.send("C-c")
        s.wait_gone("Attention!")
        c = wait_cell(s, 5, 23, lambda c: c.ch == "S")
        assert (c.fg, c.bg) == (15, 4), c
        assert s.alive()
        s.send("q")
        assert s.wait_exit() == 0


main(globals())
