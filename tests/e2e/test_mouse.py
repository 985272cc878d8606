"""The mouse in a real terminal: click reports asked for while the program's whole screen is
up, in the SGR form, and the clicks handed to the game in order with the keys; none asked for
at the question on the user's own screen, with --no-mouse, or on a terminal type that cannot
report them; and the reports switched off again on the way out."""
import re

from harness import MENU, QUESTION, Session, binary, in_parallel, main, mouse_report

MENUROW, TOPLABELS, BOTTOMLABELS = 23, 2, 20

def at_menu(**kw):
    s = Session(binary(), cwd=Session.emptydir(), **kw)
    s.wait_for(MENU, timeout=30)
    return s


def word(s, row, text):
    """The column where `text` stands on a row of the screen, as a word of its own."""
    m = re.search(r"(?<![0-9A-Za-z])%s(?![0-9A-Za-z])" % re.escape(text), s.row(row))
    assert m, "%r is not on row %d:\n%s" % (text, row, s.text())
    return m.start()


def stack(s, n):
    """The first of the two columns of point n's stones: its label, right-aligned over them."""
    return word(s, BOTTOMLABELS, str(n)) + len(str(n)) - 2


def test_a_menu_command_by_a_click_on_its_word_then_quit_by_one():
    with at_menu() as s:
        assert s.mouse_modes() == (True, True), "no click reports asked for with the board up"
        assert re.match(r"\s+13\s+14\s+15", s.row(TOPLABELS)), s.text()
        # Reverse mirrors the board: 24 comes to the top left, 1 to the bottom left.  A click
        # on the last letter of the word counts as much as one on the first.
        s.click(word(s, MENUROW, "Reverse") + len("Reverse") - 1, MENUROW)
        s.wait_for(re.compile(r"^\s+24\s+23\s+22", re.M))
        assert re.match(r"\s+1\s+2\s+3", s.row(BOTTOMLABELS)), s.text()
        s.click(word(s, MENUROW, "Quit"), MENUROW)
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


def test_a_move_by_clicks():
    with at_menu() as s:
        s.start_typed_game()
        s.click(word(s, MENUROW, "my"), MENUROW)            # the player begins
        s.wait_for("You Roll:  Double, Quit, or <AnyKey> to Roll")
        s.click(40, 12)                                     # any click rolls
        s.wait_for("<> Your roll, using your dice:  First? ")
        s.type("31")
        s.wait_for("All Ok? ")
        s.send("y")
        s.wait_for("You () have [3] [1] left, moving from high to low.")
        s.wait_for("Move from? ")
        # The source by a click on its number above the board, the destination by one on
        # the stack of its point below: each answer is echoed as if typed.
        s.click(word(s, TOPLABELS, "13"), TOPLABELS)
        s.wait_for("Move from? 13 To? ")
        ten = stack(s, 10)
        assert s.row(18)[ten:ten + 2] != "()", s.text()
        s.click(ten, 18)
        text = s.wait_for("You () have [1] left, moving from high to low.")
        assert s.row(18)[ten:ten + 2] == "()", text       # the stone from 13 is on 10
        # The second stone: the keys and clicks are read in the order they came, so the
        # destination typed after a clicked source is its answer.
        s.click(ten, BOTTOMLABELS)
        s.type("9")
        s.send("Enter")
        text = s.wait_for("All ok?  Y/N ")
        nine = stack(s, 9)
        assert s.row(18)[nine:nine + 2] == "()", text
        assert s.row(18)[ten:ten + 2] != "()", text
        s.click(s.row(MENUROW).index("Y/N"), MENUROW)       # the Y
        s.wait_for("<> My roll, using your dice:  First? ")
        s.send("Escape")
        s.wait_for(MENU, timeout=10)
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


def test_the_question_on_the_users_own_screen_takes_no_clicks():
    cwd = Session.dirwith({"dorvale6.doc": "A short manual.\r\n"})
    with Session(binary(), cwd=cwd) as s:
        s.wait_for(QUESTION, timeout=20)
        assert s.mouse_modes() == (False, False)
        # A report that comes anyway (a mode another program left on) is no answer, and
        # none of its bytes is read as a key.
        s.click(10, 2)
        s.send("n")
        s.wait_for(MENU, timeout=20)
        assert s.mouse_modes() == (True, True)
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


def check_no_mouse(args, colour):
    with at_menu(args=args) as s:
        assert s.mouse_modes() == (False, False), args
        assert (s.cell(5, MENUROW).bg == 4) == colour, (args, s.cell(5, MENUROW))
        # A report that comes anyway means nothing: the key after it is the next thing read.
        s.click(word(s, MENUROW, "Quit"), MENUROW)
        s.send("PPage")
        s.wait_for("Select:  Use your dice")
        assert s.mouse_modes() == (False, False), args
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


def check_terminal_type(term):
    with at_menu(term=term) as s:
        # Long enough for the title and the menu to have been drawn and any mode set.
        assert s.mouse_modes() == (False, False), term
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored(alternate=term != "vt100" and term != "linux")


def test_no_mouse_asks_for_none_and_is_not_the_black_and_white_argument():
    in_parallel([(["--no-mouse"], True), (["--no-mouse", "bw"], False),
                 (["bw", "--no-mouse"], False)], check_no_mouse)


def test_terminal_types_that_cannot_report_clicks_get_no_mode():
    in_parallel([("vt100",), ("linux",), ("screen-256color",)], check_terminal_type)


def test_clicks_arriving_together_with_keys_keep_their_order():
    # One read from the terminal holding a click, a key and another click: Reverse, then a
    # switch to the second menu line, then Use your dice there.
    with at_menu() as s:
        reverse = word(s, MENUROW, "Reverse")
        s.send_bytes(mouse_report(reverse, MENUROW) + mouse_report(reverse, MENUROW, press=False)
                     + b"\x1b[5~"
                     + mouse_report(15, MENUROW) + mouse_report(15, MENUROW, press=False))
        s.wait_for("Select:  Use my dice")
        assert re.match(r"\s+24\s+23\s+22", s.row(TOPLABELS)), s.text()
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


main(globals())
