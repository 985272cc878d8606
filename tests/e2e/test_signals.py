"""Every way out that is not Quit gives the terminal back too, click reports off: SIGTERM,
SIGHUP, the interrupt key typed at the menu and SIGINT sent from outside, and every other
signal that ends the process; and Ctrl-Z suspends and resumes, the reports off meanwhile."""
import re
import signal

from harness import MENU, Session, binary, in_parallel, main


def at_menu(**kw):
    s = Session(binary(), cwd=Session.emptydir(), **kw)
    s.wait_for(MENU, timeout=20)
    # Clicks are reported while the board is up, so each way out must switch that off too.
    assert s.mouse_modes() == (True, True)
    return s


def test_sigterm_at_the_menu():
    with at_menu() as s:
        s.signal(signal.SIGTERM)
        assert s.wait_exit() == 128 + signal.SIGTERM
        s.assert_terminal_restored()


def test_sighup_at_the_menu():
    with at_menu() as s:
        s.signal(signal.SIGHUP)
        assert s.wait_exit() == 128 + signal.SIGHUP
        s.assert_terminal_restored()


def test_ctrl_c_at_the_menu():
    with at_menu() as s:
        s.send("C-c")
        assert s.wait_exit() == 128 + signal.SIGINT
        s.assert_terminal_restored()


def test_sigint_from_outside_is_the_interrupt_key():
    with at_menu() as s:
        s.signal(signal.SIGINT)
        assert s.wait_exit() == 128 + signal.SIGINT
        s.assert_terminal_restored()


def test_sigterm_during_the_title_delay():
    # The program is inside a delay, not a key wait: the signal must still end it cleanly.
    with Session(binary(), cwd=Session.emptydir()) as s:
        s.wait_for(" Ahem...")
        s.signal(signal.SIGTERM)
        assert s.wait_exit(timeout=5) == 128 + signal.SIGTERM
        s.assert_terminal_restored()


# Every signal whose default ends the process but SIGKILL, and those the program answers itself
# (SIGINT, SIGTERM, SIGHUP, above): the crashes too, sent from outside, and the real-time ones.
FATAL = ["SIGQUIT", "SIGPIPE", "SIGUSR1", "SIGUSR2", "SIGALRM", "SIGXCPU", "SIGXFSZ",
         "SIGVTALRM", "SIGPROF", "SIGIO", "SIGPWR", "SIGSTKFLT", "SIGSYS", "SIGTRAP", "SIGABRT",
         "SIGSEGV", "SIGBUS", "SIGFPE", "SIGILL", "SIGRTMIN", "SIGRTMAX"]
QUESTION = "*** Do you want to read the Dorvale User's Manual?"


def killed(name, inline):
    """The program killed by the signal `name`: at the menu (the whole screen taken) or at
    the manual question (on the user's own screen)."""
    number = int(getattr(signal, name))
    cwd = Session.dirwith({"dorvale6.doc": "A manual.\r\n"}) if inline else Session.emptydir()
    with Session(binary(), cwd=cwd) as s:
        if inline:
            s.wait_for(QUESTION, timeout=20)
        else:
            s.wait_for(MENU, timeout=30)
            assert s.in_alternate_screen() and s.keypad_on()
            assert s.mouse_modes() == (True, True)
        s.signal(number)
        # It dies of the signal itself, as it would have without the program's handler.
        assert s.wait_exit() == 128 + number, name
        s.assert_terminal_restored()
        # The shell says what killed it ("Quit", "User defined signal 1"; nothing for a broken
        # pipe) where the program left the cursor: below the question, or where the shell had
        # it before.
        rows = [r.rstrip() for r in s.screen()]
        said = 3 if inline else 1
        if inline:
            assert rows[1:3] == ["", QUESTION], s.text()
        assert not any(rows[said + 1:]), s.text()
        assert s.cursor() == (0, said + (1 if rows[said] else 0)), s.cursor()


def test_every_fatal_signal_gives_the_terminal_back_first():
    cases = [(name, False) for name in FATAL] + [("SIGQUIT", True), ("SIGUSR1", True)]
    in_parallel(cases, killed)


def test_ctrl_z_suspends_and_resumes_with_a_repaint():
    # An interactive shell with job control, so that the stopped job goes back to it.
    with Session("/bin/bash", args=["--norc", "--noprofile", "-i"],
                 cwd=Session.emptydir()) as s:
        s.wait_for(re.compile(r"[$#] *$", re.M))
        s.type("PS1='SHELL> '; cd %s && %s" % (Session.emptydir(), binary()))
        s.send("Enter")
        s.wait_for(MENU, timeout=20)
        assert s.mouse_modes() == (True, True)
        s.send("C-z")
        text = s.wait_for("SHELL> ", timeout=10)
        assert "Select:" not in text and not s.in_alternate_screen(), text
        assert s.cursor_visible()
        # The shell's own screen gets no click reports: the mouse selects text there.
        assert s.mouse_modes() == (False, False)
        s.type("fg")
        s.send("Enter")
        text = s.wait_for(MENU, timeout=10)
        assert "13   14   15" in text, text      # the board is back, not only new cells
        assert s.mouse_modes() == (True, True)
        # And clicks reach the game again: Reverse mirrors the board.
        s.click(s.row(23).index("Reverse"), 23)
        s.wait_for("24   23   22", timeout=10)
        s.send("q")
        s.wait_for("SHELL> ", timeout=10)
        s.type("echo status=$?")
        s.send("Enter")
        s.wait_for("status=0")


main(globals())
