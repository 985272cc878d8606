"""How the screen is drawn: a terminal too small for 80x25, a bigger one, a terminal without
colours (the monochrome adapter) and a locale without UTF-8."""
import re

from harness import Session, binary, main

MENU = re.compile(r"^     Select:  ", re.M)


def test_too_small_waits_for_a_resize_then_repaints():
    with Session(binary(), cwd=Session.emptydir()) as s:
        s.wait_for(MENU, timeout=20)
        s.resize(70, 20)
        s.wait_for("Dorvale needs a terminal of at least 80x25; this one is 70x20.")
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
        s.wait_for(re.compile(r"at least 80x25;\s+this one is\s+60x25\."))
        s.resize(80, 25)
        s.wait_for(MENU, timeout=20)
        s.send("C-c")
        assert s.wait_exit() == 130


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
