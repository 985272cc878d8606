"""The command line of the real binary: each line's exit status and what it writes where, before
the terminal is touched; a mistyped option starts nothing; and the arguments after -- are
plain ones, which ask for black and white."""
import subprocess

from harness import MENU, Session, binary, in_parallel, main

NOTERMINAL = "dorvale: standard input and output must be a terminal"


def run(args, stdout=subprocess.PIPE):
    """The program with `args`, standard input not a terminal: status, output, errors."""
    out = subprocess.run([binary()] + list(args), stdin=subprocess.DEVNULL, stdout=stdout,
                         stderr=subprocess.PIPE, timeout=10)
    text = out.stdout.decode() if out.stdout is not None else ""
    return out.returncode, text, out.stderr.decode()


def test_each_line_answers_on_its_stream_with_its_status():
    cases = [
        # args, status, standard output begins, first line of standard error
        (["--help"], 0, "usage: dorvale [--no-mouse] [--match N] [--no-save] [--position ID] [ANY]\n", None),
        (["-h", "--bogus"], 0, "usage: dorvale", None),
        (["--version"], 0, "dorvale 6.", None),
        (["--no-mous"], 2, "", 'dorvale: unknown option "--no-mous"'),
        (["--bogus"], 2, "", 'dorvale: unknown option "--bogus"'),
        (["-x"], 2, "", 'dorvale: unknown option "-x"'),
        (["bw", "--bogus", "--help"], 2, "", 'dorvale: unknown option "--bogus"'),
        (["--no-mouse=1"], 2, "", 'dorvale: option "--no-mouse" takes no value'),
        (["--match", "30"], 2, "", 'dorvale: option "--match" takes 1 to 25 points, not "30"'),
        (["--match"], 2, "", 'dorvale: option "--match" needs N'),
        # The coach answers on standard output: the best of the opening 3-1 first.
        (["--hint", "4HPwATDgc/ABMA", "31"], 0, "  1. 8/5 6/5 ", None),
        (["--hint", "4HPwATDgc/ABMA"], 0, "On roll: wins ", None),
        (["--hint", "4HPwATDgc/ABM", "31"], 2, "", "dorvale: --hint: a position ID has 14 characters"),
        # Past the options, to the terminal, which is not there.
        (["bw"], 1, "", NOTERMINAL),
        (["--no-mouse"], 1, "", NOTERMINAL),
        (["--", "-x"], 1, "", NOTERMINAL),
        (["--match", "5"], 1, "", NOTERMINAL),
    ]
    for args, status, out, err in cases:
        got, text, errors = run(args)
        assert got == status, (args, got, errors)
        assert text.startswith(out) and (out or not text), (args, text)
        lines = errors.splitlines()
        if err is None:
            assert not lines, (args, errors)
        else:
            assert lines and lines[0] == err, (args, errors)
        if status == 2:
            # The usage follows the one line, on standard error.
            assert lines[1].startswith("usage: dorvale"), (args, errors)
            assert "--no-mouse" in errors, (args, errors)


def test_an_answer_that_cannot_be_written_fails():
    for args in (["--help"], ["--version"]):
        with open("/dev/full", "wb") as full:
            status, _, errors = run(args, stdout=full)
        assert status == 1, (args, status)
        assert errors.startswith("dorvale: cannot write"), (args, errors)


def check_mode(args, colour):
    with Session(binary(), args=args, cwd=Session.emptydir()) as s:
        s.wait_for(MENU, timeout=20)
        # The menu line's background: blue in colour, black in black and white.
        assert (s.cell(5, 23).bg == 4) == colour, (args, s.cell(5, 23))
        s.send("q")
        assert s.wait_exit() == 0


def test_a_match_asked_for_on_the_command_line():
    with Session(binary(), args=["--match", "3"], cwd=Session.emptydir()) as s:
        s.wait_for(MENU, timeout=20)
        s.wait_for("3-point match:  You 0, Me 0")
        assert s.row(0).rstrip().endswith("3-point match:  You 0, Me 0"), s.row(0)
        # M asks again, and 0 goes back to money play.
        s.send("m")
        s.wait_for("A match to how many points")
        s.type("0")
        s.send("Enter")
        s.wait_for("SCORE:  You 0, Me 0")
        s.send("q")
        assert s.wait_exit() == 0


def test_arguments_after_the_double_dash_are_plain():
    in_parallel([(["--"], True), (["--", "-x"], False), (["--", "--no-mouse"], False)],
                check_mode)


main(globals())
