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

bool Terminal::open(std::string& why) {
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
        why = "TERM is not set";
        return false;
    }
    savemodes();
    catchsignals();
    if (!setup(termtype)) {
        why = std::string("cannot use the terminal type \"") + termtype + "\"";
        return false;
    }
    caps = rendercapsnow(utf8);
    modes = modestringsnow();
    decoder = keydecoder(keytable(keycapsnow()), utf8);
    if (!windowsize(caps.rows, caps.cols)) sizenow(caps.rows, caps.cols);
    colour = caps.pal.colour;
    mode = colour ? MODECOLOUR : MODEMONO;
    // What gives the terminal back, for the crash handler.
    catchcrashes(caps.sgr0 + caps.cnorm + modes.rmkx + modes.rmcup);

    mutestderr();
    up = true;
    enter();
    blankscreen(buffer);
    active = this;
    std::atexit(atexitshutdown);
    checksize();
    return true;
}

void Terminal::setvideomode(int m) {
    // A colour adapter takes the two 80-column text modes; the monochrome one only its own.
    if (colour ? (m != MODECOLOUR && m != MODEBW) : (m != MODEMONO)) return;
    mode = m;
    blankscreen(buffer);
    currow = curcol = 0;
}

// The terminal taken over: the program's modes, the alternate screen, the keypad's own
// sequences; what it shows is not ours until cleared.
void Terminal::enter() {
    programmodes();
    screen.send(modes.smcup + modes.smkx, sink);
    screen.lost();
}

// And given back: plain attributes, the cursor shown at the bottom left, the user's screen.
void Terminal::leave() {
    std::string bytes = caps.sgr0;
    if (screen.shown.fullcnormsent && !caps.cnormshort.empty())
        bytes += caps.cnormshort;
    else
        bytes += caps.cnorm;
    std::string bottom =
        caps.cup.empty() ? std::string() : padless(tparm(caps.cup, {caps.rows - 1, 0}));
    // The carriage return puts the terminal's tab counting back at the line's start.
    bytes += bottom + modes.rmcup + "\r" + modes.rmkx + bottom;
    screen.send(bytes, sink);
    screen.lost();
    shellmodes();
}

void Terminal::update(bool cursornow) {
    if (!up) return;
    signals();
    if (toosmall) waitbigenough();
    if (!up) return;
    wantedscreen want{buffer, currow, curcol, (curstart & 0x20) == 0, cursornow};
    screen.update(caps, want, sink);
}

void Terminal::checksize() {
    if (!gotwinch && !toosmall && caps.rows >= SCREENROWS && caps.cols >= SCREENCOLS) return;
    gotwinch = 0;
    windowsize(caps.rows, caps.cols);
    screen.lost();
    toosmall = caps.rows < SCREENROWS || caps.cols < SCREENCOLS;
    if (toosmall) showtoosmall();
}

// The message of a terminal too small, broken between words so that a narrow one still
// reads it whole.
void Terminal::showtoosmall() {
    std::string msg = "Dorvale needs a terminal of at least 80x25; this one is " +
                      std::to_string(caps.cols) + "x" + std::to_string(caps.rows) + ".";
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
    // Show what the program put back (the user's saved screen): on a terminal without an
    // alternate screen that is what stays behind.
    if (!toosmall && !gotterm) update(true);
    up = false;
    leave();
    unmutestderr();
    releasesignals();
}

}  // namespace term

Console* openterminal(std::string& why) {
    static term::Terminal* terminal = nullptr;
    if (terminal) return terminal;
    auto* t = new term::Terminal;
    if (!t->open(why)) {
        delete t;
        return nullptr;
    }
    terminal = t;
    return t;
}

}  // namespace platform
