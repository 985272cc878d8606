"""The installed program, run from a folder without the manual, finds the manual that the
install put in its documentation folder; without it there, the notice says so.  Also the
command line's --help and --version, which answer before the terminal is touched."""
import os
import re
import shutil
import subprocess
import tempfile

from harness import MENU, QUESTION, Session, main, sourcedir


def installtree():
    """Builds the game alone with an install prefix of its own and installs it there; returns
    the prefix.  The build in use was configured for another prefix, so it cannot serve."""
    work = tempfile.mkdtemp(prefix="dorvale-install-")
    build, prefix = os.path.join(work, "build"), os.path.join(work, "tree")
    generator = ["-G", "Ninja"] if shutil.which("ninja") else []
    run = lambda *cmd: subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE)
    run("cmake", "-S", sourcedir(), "-B", build, *generator, "-DDORVALE_TESTS=OFF",
        "-DCMAKE_BUILD_TYPE=Debug", "-DCMAKE_CXX_FLAGS_DEBUG=-O0", "-DCMAKE_INSTALL_PREFIX=" + prefix)
    run("cmake", "--build", build, "--target", "dorvale", "-j", str(os.cpu_count() or 2))
    run("cmake", "--install", build)
    return work, prefix


WORK, PREFIX = installtree()
INSTALLED = os.path.join(PREFIX, "bin", "dorvale")
DOCUMENTED = os.path.join(PREFIX, "share", "doc", "dorvale", "dorvale6.doc")


def test_installed_program_finds_its_manual_from_any_folder():
    with Session(INSTALLED, cwd=Session.emptydir()) as s:
        s.wait_for(QUESTION, timeout=15)
        s.send("y")
        # The pager shows the installed manual's first lines inside its frame.
        with open(DOCUMENTED, "rb") as f:
            first = next(line for line in f.read().decode("cp437").splitlines() if line.strip())
        s.wait_for(first.strip()[:40], timeout=10)
        s.send("Escape")
        s.wait_for(MENU, timeout=20)
        s.send("q")
        assert s.wait_exit() == 0


def test_a_manual_in_the_current_folder_comes_first():
    here = Session.dirwith({"dorvale6.doc": "The copy in the current folder.\r\n"})
    with Session(INSTALLED, cwd=here) as s:
        s.wait_for(QUESTION, timeout=15)
        s.send("y")
        s.wait_for("The copy in the current folder.", timeout=10)


def test_without_the_installed_manual_the_notice_shows():
    os.rename(DOCUMENTED, DOCUMENTED + ".away")
    try:
        with Session(INSTALLED, cwd=Session.emptydir()) as s:
            s.wait_for(" directory\u203c", timeout=15)
            assert QUESTION not in "\n".join(s.screen())
    finally:
        os.rename(DOCUMENTED + ".away", DOCUMENTED)


def test_help_and_version_answer_and_exit():
    for args, expect in ((("--help",), "usage: dorvale"), (("-h",), "usage: dorvale"),
                         (("bw", "--help"), "usage: dorvale"), (("--version",), "dorvale 6.")):
        with Session(INSTALLED, args=args, cwd=Session.emptydir()) as s:
            assert s.wait_exit(timeout=10) == 0, args
            text = "\n".join(s.screen())
            assert expect in text, (args, text)
            assert not s.in_alternate_screen(), args
    # Not a terminal at all: the answer still comes, on standard output.
    out = subprocess.run([INSTALLED, "--help"], capture_output=True, text=True, timeout=10)
    assert out.returncode == 0 and out.stdout.startswith("usage: dorvale"), out
    assert os.path.dirname(DOCUMENTED) in out.stdout, "the help names where the manual is"
    assert "--no-mouse" in out.stdout, "the help names the option"
    out = subprocess.run([INSTALLED, "--version"], capture_output=True, text=True, timeout=10)
    assert out.returncode == 0 and re.fullmatch(r"dorvale \d+\.\d+\n", out.stdout), out


try:
    main(globals())
finally:
    shutil.rmtree(WORK, ignore_errors=True)
