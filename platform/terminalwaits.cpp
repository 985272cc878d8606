// The terminal backend's waits: for a key, for the rest of a sequence, for a terminal big
// enough, and the plain delay; each acts on the signals that arrived meanwhile.
#include <poll.h>

#include <cstdlib>
#include <ctime>

#include "platform/clock.h"
#include "platform/terminal.h"

namespace platform::term {

namespace {
// How long the rest of a sequence may take to follow its ESC before the ESC is a key.
constexpr long long ESCDELAYUS = 25000;
// The most reads of input at once: 64 KB, far more than any paste, and still a short pause.
constexpr int MOSTREADS = 16;
}  // namespace

// Waits up to ms for input and reads what came.  False when nothing did.  All that came is
// read, so that the keys past the type-ahead are dropped now rather than wait in the tty to
// be read later; a stream that never stops is read a part at a time.
bool Terminal::input(int ms) {
    bool hungup = false;
    bool got = pollinput(ms, hungup);
    if (hungup) gotterm = SIGHUP;
    if (!got) return false;
    std::uint8_t bytes[4096];
    long n = readbytes(bytes, sizeof bytes);
    if (n < 0) gotterm = SIGHUP;
    if (n <= 0) return false;
    for (int reads = 1;; ++reads) {
        decoder.feed(bytes, static_cast<std::size_t>(n));
        // A read that fills the buffer may have left more behind.
        if (n < static_cast<long>(sizeof bytes) || reads == MOSTREADS) break;
        n = readbytes(bytes, sizeof bytes);
        if (n < 0) gotterm = SIGHUP;
        if (n <= 0) break;
    }
    return true;
}

// Reads what the terminal sent.  A sequence begun in it has the escape delay to go on;
// after that what came is read as keys by itself.
void Terminal::pump(bool keepkeys) {
    input(0);
    while (decoder.waiting()) {
        long long deadline = monotonicus() + ESCDELAYUS;
        bool more = false;
        for (long long left; !more && !gotterm && (left = deadline - monotonicus()) > 0;)
            more = input(static_cast<int>((left + 999) / 1000));
        if (!more) decoder.expire();
    }
    take(keepkeys);
}

void Terminal::take(bool keepkeys) {
    keyevent e;
    while (decoder.next(e)) {
        switch (e.kind) {
        case keyevent::KEY:
            if (keepkeys) queuekey(e.key);
            break;
        case keyevent::INTERRUPT: ++interrupts; break;
        case keyevent::SUSPEND: suspend(); break;
        case keyevent::MOUSE:
            // Only the reports asked for, on the whole screen: one that comes otherwise (a
            // mode another program left on) is no click on the program's screen.
            if (keepkeys && whole && !modes.mouseon.empty()) {
                mouseevent m = e.mouse;
                m.row = bufferrow(m.row, leftout);
                queuemouse(m);
            }
            break;
        }
    }
}

// Acts on what the signal handlers noted.
void Terminal::signals() {
    if (!up) return;
    if (gotterm) quitfor(gotterm);
    while (gotint > 0) {
        gotint = gotint - 1;
        ++interrupts;
    }
    if (gotstop) {
        gotstop = 0;
        suspend();
    }
    if (gotwinch) checksize();
}

void Terminal::quitfor(int sig) {
    shutdown();
    std::exit(128 + sig);
}

// Inside the backend while the terminal is too small: keys typed blind are dropped, but
// signals, suspension and the interrupt key still work.  Once the interrupt key has been
// pressed the program goes on, unseen, to the key wait that acts on it.
void Terminal::waitbigenough() {
    while (toosmall && up && interrupts == 0) {
        bool hungup = false;
        pollinput(-1, hungup);
        if (hungup) gotterm = SIGHUP;
        signals();
        if (toosmall && up) pump(false);
    }
}

bool Terminal::keyready() {
    if (!up) return false;
    update(true);
    // Right after a wait that found nothing, asking the terminal again is a wasted system
    // call per wake-up; a key that arrives meanwhile ends the next wait at once.  With keys
    // waiting the terminal is asked all the same: what was typed while the type-ahead is full
    // is dropped now, as the PC's keyboard dropped it, not kept in the tty for later.
    bool fresh = ready.empty() && quietuntil > 0 && monotonicus() < quietuntil;
    quietuntil = 0;
    if (!fresh) pump();
    signals();
    if (toosmall) update(true);
    return !ready.empty();
}

long Terminal::waitforkey(long maxus) {
    long long start = monotonicus();
    if (!up) return 0;
    update(true);
    if (!ready.empty() || interrupts > 0) return 0;
    // Without a limit the poll sleeps until the tty or the wake-up pipe has something.
    int ms = maxus < 0 ? -1 : maxus > 0 ? static_cast<int>((maxus + 999) / 1000) : 0;
    bool hungup = false;
    // poll() returns at once when input is already waiting, so no test comes first.
    if (pollinput(ms, hungup))
        pump();
    else if (maxus != 0 && !hungup && !gotwinch && !gotstop && !gotterm && !gotint)
        quietuntil = monotonicus() + 1000;
    if (hungup) gotterm = SIGHUP;
    signals();
    if (toosmall) update(true);
    return static_cast<long>(monotonicus() - start);
}

bool Terminal::interrupted() {
    signals();
    if (interrupts > 0) {
        --interrupts;
        return true;
    }
    return false;
}

long long Terminal::clockms() {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void Terminal::sleepms(long ms) {
    update(true);
    long long end = monotonicus() + static_cast<long long>(ms) * 1000;
    for (;;) {
        long long left = end - monotonicus();
        if (left <= 0) break;
        // Keys typed meanwhile stay in the terminal; only signals wake us early.
        struct pollfd fd = {wakefd(), POLLIN, 0};
        int n = poll(&fd, wakefd() >= 0 ? 1 : 0, static_cast<int>((left + 999) / 1000));
        if (n > 0) drainwake();
        if (up) {
            if (gotterm) quitfor(gotterm);
            if (gotstop || gotwinch) signals();
        }
    }
}

}  // namespace platform::term
