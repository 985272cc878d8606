"""Every way out that is not Quit gives the terminal back too: SIGTERM, SIGHUP, the interrupt
key typed at the menu and SIGINT sent from outside; and Ctrl-Z suspends and resumes."""
import re
import signal

from harness import Session, binary, main


def at_menu(**kw):
    s = Session(binary(), cwd=Session.emptydir(), **kw)
    s.wait_for(re.compile(r"^     Select:  ", re.M), timeout=20)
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


def test_ctrl_z_suspends_and_resumes_with_a_repaint():
    # An interactive shell with job control, so that the stopped job goes back to it.
    with Session("/bin/bash", args=["--norc", "--noprofile", "-i"],
                 cwd=Session.emptydir()) as s:
        s.wait_for(re.compile(r"[$#] *$", re.M))
        s.type("PS1='SHELL> '; cd %s && %s" % (Session.emptydir(), binary()))
        s.send("Enter")
        s.wait_for(re.compile(r"^     Select:  ", re.M), timeout=20)
        s.send("C-z")
        text = s.wait_for("SHELL> ", timeout=10)
        assert "Select:" not in text and not s.in_alternate_screen(), text
        assert s.cursor_visible()
        s.type("fg")
        s.send("Enter")
        text = s.wait_for(re.compile(r"^     Select:  ", re.M), timeout=10)
        assert "13   14   15" in text, text      # the board is back, not only new cells
        s.send("q")
        s.wait_for("SHELL> ", timeout=10)
        s.type("echo status=$?")
        s.send("Enter")
        s.wait_for("status=0")


main(globals())
