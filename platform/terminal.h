// The pieces of the terminal backend: terminfo, the tty's modes and bytes, the signals.  The
// program reaches the backend through openterminal() (platform/backends.h) only; the tests
// use these pieces directly.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/inputqueue.h"
#include "platform/keydecoder.h"
#include "platform/platform.h"
#include "platform/renderer.h"
#include "platform/screenfit.h"
#include "platform/screenoutput.h"

namespace platform::term {

// ---- terminfo (terminfo.cpp) ----------------------------------------------------------------

// The strings that take the terminal over and give it back, padding removed.
struct modestrings {
    std::string smcup, rmcup, smkx, rmkx, bel;
    std::string mouseon, mouseoff;  // click reports; empty when none are asked for
};

// Reads the terminal type's entry.  False when there is none.
bool setup(const char* term);
// What the renderer, the key decoder and the backend need of the entry read by setup().
rendercaps rendercapsnow(bool utf8);
std::vector<std::pair<std::string, std::string>> keycapsnow();
// `mouse` false: the player asked for no clicks, and no mode strings are sent for them.
modestrings modestringsnow(const std::string& termtype, bool mouse);
void sizenow(int& rows, int& cols);  // the size the entry gives, for a tty that tells none

// ---- taking the terminal and giving it back (terminalmodes.cpp) -------------------------------

// Whether a terminal type reports clicks in the SGR form when asked to.  `kmous` is its
// entry's mouse report (nullptr when it has none).
bool reportsclicks(const std::string& termtype, const char* kmous);

// The mode strings of a terminal type from its capabilities (modestringsnow() reads them from
// terminfo); `mouse` false leaves the click reports out.
modestrings modestringsof(const capsource& src, const std::string& termtype, bool mouse);

// The bytes that give the terminal back from the program's screen: click reports off first,
// then plain attributes (on the user's own screen, the inline lines ended), the cursor
// shown, the alternate screen and the keypad mode left.  `whole`: the whole screen is taken
// (and click reports are on where there are any); otherwise the program draws inline, as
// `shown` says.  `fromsignal`: for a fatal signal's handler, worked out beforehand, with the
// whole cursor string, since what was sent since cannot be known there.
std::string givebackbytes(const rendercaps& caps, const modestrings& modes,
                          const shownscreen& shown, bool whole, bool fromsignal);

// The longest way back a fatal signal's handler can send (setcrashreset()); a longer one
// would not be sent at all.
constexpr std::size_t MAXCRASHRESET = 256;

// ---- the tty (tty.cpp) ----------------------------------------------------------------------

// Bytes to a file descriptor, each write completed: one cut short by a signal is resumed, one
// that would block waits for the descriptor to take more.  Fails only when it cannot write.
class fdsink : public bytesink {
public:
    explicit fdsink(int f) : fd(f) {}
    long put(const char* data, std::size_t n) override;

private:
    int fd;
};

bool savemodes();           // the tty's modes as found; false when it has none
void programmodes();        // raw bytes, no echo, CR not turned into LF: what the game reads
void shellmodes();          // the modes as found, once what was written has been sent
void shellmodesnow();       // the same at once, from a signal handler
void mutestderr();          // stderr to /dev/null, so that nothing writes over the board
void unmutestderr();
bool windowsize(int& rows, int& cols);
// Reads what the terminal has sent, without waiting.  Returns the count; 0 for nothing;
// -1 when the terminal is gone.
long readbytes(std::uint8_t* buf, std::size_t n);
// Waits up to ms (-1: without end) for input on the tty, a signal or a wake-up.  True when
// the tty has input; `hungup` is set when the tty went away.
bool pollinput(int ms, bool& hungup);

// ---- signals (signals.cpp) -----------------------------------------------------------------

// What the handlers noted; the backend acts on it outside them.
extern volatile sig_atomic_t gotterm;   // SIGTERM or SIGHUP: its number
extern volatile sig_atomic_t gotint;    // SIGINT deliveries not yet seen
extern volatile sig_atomic_t gotstop;   // SIGTSTP
extern volatile sig_atomic_t gotwinch;  // SIGWINCH

void catchsignals();        // SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH noted, waking a poll
int wakefd();               // the read end of the wake-up pipe; -1 when there is none
void drainwake();
// A fatal signal (a crash, or one whose default would end the process: SIGQUIT, SIGPIPE,
// SIGUSR1, ...) puts the saved modes back and sends what setcrashreset() gave before the
// process dies of it.
void catchcrashes();
// What a fatal signal sends from now on: the terminal's way back changes as the program
// takes the whole screen, and while it draws on the user's own.
void setcrashreset(const std::string& reset);
// Stops the whole job as the terminal driver would have; returns once continued.
void stopjob();
// The handlers back to the defaults, except that SIGTERM and SIGHUP are still noted.
void releasesignals();

// ---- the backend (terminal.cpp, and its waits in terminalwaits.cpp) ---------------------------

// The video buffer is drawn when the program waits; the keys come from the decoder; the
// terminal is ours between open() and shutdown() and while not suspended.
class Terminal : public queuedconsole {
public:
    Terminal() : decoder({}, false) {}
    // `mouse` false: no click reports, even where the terminal has them.
    bool open(std::string& why, bool mouse = true);

    // Before a tone: the cells, but a cursor that is to appear waits for the next pause,
    // so a computer move does not flash it on and off between its chirps.
    void present() override { update(false); }
    bool keyready() override;
    long waitforkey(long maxus) override;
    bool interrupted() override;
    int shownrows() override { return shownrowsfor(rows); }
    long long clockms() override;
    void sleepms(long ms) override;
    void bell() override;
    void shutdown() override;

private:
    bool colour = true;
    bool up = false;             // the terminal is ours
    int rows = SCREENROWS, cols = SCREENCOLS;  // the terminal's size now; caps has the size
                                 // drawn for: this one on the whole screen, inline the first
    int leftout = -1;            // the row of the buffer the whole screen leaves out now
    std::uint8_t fitted[SCREENBYTES];  // the buffer as the terminal is to show it, when the
                                 // two differ (a screen of 24 rows, a narrow one inline)
    // False while the program draws on the user's own screen, below the command that started
    // it; the whole screen (the alternate one, where there is one) is taken on the first
    // change that is not the program's own lines.  It is never given back before the end.
    bool whole = false;
    int reach = 0;               // inline: the rows the cursor went down to line by line
    bool toosmall = false;
    int interrupts = 0;
    long long quietuntil = 0;    // a poll found no input just now: keyready need not ask
    rendercaps caps;
    modestrings modes;
    keydecoder decoder;
    screenoutput screen;
    fdsink sink{STDOUT_FILENO};

    // A colour adapter takes the two 80-column text modes; the monochrome one only its own.
    bool takesmode(int m) const override {
        return colour ? (m == MODECOLOUR || m == MODEBW) : m == MODEMONO;
    }
    void cursorplaced() override {
        if (!whole) drawline(cursorrow);
    }

    bool small() const { return rows < FEWESTROWS || cols < SCREENCOLS; }
    wantedscreen wanted(bool cursornow);
    void update(bool cursornow);
    void drawline(int row);
    void takewhole();
    void armcrash();
    void signals();
    bool input(int ms);
    void pump(bool keepkeys = true);
    void take(bool keepkeys);
    void checksize();
    void showtoosmall();
    void waitbigenough();
    void suspend();
    void enter();
    void leave();
    void quitfor(int sig);
};

}  // namespace platform::term
