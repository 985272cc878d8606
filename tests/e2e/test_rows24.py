"""A terminal of 80x24, the size most open at: every screen whole with one row left out that
carries nothing there (the board's under its title), the manual a line shorter a page, clicks
on the cells as shown; a resize between 24 and 25 rows; and the start-up question asked on the
user's own screen however small the terminal is, the whole screen alone waiting for the size."""
import re
import subprocess

from harness import MENU, QUESTION, Session, binary, in_parallel, main, tool

MANUAL = "".join("line %d of the manual\r\n" % i for i in range(1, 101))
SHORTMENU = re.compile(r"^     Select:  ", re.M)


def headless(*keys):
    out = subprocess.run([tool("menuscreen")] + list(keys), capture_output=True, text=True,
                         encoding="utf-8", check=True).stdout
    return [row.rstrip() for row in out.split("\n")[:25]]


def without(rows, leftout):
    return rows[:leftout] + rows[leftout + 1:]


def check_question(width, height):
    with Session(binary(), cwd=Session.dirwith({"dorvale6.doc": MANUAL}), width=width,
                 height=height) as s:
        s.wait_for("*** Do you want", timeout=20)
        assert not s.in_alternate_screen(), (width, height)
        assert s.mouse_modes() == (False, False), (width, height)
        s.send("n")
        if (width, height) == (80, 24):
            s.wait_for(SHORTMENU, timeout=20)
            s.send("q")
            assert s.wait_exit() == 0
        else:
            # The title takes the whole screen, which says what it needs; Ctrl-C ends it.
            s.wait_for(re.compile(r"at\s+least\s+80x24;\s+this\s+one\s+is\s+%dx%d\."
                                  % (width, height)), timeout=20)
            s.send("C-c")
            assert s.wait_exit() == 130
        s.assert_terminal_restored()
        # The question and its answer stay on the user's screen, under the command, in as
        # many lines as they take there.
        said = " ".join("".join(s.screen()).split())
        assert " ".join((QUESTION + "N").split()) in said, s.text()


def test_the_question_is_on_the_users_screen_however_small():
    # 36 columns: the harness's marker line still fits on one.
    in_parallel([(80, 24), (80, 8), (40, 25), (36, 10)], check_question)


def test_the_board_leaves_out_the_row_under_its_title():
    with Session(binary(), cwd=Session.emptydir(), height=24) as s:
        s.wait_for(SHORTMENU, timeout=30)
        real = [r.rstrip() for r in s.screen()]
        assert real == without(headless(), 1), "\n".join(real)
        # The colours of the rows as they are shown: the menu on its row 22.
        assert s.cell(5, 22).bg == 4 and s.cell(14, 22).ch == "P", s.cell(5, 22)
        s.send("r", "c")
        s.wait_for(re.compile(r"^     \u2554", re.M))
        s.send("x")
        s.wait_for("Your pleasure? ")
        real = [r.rstrip() for r in s.screen()]
        assert real == without(headless("R", "C", "X"), 1), "\n".join(real)
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


def test_clicks_land_where_the_screen_shows_them():
    with Session(binary(), cwd=Session.emptydir(), height=24) as s:
        s.wait_for(SHORTMENU, timeout=30)
        s.click(s.row(22).index("Reverse"), 22)
        s.wait_for(re.compile(r"^ +24   23   22", re.M))
        # The story leaves out its first blank line: the question is on the last row.
        s.click(s.row(22).index("Play"), 22)
        s.wait_for("(Hit any key to continue)", timeout=10)
        assert s.row(5).startswith("NESSALY MOSSEL"), s.text()
        s.click(0, 0)
        text = s.wait_for("(N, D, or K)", timeout=10)
        assert "(N, D, or K)" in s.row(23), text
        # On the N: the board comes, with the first roll.
        s.click(s.row(23).index("(N, D, or K)") + 1, 23)
        s.wait_for(re.compile(r"^ +24   23   22", re.M), timeout=10)
        assert "(N, D, or K)" not in s.text(), s.text()
        s.send("Escape")
        s.wait_for(SHORTMENU, timeout=20)
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


def test_the_manual_is_a_line_shorter_a_page():
    with Session(binary(), cwd=Session.dirwith({"dorvale6.doc": MANUAL}), height=24) as s:
        s.wait_for(QUESTION, timeout=20)
        s.send("y")
        s.wait_for("--PgUp reviews", timeout=20)
        rows = s.screen()
        assert rows[23].startswith("\u255a\u2550") and rows[23].rstrip().endswith("\u255d"), rows
        assert "--PgUp reviews, any key continues, Esc quits--" in rows[22], rows
        assert [r[2:-1].rstrip() for r in rows[1:22]] == \
            ["line %d of the manual" % i for i in range(1, 22)], rows
        s.send("x")
        s.wait_for("line 42 of the manual")
        assert s.row(1)[2:-1].rstrip() == "line 22 of the manual", s.text()
        s.send("Escape")
        s.wait_for(SHORTMENU, timeout=20)
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


def test_a_resize_between_24_and_25_rows_redraws_the_board():
    with Session(binary(), cwd=Session.emptydir()) as s:
        s.wait_for(MENU, timeout=30)
        whole = [r.rstrip() for r in s.screen()]
        s.resize(80, 24)
        s.wait_for(re.compile(r"^        13   14", re.M), timeout=10)
        assert [r.rstrip() for r in s.screen()] == without(whole, 1), s.text()
        s.resize(80, 25)
        s.wait_for(re.compile(r"^ *\n        13   14", re.M), timeout=10)
        assert [r.rstrip() for r in s.screen()] == whole, s.text()
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


main(globals())
