"""The game kept between runs of the real program: a game under way comes back after the
window is closed (SIGHUP) or the program is told to end (SIGTERM), a position being arranged
too; a save that cannot be read is told in a line and kept aside; a folder that takes nothing
leaves play going on; --no-save reads and writes nothing."""
import os
import re
import signal

from harness import MENU, Session, binary, in_parallel, main


def folders():
    """A home for the save and the records that lasts from one session to the next."""
    d = Session.emptydir()
    return d, {"XDG_STATE_HOME": os.path.join(d, "state"), "XDG_DATA_HOME": os.path.join(d, "data")}


def board(s):
    """The board and the score, without the row of the dice."""
    rows = s.screen()
    return rows[0:11] + rows[12:21]


def type_answer(s, text, then):
    s.type(text)
    s.send("Enter")
    return s.wait_for(then)


def play_opening(s):
    """Typed dice against DRAVELIN, the player first: 3-1 played 8/5 6/5, the computer's 6-4;
    returns at the player's roll prompt."""
    s.start_typed_game("d")
    s.send("m")
    s.wait_for("You Roll:")
    s.send("Space")
    s.wait_for("First?")
    s.type("31")
    s.wait_for("All Ok?")
    s.send("y")
    for frm, to in (("8", "5"), ("6", "5")):
        s.wait_for("Move from?")
        type_answer(s, frm, "To?")
        s.type(to)
        s.send("Enter")
    s.wait_for("All ok?")
    s.send("y")
    s.wait_for("First?")
    s.type("64")
    s.wait_for("All Ok?")
    s.send("y")
    return s.wait_for("You Roll:")


def resume(s, what):
    s.wait_for("*** Go on with %s? " % what, timeout=20)
    s.send("y")


def test_a_game_survives_sighup_and_sigterm():
    def check(sig):
        d, env = folders()
        with Session(binary(), cwd=d, env=env) as s:
            play_opening(s)
            before = board(s)
            s.signal(sig)
            assert s.wait_exit() == 128 + sig
            s.assert_terminal_restored()
        with Session(binary(), cwd=d, env=env) as s:
            resume(s, "your game against DRAVELIN (You 0, Me 0)")
            s.wait_for("You Roll:")
            assert board(s) == before, "\n".join(s.screen())
            # The game goes on from there: the player's roll.
            s.send("Space")
            s.wait_for("First?")

    in_parallel([(signal.SIGHUP,), (signal.SIGTERM,)], check, label=lambda c: signal.Signals(c[0]).name)


def test_a_position_being_arranged_survives_the_window_closing():
    d, env = folders()
    with Session(binary(), cwd=d, env=env) as s:
        s.wait_for(MENU, timeout=30)
        s.send("a")
        for frm, to in (("13", "bar"), ("1", "home")):
            s.wait_for("Move a Stone From?")
            type_answer(s, frm, "To?")
            s.type(to)
            s.send("Enter")
        s.wait_for("Move a Stone From?")
        arranged = board(s)
        s.signal(signal.SIGHUP)
        assert s.wait_exit() == 128 + signal.SIGHUP
    with Session(binary(), cwd=d, env=env) as s:
        resume(s, "the position you arranged")
        s.wait_for(MENU)
        assert board(s) == arranged, "\n".join(s.screen())


def test_a_save_that_does_not_read_is_told_and_kept_aside():
    d, env = folders()
    state = os.path.join(d, "state", "dorvale")
    os.makedirs(state)
    with open(os.path.join(state, "session"), "wb") as f:
        f.write(b"\x00\xffnot a save at all")
    with Session(binary(), cwd=d, env=env) as s:
        screen = s.wait_for("a new game starts.", timeout=20)
        # The line as the terminal wrapped it, put together again.
        text = re.sub(" +", " ", "".join(row.ljust(s.width) for row in s.screen()))
        assert "*** The saved game could not be read (it is not a Dorvale save); it is kept as " + \
            os.path.join(state, "session.damaged-") in text, screen
        s.wait_for(MENU, timeout=30)
        s.send("q")
        assert s.wait_exit() == 0
    kept = [n for n in os.listdir(state) if n.startswith("session.damaged-")]
    assert len(kept) == 1, os.listdir(state)
    with open(os.path.join(state, kept[0]), "rb") as f:
        assert f.read() == b"\x00\xffnot a save at all"
    with open(os.path.join(state, "session")) as f:
        assert f.readline().startswith("dorvale session "), "the new game's save is written in its place"


def test_a_folder_that_takes_nothing_leaves_play_going_on():
    d, env = folders()
    with open(os.path.join(d, "state"), "w") as f:
        f.write("a file where the folder should be\n")
    with Session(binary(), cwd=d, env=env) as s:
        s.wait_for(MENU, timeout=30)
        s.send("t")   # Tone: a setting changed, so the game is saved
        s.wait_for("The game cannot be saved (not a folder")
        s.wait_for(MENU)
        s.send("c")
        s.wait_for(MENU)
        assert "cannot be saved" not in "\n".join(s.screen()), "it is said once"
        s.send("q")
        assert s.wait_exit() == 0


def test_no_save_reads_and_writes_nothing():
    d, env = folders()
    with Session(binary(), cwd=d, env=env) as s:
        play_opening(s)
        s.send("Escape")
        s.wait_for(MENU)
        s.send("q")
        assert s.wait_exit() == 0

    def snapshot():
        files = {}
        for root, _, names in os.walk(d):
            for n in names:
                with open(os.path.join(root, n), "rb") as f:
                    files[os.path.join(root, n)] = f.read()
        return files

    before = snapshot()
    with Session(binary(), args=("--no-save",), cwd=d, env=env) as s:
        s.wait_for(MENU, timeout=30)
        assert "Go on with" not in "\n".join(s.history(5)), "no saved game offered"
        s.send("t")
        s.send("q")
        assert s.wait_exit() == 0
    assert snapshot() == before


main(globals())
