"""The real program under the faults users meet: a terminal made too small in the middle of a
game, the signals that end a session in every screen, no audio device, and a manual that goes
away between the question and the pager.  Each must leave the terminal as it was and end with
the right exit status."""
import os
import re
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import MENU, QUESTION, Session, binary, in_parallel  # noqa: E402

MANUAL = "dorvale6.doc"
PAGE_PROMPT = "--PgUp reviews, any key continues, Esc quits--"

def to_move_from(s, start=None):
    """From start-up to the player's first "Move from? " with typed dice 3 and 1; `start(s)`
    instead of the harness's start_typed_game, where given."""
    if start:
        start(s)
    else:
        s.start_typed_game()
    s.send("m")
    s.wait_for("You Roll:  Double, Quit, or <AnyKey> to Roll")
    s.send("Space")
    s.wait_for("First? ")
    s.type("3")
    s.wait_for("Second? ")
    s.type("1")
    s.wait_for("All Ok? ")
    s.send("y")
    return s.wait_for("Move from? ")


def test_too_small_in_the_middle_of_a_move_loses_nothing():
    with Session(binary(), cwd=Session.emptydir()) as s:
        to_move_from(s)
        s.type("13")
        before = s.wait_for("Move from? 13")
        cursor = s.cursor()
        s.resize(79, 25)                       # one column short is already too small
        s.wait_for("Dorvale needs a terminal of at least 80x24; this one is 79x25.")
        s.type("5")                            # typed blind: dropped, not added to the answer
        s.resize(60, 20)
        s.wait_for(re.compile(r"at least 80x24;\s+this one is\s+60x20\."))
        s.resize(80, 25)
        after = s.wait_for("Move from? 13")
        assert after == before, "the screen after the resize differs:\n%s\n---\n%s" % (before,
                                                                                    after)
        assert s.cursor() == cursor, (s.cursor(), cursor)
        # The answer so far is still being edited: one more digit and Enter finish it.
        s.send("BSpace")
        s.wait_for(re.compile(r"Move from\? 1 *$", re.M))
        s.type("3")
        s.send("Enter")
        s.wait_for("Move from? 13 To? ")
        s.signal(signal.SIGTERM)
        assert s.wait_exit() == 128 + signal.SIGTERM
        s.assert_terminal_restored()


# The screens a session can be ended in, each reached from start-up.
def at_play(s):
    to_move_from(s)


def at_pager(s):
    s.wait_for(QUESTION, timeout=15)
    s.send("y")
    s.wait_for(PAGE_PROMPT)


def at_attrscreen(s):
    s.wait_for(MENU, timeout=30)
    s.send("h")
    s.wait_for("Attention!")


PLACES = {"play": at_play, "pager": at_pager, "attrscreen": at_attrscreen}
LONG_MANUAL = "".join("Line %d of a manual long enough for two pages.\n" % n for n in range(60))


def ended(place, how):
    cwd = Session.dirwith({MANUAL: LONG_MANUAL}) if place == "pager" else Session.emptydir()
    with Session(binary(), cwd=cwd) as s:
        PLACES[place](s)
        if how == "C-c":
            s.send("C-c")
        else:
            s.signal(getattr(signal, how))
        if how == "C-c" and place == "pager":
            # The pager catches the interrupt key: it ends, and the game goes on.
            s.wait_for("DORVALE", timeout=15)
            s.wait_for(MENU, timeout=20)
            assert s.alive()
            s.send("q")
            status = 0
        else:
            status = 128 + (signal.SIGINT if how == "C-c" else getattr(signal, how))
        assert s.wait_exit() == status, "%s in %s" % (how, place)
        s.assert_terminal_restored()


def test_signals_and_the_interrupt_key_in_each_screen():
    # The menu and Ctrl-C in the attribute screen have tests of their own.
    cases = [(place, how) for place in PLACES for how in ("SIGTERM", "SIGHUP", "C-c")
             if (place, how) != ("attrscreen", "C-c")]
    in_parallel(cases, ended)


SOUND_WORDS = re.compile(r"ALSA|SDL|audio|snd_|pcm|error|cannot", re.I)


def silent(name, env):
    with Session(binary(), cwd=Session.emptydir(), env=env) as s:
        s.wait_for(MENU, timeout=30)
        first = s.screen()
        # Every command plays the jingle; each waits for the one before to be done.
        for key, shows in (("r", re.compile(r"^HOME", re.M)), ("r", re.compile(r"HOME $", re.M)),
                           (" ", "Select:  Use your dice"), (" ", "Select:  Play")):
            s.send(key)
            s.wait_for(shows)
        rows = s.screen()
        assert rows[:22] == first[:22], "the board changed:\n" + "\n".join(rows)
        assert rows[24].strip() == "" and rows[22].strip() == "", "\n".join(rows)
        assert not SOUND_WORDS.search(s.text()), s.text()
        s.send("q")
        assert s.wait_exit() == 0, name
        s.assert_terminal_restored()
        # Nothing written after the shut-down either: only the marker is on the shell's screen.
        lines = [l for l in s.screen() if l.strip()]
        assert lines == [Session.MARKER.ljust(s.width)], "\n".join(s.screen())


def test_no_audio_device_plays_silently():
    in_parallel([
        ("dummy driver", {"SDL_AUDIODRIVER": "dummy"}),
        ("bogus driver", {"SDL_AUDIODRIVER": "no-such-driver"}),
        ("ALSA without its device", {"SDL_AUDIODRIVER": "alsa", "AUDIODEV": "hw:42,0"}),
        ("ALSA without a configuration", {"SDL_AUDIODRIVER": "alsa",
                                          "ALSA_CONFIG_PATH": "/nonexistent/alsa.conf"}),
    ], silent)


def test_manual_removed_after_the_question():
    d = Session.dirwith({MANUAL: LONG_MANUAL})
    with Session(binary(), cwd=d) as s:
        s.wait_for(QUESTION, timeout=15)
        os.remove(os.path.join(d, MANUAL))
        s.send("y")
        text = s.wait_for("--any key continues--")
        rows = s.screen()
        assert rows[0].startswith("\u2554\u2550\u2561 dorvale6.doc \u255e"), rows[0]
        assert rows[24].startswith("\u255a") and rows[24].rstrip().endswith("\u255d"), rows[24]
        assert "slat: typeafile ERROR: couldn't read dorvale6.doc" in text, text
        assert "Might have been: No such file or directory" in text, text
        # The report is inside the frame, in its text window.
        for row in rows[1:24]:
            if row.strip():
                assert row[0] == "\u2551" and row.rstrip()[-1] == "\u2551", row
        s.send("x")
        s.wait_for("DORVALE", timeout=15)
        s.wait_for(MENU, timeout=20)
        s.send("q")
        assert s.wait_exit() == 0
        s.assert_terminal_restored()


if __name__ == "__main__":
    harness.main(globals())
