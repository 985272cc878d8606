"""End-to-end harness: the real dorvale binary in a real terminal emulator (tmux).

Every test script is run by ctest as ``/usr/bin/python3 tests/e2e/test_x.py <path-to-dorvale>``
from the repository root.  A script is a set of ``test_*`` functions and ends with
``harness.main(globals())``, which runs them in order, prints one line per test and exits 1
if any failed.

A test starts the program in a :class:`Session`::

    from harness import Session, main, binary

    def test_quit():
        with Session(binary(), cwd=Session.emptydir()) as s:   # no manual in that directory
            s.wait_for("Select:  ", timeout=15)                # what the screen shows, no sleeps
            s.send("q")
            assert s.wait_exit() == 0
            s.assert_terminal_restored()

    main(globals())

What a Session gives:

* ``Session(program, args=(), term="tmux-256color", lang="C.UTF-8", cwd=None, env=None,
  width=80, height=25, stdin=None, before=())`` starts ``program args...`` in a detached tmux
  server on a socket of its own (``tmux -L dorvale-<pid>-<n>``), with that TERM and locale
  (LANG and LC_ALL) and working directory.  The program runs under a small ``sh`` wrapper that
  first prints a marker line (``Session.MARKER``) on the pane, then the lines ``before`` (the
  output of earlier commands), records ``stty -g`` before and after and the exit status, and
  then keeps the pane open, so the screen left behind can be read.  ``stdin`` may name a file
  to redirect the program's standard input from; ``env`` is added to the environment (a
  ``None`` value takes the variable away).  ``XDG_STATE_HOME`` and ``XDG_DATA_HOME`` name
  folders in the session's own temporary folder, so a run finds no save and leaves none
  behind; ``env`` may name others, for a save that is to last from one session to the next.
* ``wait_for(text_or_regex, timeout=10)`` polls ``capture-pane`` until the text (a ``str``:
  substring; a compiled ``re`` pattern: search) is on the screen and returns the screen text;
  on timeout it raises AssertionError with the screen in the message.
  ``wait_gone(text, timeout)`` waits for a text to leave the screen.
* ``screen()`` the screen as a list of ``height`` strings; ``row(n)`` one of them.
* ``cells()`` the screen with attributes (``capture-pane -e`` parsed): a list of rows, each a
  list of :class:`Cell` (``ch``, ``fg``, ``bg``, ``bold``, ``underline``, ``reverse``, ``blink``;
  colours are ``None`` for the default or an int 0-255).  ``cell(col, row)`` one of them.
* ``send(*keys)`` tmux key names (``"F1"``, ``"S-F1"``, ``"C-F1"``, ``"M-F1"``, ``"PPage"``,
  ``"Up"``, ``"M-n"``, ``"Enter"``, ``"Escape"``, ``"C-c"``, or plain letters);
  ``type(text)`` literal text; ``paste(text)`` text pasted in one piece.
* ``pid()`` the program's process id (waits for it to be started); ``signal(sig)`` sends it a
  signal; ``alive()``.
* ``wait_exit(timeout=10)`` waits for the program to end and returns its exit status.
* ``click(col, row, button=0)`` a mouse button pressed and released over a cell (from 0),
  written into the pane as the SGR reports a terminal sends (``mouse_report`` makes one);
  ``mouse_modes()`` whether the program has asked for click reports (modes 1000 and the like)
  and for their SGR form (1006), as tmux's ``#{mouse_any_flag}`` and ``#{mouse_sgr_flag}``.
* ``stty_before()``, ``stty_after()``, ``cursor_visible()``, ``in_alternate_screen()``,
  ``keypad_on()``, ``cursor()`` (column and row) and ``assert_terminal_restored()``: after the
  exit, the terminal modes are the same as before, the cursor is visible, the alternate screen,
  the keypad mode and every mouse mode are left and the marker line printed before the program
  started is back on the screen.  ``history(lines)`` is the screen with that many lines of scrollback above.
* ``resize(width, height)`` changes the pane's size (the program gets SIGWINCH).
* ``close()`` (also on leaving the ``with`` block, failed or not) kills this session's tmux
  server only, and removes its temporary files.

``Session.emptydir()`` makes a fresh temporary directory (removed at exit) and
``Session.dirwith({"name": "content"})`` one with files in it.

Sessions may be started from several threads: ``in_parallel(cases, check, label=str)`` runs
``check(*case)`` for every case at once and fails with the message of every case that failed.
"""

