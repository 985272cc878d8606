"""The user's manual in the pager of the real program: Y at the manual question, pages forwards,
PgUp, the end of the manual, Esc, and on to the title screen."""
import os
import time

from harness import MENU, QUESTION, Session, binary, main, sourcedir

MANUAL = "dorvale6.doc"
PROMPT = "--PgUp reviews, any key continues, Esc quits--"
EOF_PROMPT = " eof  --PgUp reviews, any key quits--"


def manual_lines():
    with open(os.path.join(sourcedir(), MANUAL), "rb") as f:
        text = f.read().decode("cp437")
    return text.replace("\r\n", "\n").split("\n")


def shown(s):
    """The 23 rows of the pager's text window (columns 2 to 78), trailing blanks dropped."""
    return [r[2:79].rstrip() for r in s.screen()[1:24]]


def wait_rows(s, want, timeout=10.0):
    """Waits until the text window's first rows are `want`."""
    deadline = time.monotonic() + timeout
    while True:
        rows = shown(s)
        if rows[:len(want)] == want:
            return rows
        if time.monotonic() > deadline:
            raise AssertionError("expected rows %r\nscreen:\n%s" % (want, "\n".join(s.screen())))
        time.sleep(0.05)


def start(s):
    s.wait_for(QUESTION, timeout=15)
    s.send("y")
    return s.wait_for(PROMPT)


def test_pages_forwards_and_back_then_the_title():
    lines = manual_lines()
    # Every line of the manual fits the window, so a page is 22 lines of the file.
    assert all(len(l) <= 76 for l in lines)
    with Session(binary(), cwd=Session.dirwith({MANUAL: open(os.path.join(sourcedir(), MANUAL),
                                                                   "rb").read().decode("cp437")})) as s:
        start(s)
        top = s.row(0)
        assert top.startswith("\u2554\u2550\u2561 dorvale6.doc \u255e\u2550"), top
        assert top.endswith("\u2557"), top
        assert s.row(24).startswith("\u255a") and s.row(24).endswith("\u255d")
        rows = wait_rows(s, lines[:22])
        assert rows[22] == PROMPT, rows[22]
        s.send("Space")
        rows = wait_rows(s, lines[22:44])
        assert rows[22] == PROMPT
        s.send("PPage")
        wait_rows(s, lines[:22])
        s.send("Space")
        wait_rows(s, lines[22:44])
        s.send("Escape")
        s.wait_for("DORVALE", timeout=15)
        s.wait_for(MENU, timeout=15)
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


def test_to_the_end_and_back():
    lines = manual_lines()
    body = lines[:-1] if lines[-1] == "" else lines    # the file ends with a line end
    pages = (len(body) + 1) // 22                      # prompts before the end
    with Session(binary(), cwd=Session.dirwith({MANUAL: "\n".join(body) + "\n"})) as s:
        start(s)
        for page in range(1, pages + 1):
            s.send("x")
            if page < pages:
                wait_rows(s, body[22 * page:22 * page + 22])
        text = s.wait_for(EOF_PROMPT)
        rows = shown(s)
        end = rows.index(EOF_PROMPT)
        assert rows[end - 1] == "" and rows[end - 2] == body[-1], rows
        # PgUp at the end shows the page before the last one again, from the top.
        s.send("PPage")
        wait_rows(s, body[22 * (pages - 1):22 * pages])
        s.send("x")
        s.wait_for(EOF_PROMPT)
        s.send("9")                                      # quits at the end prompt
        s.wait_for(MENU, timeout=15)


def test_missing_reason_is_shown_for_a_directory():
    d = Session.emptydir()
    os.mkdir(os.path.join(d, MANUAL))
    with Session(binary(), cwd=d) as s:
        s.wait_for("Manual? ", timeout=15)
        s.send("y")
        s.wait_for("--any key continues--")
        text = "\n".join(s.screen())
        assert "slat: typeafile ERROR: couldn't read dorvale6.doc" in text, text
        assert "Might have been: Is a directory" in text, text
        s.send("F1")
        s.wait_for(MENU, timeout=15)
        # The whole F1 was taken: the menu is still on its first line.
        assert "Play" in s.row(23), s.row(23)


main(globals())
