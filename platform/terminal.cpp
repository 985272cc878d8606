// The terminal the program runs in: the video buffer mirrored into it whenever the program
// waits, its bytes read into the PC's keys, a terminal too small waited out, Ctrl-Z, and the
// terminal given back on every way out.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "platform/terminal.h"
#include "platform/tparm.h"

namespace platform {

namespace term {

namespace {
// The terminal the program runs in, for the shut-down at exit.
Terminal* active = nullptr;
void atexitshutdown() {
    if (active) active->shutdown();
}
}  // namespace

bool Terminal::open(std::string& why, bool mouse) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        why = "standard input and output must be a terminal";
        return false;
    }
    // Only the character set (UTF-8 or not) and the language of system messages matter
    // here; loading the other categories would only lengthen start-up.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    const char* cs = nl_langinfo(CODESET);
    bool utf8 = cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
    const char* termtype = std::getenv("TERM");
    if (!termtype || !*termtype) {
        why = "TERM is not set; set it to your terminal's type (TERM=xterm-256color suits most)";
        return false;
    }
    if (!setup(termtype)) {
        why = std::string("cannot use the terminal type \"") + termtype +
              "\": no terminfo entry for it.\n"
              "Install more terminal types (on Debian: apt-get install ncurses-term,\n"
              "or the terminal's own terminfo package), or try TERM=xterm-256color.";
        return false;
    }
    caps = rendercapsnow(utf8);
    if (caps.cup.empty()) {
        // Without cursor addressing the board comes out as one run of text.
        why = std::string("cannot use the terminal type \"") + termtype +
              "\": it cannot move its cursor,\n"
              "which the board needs.  In a terminal emulator, try TERM=xterm-256color.";
        return false;
    }
    modes = modestringsnow(termtype, mouse);
    decoder = keydecoder(keytable(keycapsnow()), utf8);
    if (!windowsize(rows, cols)) sizenow(rows, cols);
    caps.rows = rows;
    caps.cols = cols;
    colour = caps.pal.colour;
    mode = colour ? MODECOLOUR : MODEMONO;

    savemodes();
    catchsignals();
    mutestderr();
    up = true;
    enter();
    catchcrashes();
    armcrash();
    active = this;
    std::atexit(atexitshutdown);
    return true;
}

// Until the program needs the whole screen it writes on the user's own, where its cursor was
// left: the start-up question is a line of output like any other and stays in the
// scrollback.  The buffer's row 0 is the terminal's cursor line when the program began (the
// cursor is reported at the buffer's top left), and it is drawn with relative motions only
// (carriage return, line feed, cuu and moves along a line), so that a line feed at the
// terminal's last line scrolls the user's screen as a shell's output would.  Only rows the
// program's cursor went down to line by line, or stands on, are drawn so; the first change of
// any other row (the title's logo, the missing-manual notice's frame, the pager's) means a
// whole screen is being drawn: the inline line is ended (CR LF when something was drawn on
// it), the alternate screen is taken and the whole buffer drawn there.  Leaving it at the end
// puts the cursor back where it was taken, on the line below the answered question; nothing
// moves the cursor after that.  The size of the terminal does not matter there: lines longer
// than the terminal is wide go on in its next lines, as output does.  Only the whole screen
// needs 80x24 or more; on a smaller terminal it shows a message instead and waits for a resize.
//
// Clicks are reported only while the whole screen is the program's: the inline question takes
// none (a report's row would count from the terminal's top, not from the question), and the
// user's own screen keeps the terminal's selection by mouse.  Reporting goes on once, with
// the whole screen, and off again whenever the terminal is given back (givebackbytes()).
void Terminal::enter() {
    programmodes();
    if (whole) {
        screen.send(modes.smcup + modes.smkx + modes.mouseon, sink);
        screen.lost();
    } else {
        screen.send(modes.smkx, sink);
        // Back from a suspension too, the lines begin afresh below the shell's.
        std::uint8_t blank[SCREENBYTES];
        blankscreen(blank);
        screen.shown = inlinescreen(blank);
    }
}

// And given back: plain attributes, the cursor shown, the user's screen with the cursor where
// it was when the whole screen was taken, or the inline line ended.
void Terminal::leave() {
    screen.send(givebackbytes(caps, modes, screen.shown, whole, false), sink);
    screen.lost();
    shellmodes();
}

void Terminal::takewhole() {
    screen.send(endinline(caps, screen.shown) + modes.smcup + modes.mouseon, sink);
    screen.lost();
    whole = true;
    caps.rows = rows;
    caps.cols = cols;
    toosmall = small();
    if (toosmall) showtoosmall();
    armcrash();
}

// What a fatal signal sends: the same way back as leave(), worked out beforehand, since the
// handler may only write bytes.
void Terminal::armcrash() {
    setcrashreset(givebackbytes(caps, modes, screen.shown, whole, true));
}