import atexit
import os
import re
import shutil
import signal as _signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback
from concurrent.futures import ThreadPoolExecutor

TMUX = shutil.which("tmux") or "/usr/bin/tmux"

# What the scripts wait for: the first line of the command menu, and the start-up question.
MENU = re.compile(r"^     Select:  ", re.M)
QUESTION = "*** Do you want to read the Dorvale User's Manual? "
_counter = 0
_counterlock = threading.Lock()   # sessions may be started from several threads at once
_tempdirs = []


def _cleanup_tempdirs():
    for d in _tempdirs:
        shutil.rmtree(d, ignore_errors=True)


atexit.register(_cleanup_tempdirs)


def binary():
    """The program under test: the first argument of the script."""
    if len(sys.argv) < 2:
        sys.exit("usage: %s <path-to-dorvale>" % sys.argv[0])
    return os.path.abspath(sys.argv[1])


def tool(name):
    """A test-only program built next to the binary, in its tests/ folder."""
    path = os.path.join(os.path.dirname(binary()), "tests", name)
    if not os.access(path, os.X_OK):
        raise AssertionError("test tool %s is not built" % path)
    return path


def sourcedir():
    return os.environ.get("DORVALE_SOURCE_DIR") or os.getcwd()


class Cell:
    __slots__ = ("ch", "fg", "bg", "bold", "underline", "reverse", "blink")

    def __init__(self, ch=" ", fg=None, bg=None, bold=False, underline=False, reverse=False,
                 blink=False):
        self.ch, self.fg, self.bg = ch, fg, bg
        self.bold, self.underline, self.reverse, self.blink = bold, underline, reverse, blink

    def __repr__(self):
        flags = "".join(f for f, on in (("B", self.bold), ("U", self.underline),
                                        ("R", self.reverse), ("K", self.blink)) if on)
        return "Cell(%r fg=%s bg=%s %s)" % (self.ch, self.fg, self.bg, flags)


_SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def parse_cells(text, width, height):
    """Parses ``capture-pane -p -e`` output into rows of Cells (SGR only; other escapes are
    skipped)."""
    rows = []
    state = Cell()
    for line in text.split("\n")[:height]:
        row = []
        i = 0
        while i < len(line):
            if line[i] == "\x1b":
                m = _SGR.match(line, i)
                if m:
                    _apply_sgr(state, m.group(1))
                    i = m.end()
                    continue
                m = re.compile(r"\x1b[\[\]][^a-zA-Z]*[a-zA-Z]").match(line, i)
                i = m.end() if m else i + 1
                continue
            c = Cell(line[i], state.fg, state.bg, state.bold, state.underline, state.reverse,
                     state.blink)
            row.append(c)
            i += 1
        while len(row) < width:
            row.append(Cell(" ", state.fg, state.bg))
        rows.append(row[:width])
    while len(rows) < height:
        rows.append([Cell() for _ in range(width)])
    return rows


def _apply_sgr(state, params):
    parts = [p for p in params.replace(":", ";").split(";")] if params else ["0"]
    nums = []
    for p in parts:
        try:
            nums.append(int(p) if p else 0)
        except ValueError:
            nums.append(0)
    i = 0
    while i < len(nums):
        n = nums[i]
        if n == 0:
            state.fg = state.bg = None
            state.bold = state.underline = state.reverse = state.blink = False
        elif n == 1:
            state.bold = True
        elif n == 4:
            state.underline = True
        elif n == 5 or n == 6:
            state.blink = True
        elif n == 7:
            state.reverse = True
        elif n == 22:
            state.bold = False
        elif n == 24:
            state.underline = False
        elif n == 25:
            state.blink = False
        elif n == 27:
            state.reverse = False
        elif 30 <= n <= 37:
            state.fg = n - 30
        elif 90 <= n <= 97:
            state.fg = n - 90 + 8
        elif n == 39:
            state.fg = None
        elif 40 <= n <= 47:
            state.bg = n - 40
        elif 100 <= n <= 107:
            state.bg = n - 100 + 8
        elif n == 49:
            state.bg = None
        elif n in (38, 48) and i + 1 < len(nums):
            if nums[i + 1] == 5 and i + 2 < len(nums):
                colour = nums[i + 2]
                i += 2
            elif nums[i + 1] == 2 and i + 4 < len(nums):
                colour = (nums[i + 2], nums[i + 3], nums[i + 4])
                i += 4
            else:
                colour = None
                i += 1
            if n == 38:
                state.fg = colour
            else:
                state.bg = colour
        i += 1


