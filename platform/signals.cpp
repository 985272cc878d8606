// The signals the terminal backend answers.  The handlers only note what happened and wake
// a poll through a pipe; the backend's waits act on it outside the handler.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/terminal.h"

namespace platform::term {

volatile sig_atomic_t gotterm = 0;
volatile sig_atomic_t gotint = 0;
volatile sig_atomic_t gotstop = 0;
volatile sig_atomic_t gotwinch = 0;

namespace {

int wakepipe[2] = {-1, -1};
char crashreset[MAXCRASHRESET];
volatile sig_atomic_t crashresetlen = 0;

void onsignal(int sig) {
    switch (sig) {
    case SIGTERM: case SIGHUP: gotterm = sig; break;
    case SIGINT: gotint = gotint + 1; break;
    case SIGTSTP: gotstop = 1; break;
    case SIGWINCH: gotwinch = 1; break;
    }
    if (wakepipe[1] >= 0) {
        int saved = errno;
        char b = 0;
        ssize_t r = write(wakepipe[1], &b, 1);
        (void)r;
        errno = saved;
    }
}

// A crash, or any signal that would end the process, must not leave the terminal raw, on
// the alternate screen, in keypad mode: put the saved modes back with async-signal-safe calls
// only, then die of the same signal (it is blocked in here, and strikes on return).
void oncrash(int sig) {
    shellmodesnow();
    std::size_t n = static_cast<std::size_t>(crashresetlen);
    for (std::size_t at = 0; at < n;) {
        ssize_t r = write(STDOUT_FILENO, crashreset + at, n - at);
        if (r <= 0 && errno != EINTR) break;
        if (r > 0) at += static_cast<std::size_t>(r);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

void handle(int sig, void (*fn)(int)) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = fn;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a signal must end a poll at once
    sigaction(sig, &sa, nullptr);
}

// Every signal whose default action ends the process, apart from those the backend answers
// itself (SIGINT, SIGTERM, SIGHUP) and SIGKILL, which nobody can catch; and the real-time
// signals, whose default ends it too (crashrange() adds them).
const int CRASHES[] = {
    SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGTRAP, SIGSYS,    SIGQUIT, SIGPIPE,
    SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGPROF, SIGVTALRM, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// Calls fn with every signal of the crash handler: the table, then SIGRTMIN to SIGRTMAX
// (which the C library fixes only at run time, above the ones it keeps for itself).
template <typename F>
void forcrashes(F fn) {
    for (int sig : CRASHES) fn(sig);
#ifdef SIGRTMIN
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) fn(sig);
#endif
}

// A signal the program was started with ignored stays ignored (a parent's choice, such as
// SIGPIPE or SIGQUIT off); one someone else handles (a profiler's SIGPROF) keeps its handler.
bool takeable(int sig) {
    struct sigaction now;
    return sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_DFL;
}

// By signal number.
bool crashescaught[NSIG];

}  // namespace

void catchsignals() {
    if (wakepipe[0] < 0 && pipe(wakepipe) == 0) {
        for (int fd : wakepipe) {
            fcntl(fd, F_SETFL, O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH}) handle(sig, onsignal);
}

int wakefd() { return wakepipe[0]; }

void drainwake() {
    char drain[64];
    while (wakepipe[0] >= 0 && read(wakepipe[0], drain, sizeof drain) > 0) {
    }
}

void catchcrashes() {
    forcrashes([](int sig) {
        if (sig <= 0 || sig >= NSIG || (!crashescaught[sig] && !takeable(sig))) return;
        handle(sig, oncrash);
        crashescaught[sig] = true;
    });
}

void setcrashreset(const std::string& reset) {
    // Emptied first: a signal in the middle of the copy sends nothing rather than a part.
    crashresetlen = 0;
    std::size_t n = reset.size() < sizeof crashreset ? reset.size() : 0;
    std::memcpy(crashreset, reset.data(), n);
    crashresetlen = static_cast<sig_atomic_t>(n);
}

void stopjob() {
    handle(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    kill(0, SIGTSTP);  // the whole job, as the terminal driver would have stopped it
    handle(SIGTSTP, onsignal);
}

void releasesignals() {
    for (int sig : {SIGINT, SIGTSTP, SIGWINCH}) handle(sig, SIG_DFL);
    forcrashes([](int sig) {
        if (sig <= 0 || sig >= NSIG || !crashescaught[sig]) return;
        handle(sig, SIG_DFL);
        crashescaught[sig] = false;
    });
    // SIGTERM and SIGHUP keep the flag handler: a late one still ends the process cleanly
    // at the next wait instead of in the middle of the shut-down.
}

}  // namespace platform::term
