"""The user's own screen: the manual question is asked inline, below the output already on the
pane, and stays there as a line of output; after every way out (Quit, the interrupt key,
SIGTERM, SIGHUP, a fatal error of the console library) the lines are all there and the cursor
is at the start of the line below the question, or where the shell left it when no question
was asked, with nothing moved after the program's screen was left."""
import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import MENU, QUESTION, Session, binary, in_parallel, tool  # noqa: E402

MANUAL = "dorvale6.doc"
BEFORE = ["$ make", "output of an earlier command"]
# The marker and BEFORE fill lines 0-2; the program starts on line 3, its "\n" leaves that
# line empty, and the question is line 4.
QUESTIONLINE = 4

def failalloc(nth):
    """The environment that makes the nth 4000-byte screen block fail: 2 is the game's own
    save at start-up, 3 the attribute screen's."""
    return {"LD_PRELOAD": tool("libfailalloc.so"), "DORVALE_FAILALLOC": "4000:%d" % nth}


def to_menu(s):
    s.send("n")
    s.wait_for("DORVALE", timeout=15)
    s.wait_for(MENU, timeout=15)
    # With the whole screen the program asks for clicks, which every way out must undo.
    assert s.mouse_modes() == (True, True)


def answered_then(how):
    def steps(s):
        s.wait_for(QUESTION, timeout=15)
        to_menu(s)
        how(s)
    return steps


def at_question(how):
    def steps(s):
        s.wait_for(QUESTION, timeout=15)
        how(s)
    return steps


def key(name):
    return lambda s: s.send(name)


def sig(number):
    return lambda s: s.signal(number)


def attribute_screen(s):
    s.send("h")


def unanswered(s):
    s.wait_for(QUESTION, timeout=15)


# name, steps, the screen block to fail (0: none), exit status, the question line as it must
# stay ("" for none), what follows it, the cursor's row afterwards.
CASES = [
    ("Quit", answered_then(key("q")), 0, 0, QUESTION + "N", [], QUESTIONLINE + 1),
    ("F10", answered_then(key("F10")), 0, 0, QUESTION + "N", [], QUESTIONLINE + 1),
    ("Ctrl-C at the question", at_question(key("C-c")), 0, 130, QUESTION, [],
     QUESTIONLINE + 1),
    ("SIGTERM at the question", at_question(sig(signal.SIGTERM)), 0, 143, QUESTION, [],
     QUESTIONLINE + 1),
    ("SIGHUP at the question", at_question(sig(signal.SIGHUP)), 0, 129, QUESTION, [],
     QUESTIONLINE + 1),
    ("Ctrl-C at the menu", answered_then(key("C-c")), 0, 130, QUESTION + "N", [],
     QUESTIONLINE + 1),
    ("SIGTERM at the menu", answered_then(sig(signal.SIGTERM)), 0, 143, QUESTION + "N", [],
     QUESTIONLINE + 1),
    ("SIGHUP at the menu", answered_then(sig(signal.SIGHUP)), 0, 129, QUESTION + "N", [],
     QUESTIONLINE + 1),
    # The message starts with a line feed, so it stands on the second line below.
    ("a fatal error before the question", lambda s: None, 2, 1, "",
     ["", "SLAT: savescreen error: not enough k, can't continue"], QUESTIONLINE + 1),
    ("a fatal error in the attribute screen", answered_then(attribute_screen), 3, 1,
     QUESTION + "N", ["", "SLAT: savescreen error: not enough k, can't continue"],
     QUESTIONLINE + 3),
]


def check_way_out(name, steps, failing, status, question, after, cursorrow):
    cwd = Session.dirwith({MANUAL: "A short manual.\r\n"})
    env = failalloc(failing) if failing else {}
    with Session(binary(), cwd=cwd, env=env, before=BEFORE) as s:
        steps(s)
        assert s.wait_exit(timeout=15) == status, name
        s.assert_terminal_restored()
        rows = [r.rstrip() for r in s.screen()]
        assert rows[:3] == [Session.MARKER] + BEFORE, "the user's lines are gone:\n" + s.text()
        if question:
            assert rows[3] == "" and rows[QUESTIONLINE] == question.rstrip(), s.text()
            tail = rows[QUESTIONLINE + 1:]
        else:
            tail = rows[3:]
        assert tail[:len(after)] == after and not any(tail[len(after):]), s.text()
        assert s.cursor() == (0, cursorrow), "cursor at %s, not (0, %d):\n%s" % (
            s.cursor(), cursorrow, s.text())


def test_every_way_out_leaves_the_lines_and_the_cursor_below_them():
    in_parallel(CASES, check_way_out, label=lambda case: case[0])


def test_without_the_manual_the_cursor_is_where_the_shell_left_it():
    # The notice needs the whole screen at once: nothing is written on the user's.
    with Session(binary(), cwd=Session.emptydir(), before=BEFORE) as s:
        s.wait_for(" Ahem...")
        assert s.in_alternate_screen()
        s.wait_for(MENU, timeout=20)
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()
        rows = [r.rstrip() for r in s.screen()]
        assert rows[:3] == [Session.MARKER] + BEFORE and not any(rows[3:]), s.text()
        assert s.cursor() == (0, 3), s.cursor()


def test_the_question_is_asked_inline_and_the_pager_takes_the_screen():
    cwd = Session.dirwith({MANUAL: "The first line of the manual.\r\n"})
    with Session(binary(), cwd=cwd, before=BEFORE) as s:
        text = s.wait_for(QUESTION, timeout=15)
        assert not s.in_alternate_screen(), text
        rows = [r.rstrip() for r in s.screen()]
        assert rows[:5] == [Session.MARKER] + BEFORE + ["", QUESTION.rstrip()], text
        assert s.cursor() == (len(QUESTION), QUESTIONLINE)
        # In Normal (bright white on blue), as the game writes it; the line above is the
        # user's, in the terminal's own colours.
        cells = s.cells()
        assert cells[QUESTIONLINE][0].bg == 4 and cells[QUESTIONLINE][50].bg == 4, cells[4][0]
        assert all(c.bg is None for c in cells[2]), cells[2]
        s.send("y")
        s.wait_for("The first line of the manual.")
        assert s.in_alternate_screen()
        s.send("Escape")
        s.wait_for(MENU, timeout=20)
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()
        rows = [r.rstrip() for r in s.screen()]
        assert rows[QUESTIONLINE] == QUESTION + "Y" and not any(rows[QUESTIONLINE + 1:]), \
            s.text()
        assert s.cursor() == (0, QUESTIONLINE + 1)


def test_on_the_last_line_the_question_scrolls_the_users_screen():
    before = ["line %d of a full screen" % n for n in range(30)]
    cwd = Session.dirwith({MANUAL: "A short manual.\r\n"})
    with Session(binary(), cwd=cwd, before=before) as s:
        s.wait_for(QUESTION, timeout=15)
        assert s.cursor() == (len(QUESTION), 24)
        to_menu(s)
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored(alternate=False)   # the marker has scrolled away
        rows = [r.rstrip() for r in s.screen()]
        # Three lines scrolled by the program: its first line feed, the question's line, and
        # the line below the answer, where the cursor is.
        assert rows[-4:] == [before[-1], "", QUESTION + "N", ""], s.text()
        assert s.cursor() == (0, 24)
        history = [r.rstrip() for r in s.history(100)]
        assert history.count(QUESTION + "N") == 1 and before[0] in history, \
            "the scrollback does not hold the lines:\n" + "\n".join(history)


if __name__ == "__main__":
    harness.main(globals())