class Session:
    MARKER = "dorvale-e2e: the shell's own screen"

    def __init__(self, program, args=(), term="tmux-256color", lang="C.UTF-8", cwd=None,
                 env=None, width=80, height=25, stdin=None, before=()):
        global _counter
        with _counterlock:
            _counter += 1
            self.socket = "dorvale-%d-%d" % (os.getpid(), _counter)
        self.width, self.height = width, height
        self.program = program
        self.dir = tempfile.mkdtemp(prefix="dorvale-e2e-")
        self.cwd = cwd or self.dir
        self.closed = False
        self._pid = None
        # The game keeps its save and records in folders of this session's own, never in
        # the user's; a test that wants them to last from one run to the next names them.
        environment = {"TERM": term, "LANG": lang, "LC_ALL": lang,
                       "XDG_STATE_HOME": os.path.join(self.dir, "state"),
                       "XDG_DATA_HOME": os.path.join(self.dir, "data")}
        environment.update(env or {})
        unset = [name for name, value in environment.items() if value is None]
        wrapper = (
            'printf "%s\\n"; %s'
            'stty -g >"$D/before"; '
            '"$@" %s; echo $? >"$D/status.tmp"; '
            'stty -g >"$D/after"; mv "$D/status.tmp" "$D/status"; '
            'exec sleep 86400'
        ) % (self.MARKER, "".join("echo %s; " % _quote(line) for line in before),
             ('<"%s"' % stdin) if stdin else "")
        command = ["env"] + ["-u" + name for name in unset] + \
            ["%s=%s" % kv for kv in environment.items() if kv[1] is not None] + \
            ["D=" + self.dir, "sh", "-c", wrapper, "sh", program] + list(args)
        try:
            self._start(command, width, height)
        except BaseException:
            self.close()   # a failed start must not leave its tmux server behind
            raise

    def _start(self, command, width, height):
        conf = os.path.join(self.dir, "tmux.conf")
        with open(conf, "w") as f:
            # No status line: the pane is the whole 80x25 window from the first moment.
            f.write("set -g status off\nset -g escape-time 0\n")
        self._tmux("-f", conf, "new-session", "-d", "-x", str(width), "-y", str(height),
                   "-c", self.cwd, " ".join(_quote(c) for c in command))
        deadline = time.monotonic() + 10
        while not os.path.exists(os.path.join(self.dir, "before")):
            if time.monotonic() > deadline:
                raise AssertionError("the wrapper did not start; the screen:\n" + self.text())
            time.sleep(0.02)

    # -- tmux ---------------------------------------------------------------------------
    def _tmux(self, *args, check=True):
        r = subprocess.run([TMUX, "-L", self.socket] + list(args), capture_output=True,
                           text=True)
        if check and r.returncode != 0:
            raise AssertionError("tmux %s failed: %s" % (" ".join(args), r.stderr.strip()))
        return r.stdout

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        if self.closed:
            return
        self.closed = True
        subprocess.run([TMUX, "-L", self.socket, "kill-server"], capture_output=True)
        # The server may leave its socket file behind; it is ours, so it goes too.
        tmpdir = os.environ.get("TMUX_TMPDIR") or "/tmp"
        try:
            os.unlink(os.path.join(tmpdir, "tmux-%d" % os.getuid(), self.socket))
        except OSError:
            pass
        shutil.rmtree(self.dir, ignore_errors=True)

    # -- the screen ---------------------------------------------------------------------
    def screen(self):
        out = self._tmux("capture-pane", "-p", "-t", "0")
        rows = out.split("\n")[:self.height]
        rows += [""] * (self.height - len(rows))
        return [r.ljust(self.width) for r in rows]

    def text(self):
        return "\n".join(self.screen())

    def row(self, n):
        return self.screen()[n]

    def cells(self):
        return parse_cells(self._tmux("capture-pane", "-p", "-e", "-t", "0"), self.width,
                           self.height)

    def cell(self, col, row):
        return self.cells()[row][col]

    def wait_for(self, what, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            text = self.text()
            if (what.search(text) if hasattr(what, "search") else what in text):
                return text
            if time.monotonic() > deadline:
                raise AssertionError("timed out after %.1fs waiting for %r; the screen:\n%s"
                                     % (timeout, getattr(what, "pattern", what), text))
            time.sleep(0.05)

    def wait_gone(self, what, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            text = self.text()
            if not (what.search(text) if hasattr(what, "search") else what in text):
                return text
            if time.monotonic() > deadline:
                raise AssertionError("timed out after %.1fs waiting for %r to go; the screen:"
                                     "\n%s" % (timeout, getattr(what, "pattern", what), text))
            time.sleep(0.05)

    def cursor_visible(self):
        return self._tmux("display-message", "-p", "-t", "0", "#{cursor_flag}").strip() == "1"

    def cursor(self):
        out = self._tmux("display-message", "-p", "-t", "0", "#{cursor_x} #{cursor_y}")
        x, y = out.split()
        return int(x), int(y)

    def in_alternate_screen(self):
        return self._tmux("display-message", "-p", "-t", "0",
                          "#{alternate_on}").strip() == "1"

    def keypad_on(self):
        return self._tmux("display-message", "-p", "-t", "0", "#{keypad_flag}").strip() == "1"

    def mouse_modes(self):
        out = self._tmux("display-message", "-p", "-t", "0",
                         "#{mouse_any_flag} #{mouse_sgr_flag}")
        any_flag, sgr = out.split()
        return any_flag == "1", sgr == "1"

    def history(self, lines):
        out = self._tmux("capture-pane", "-p", "-t", "0", "-S", str(-lines))
        return [r.ljust(self.width) for r in out.split("\n")[:lines + self.height]]

    def resize(self, width, height):
        self._tmux("resize-window", "-t", "0", "-x", str(width), "-y", str(height))
        self.width, self.height = width, height

    # -- the way into a game ----------------------------------------------------------
    def start_typed_game(self, opponent="d"):
        """From the menu into Play with the player's own dice: the story, the choice of
        `opponent`, and then the whose-turn question, which is left for the caller."""
        self.wait_for(MENU, timeout=30)
        self.send("u")
        self.send("p")
        self.wait_for("(Hit any key to continue)", timeout=15)
        self.send("Space")
        self.wait_for("Who will be your opponent?  (N, D, or K)")
        self.send(opponent)
        return self.wait_for("turn or your [] turn? ")

    # -- keys and signals ---------------------------------------------------------------
    def send(self, *keys):
        self._tmux("send-keys", "-t", "0", *keys)

    def type(self, text):
        self._tmux("send-keys", "-t", "0", "-l", text)

    def paste(self, text):
        """Text pasted into the pane in one piece, as a terminal sends a paste (each line end
        as a carriage return)."""
        path = os.path.join(tempfile.mkdtemp(prefix="dorvale-paste-"), "text")
        _tempdirs.append(os.path.dirname(path))
        with open(path, "w") as f:
            f.write(text)
        self._tmux("load-buffer", "-b", "paste", path)
        self._tmux("paste-buffer", "-d", "-b", "paste", "-t", "0")

    def send_bytes(self, data):
        """Bytes written into the pane as the terminal's input, whatever they are."""
        self._tmux("send-keys", "-t", "0", "-H", *["%02x" % b for b in data])

    def click(self, col, row, button=0):
        self.send_bytes(mouse_report(col, row, button, True) +
                        mouse_report(col, row, button, False))

    def _wrapper_pid(self):
        return int(self._tmux("display-message", "-p", "-t", "0", "#{pane_pid}").strip())

    def pid(self, timeout=10.0):
        """The program's pid: the process under the pane that runs the program's file."""
        if self._pid:
            return self._pid
        root = self._wrapper_pid()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            parents, argv0 = {}, {}
            for entry in os.listdir("/proc"):
                if not entry.isdigit():
                    continue
                try:
                    with open("/proc/%s/stat" % entry) as f:
                        fields = f.read().rsplit(")", 1)[1].split()
                    with open("/proc/%s/cmdline" % entry, "rb") as f:
                        argv0[int(entry)] = f.read().split(b"\0")[0].decode(errors="replace")
                except OSError:
                    continue
                parents[int(entry)] = int(fields[1])
            for pid, first in argv0.items():
                if first != self.program:
                    continue
                p = pid
                while p in parents and p != root and p > 1:
                    p = parents[p]
                if p == root:
                    self._pid = pid
                    return pid
            time.sleep(0.02)
        raise AssertionError("the program did not start")

    def alive(self):
        try:
            with open("/proc/%d/stat" % self.pid()) as f:
                return f.read().rsplit(")", 1)[1].split()[0] != "Z"
        except OSError:
            return False

    def signal(self, sig):
        os.kill(self.pid(), sig)

    # -- the end ------------------------------------------------------------------------
    def exited(self):
        return os.path.exists(os.path.join(self.dir, "status"))

    def wait_exit(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        path = os.path.join(self.dir, "status")
        while not os.path.exists(path):
            if time.monotonic() > deadline:
                raise AssertionError("the program did not end within %.1fs; the screen:\n%s"
                                     % (timeout, self.text()))
            time.sleep(0.05)
        with open(path) as f:
            return int(f.read().strip())

    def _read(self, name):
        with open(os.path.join(self.dir, name)) as f:
            return f.read().strip()

    def stty_before(self):
        return self._read("before")

    def stty_after(self):
        return self._read("after")

    def assert_terminal_restored(self, alternate=True):
        """alternate=False for a terminal type without an alternate screen (vt100): then
        only the modes and the cursor can be checked."""
        assert self.exited(), "the program is still running"
        assert self.stty_after() == self.stty_before(), \
            "terminal modes changed:\n before %s\n after  %s" % (self.stty_before(),
                                                                self.stty_after())
        assert self.cursor_visible(), "the cursor was left hidden"
        assert not self.in_alternate_screen(), "the alternate screen was left on"
        assert not self.keypad_on(), "the keypad mode was left on"
        assert self.mouse_modes() == (False, False), \
            "mouse reporting was left on (any, sgr): %s" % (self.mouse_modes(),)
        if not alternate:
            return
        text = self.wait_for(self.MARKER, timeout=5)
        assert "Select:" not in text, "the program's screen is still showing:\n" + text

    @staticmethod
    def emptydir():
        d = tempfile.mkdtemp(prefix="dorvale-e2e-cwd-")
        _tempdirs.append(d)
        return d

    @staticmethod
    def dirwith(files):
        d = Session.emptydir()
        for name, content in files.items():
            mode = "wb" if isinstance(content, bytes) else "w"
            with open(os.path.join(d, name), mode) as f:
                f.write(content)
        return d


def mouse_report(col, row, button=0, press=True):
    """The SGR report of a mouse button (0 left, 1 middle, 2 right, 64 and 65 the wheel) over
    a cell counted from 0: ESC [ < b ; x ; y, then M for a press or m for a release."""
    return b"\x1b[<%d;%d;%d%s" % (button, col + 1, row + 1, b"M" if press else b"m")


def _quote(s):
    if re.fullmatch(r"[A-Za-z0-9_./=:,+@%-]+", s):
        return s
    return "'" + s.replace("'", "'\\''") + "'"


def in_parallel(cases, check, label=str):
    """Runs check(*case) for every case at once, each in a thread of its own, and fails with
    every failing case's message (under label(case)) when any failed."""
    with ThreadPoolExecutor(max_workers=len(cases)) as pool:
        futures = [(case, pool.submit(check, *case)) for case in cases]
    failures = []
    for case, future in futures:
        try:
            future.result()
        except Exception as e:
            failures.append("%s: %s" % (label(case), e))
    assert not failures, "\n\n".join(failures)


def main(namespace):
    """Runs every test_* function of a script in definition order; exits 1 on a failure."""
    tests = [(name, fn) for name, fn in namespace.items()
             if name.startswith("test_") and callable(fn)]
    failed = 0
    for name, fn in tests:
        start = time.monotonic()
        try:
            fn()
        except Exception:
            failed += 1
            print("FAIL %s (%.1fs)" % (name, time.monotonic() - start))
            traceback.print_exc()
        else:
            print("ok   %s (%.1fs)" % (name, time.monotonic() - start))
        sys.stdout.flush()
    print("%d of %d passed" % (len(tests) - failed, len(tests)))
    sys.exit(1 if failed else 0)


# A signal number table for the tests' messages.
SIGNALS = {s.name: s.value for s in _signal.Signals}