// Inline, the cursor's moves are followed: down line by line from the start is how a program
// writing lines goes, and those rows are its own.  A line is drawn as soon as the cursor
// moves on within them, as a terminal shows output when it is written: the echoed answer
// would otherwise be cleared by the title before the next wait could draw it, and lost
// from the user's screen.
void Terminal::drawline(int row) {
    if (row == reach + 1) reach = row;
    if (!up || toosmall || row > reach) return;
    wantedscreen want = wanted(false);
    if (!fitsinline(caps, screen.shown, want)) return;
    screen.update(caps, want, sink);
    armcrash();
}

// The buffer as the terminal is to show it.  On the whole screen of a terminal one row short,
// a row that carries nothing is left out (platform/screenfit.h), and a click below it is one
// row further down the buffer.  Inline on a terminal narrower than 80 columns each row of the
// buffer takes as many lines as it needs there.
wantedscreen Terminal::wanted(bool cursornow) {
    bool cursor = (cursorstart & 0x20) == 0;
    if (whole) {
        leftout = leftoutrow(buffer, caps.rows, cursor ? cursorrow : -1);
        if (leftout < 0) return {buffer, cursorrow, cursorcol, cursor, cursornow, reach};
        fitrows(buffer, leftout, fitted);
        int row = screenrow(cursorrow, leftout);
        return {fitted, row < 0 ? leftout : row, cursorcol, cursor, cursornow, reach};
    }
    int k = linesperrow(caps.cols);
    if (k == 1) return {buffer, cursorrow, cursorcol, cursor, cursornow, reach};
    foldrows(buffer, caps.cols, fitted);
    int row = cursorrow * k + cursorcol / caps.cols, col = cursorcol % caps.cols;
    return {fitted, row, col, cursor, cursornow, reach * k + k - 1};
}

void Terminal::update(bool cursornow) {
    if (!up) return;
    signals();
    if (!whole && !fitsinline(caps, screen.shown, wanted(cursornow))) takewhole();
    if (toosmall) waitbigenough();
    if (!up || toosmall) return;
    wantedscreen want = wanted(cursornow);
    screen.update(caps, want, sink);
    if (!whole) {
        // The row the cursor stood on at a wait is one of the program's lines from now on.
        if (cursorrow > reach && cursorrow < SCREENROWS) reach = cursorrow;
        armcrash();
    }
}

void Terminal::checksize() {
    if (!gotwinch && !toosmall) return;
    gotwinch = 0;
    windowsize(rows, cols);
    // The user's own screen keeps its lines through a resize, drawn for the width they were
    // begun in; the program's whole screen is drawn afresh for the new size.
    if (!whole) return;
    caps.rows = rows;
    caps.cols = cols;
    toosmall = small();
    screen.lost();
    if (toosmall) showtoosmall();
}

// The message of a terminal too small, broken between words so that a narrow one still
// reads it whole.
void Terminal::showtoosmall() {
    std::string msg = "Dorvale needs a terminal of at least 80x24; this one is " +
                      std::to_string(caps.cols) + "x" + std::to_string(caps.rows) +
                      ". Make it larger to go on, or press Ctrl-C to leave.";
    std::vector<std::string> lines(1);
    int col = 0;
    for (std::size_t at = 0; at < msg.size();) {
        std::size_t space = msg.find(' ', at);
        std::size_t end = space == std::string::npos ? msg.size() : space;
        std::string word = msg.substr(at, end - at);
        at = end + 1;
        if (col > 0 && col + 1 + static_cast<int>(word.size()) > caps.cols) {
            lines.emplace_back();
            col = 0;
        } else if (col > 0) {
            lines.back() += ' ';
            ++col;
        }
        lines.back() += word.substr(0, caps.cols > col ? caps.cols - col : 0);
        col += static_cast<int>(word.size());
    }
    std::string bytes = caps.sgr0 + caps.clear;
    for (int r = 0; r < static_cast<int>(lines.size()) && r < caps.rows; ++r)
        bytes += padless(tparm(caps.cup, {r, 0})) + lines[r];
    bytes += caps.civis;
    screen.send(bytes, sink);
    screen.lost();
}

void Terminal::suspend() {
    if (!up) return;
    leave();
    unmutestderr();
    stopjob();
    // Running again.
    mutestderr();
    enter();
    gotwinch = 1;  // the size may have changed while we were away
    checksize();
}

void Terminal::bell() {
    if (up) screen.send(modes.bel, sink);
}

void Terminal::shutdown() {
    if (!up) return;
    // Show what the program put back (the user's saved screen) where that is what stays
    // behind: on a terminal without an alternate screen, or the last of the inline lines.
    if (!toosmall && !gotterm &&
        (whole ? modes.smcup.empty() : fitsinline(caps, screen.shown, wanted(true))))
        update(true);
    up = false;
    leave();
    unmutestderr();
    releasesignals();
}

}  // namespace term

Console* openterminal(std::string& why, bool mouse) {
    static term::Terminal* terminal = nullptr;
    if (terminal) return terminal;
    auto* t = new term::Terminal;
    if (!t->open(why, mouse)) {
        delete t;
        return nullptr;
    }
    terminal = t;
    return t;
}

}  // namespace platform
