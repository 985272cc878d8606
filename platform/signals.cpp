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
char crashreset[256];
std::size_t crashresetlen = 0;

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

// A crash must not leave the terminal in raw mode on the alternate screen: put the saved
// modes back with async-signal-safe calls only, then die of the same signal.
void oncrash(int sig) {
    shellmodesnow();
    if (crashresetlen) {
        ssize_t r = write(STDOUT_FILENO, crashreset, crashresetlen);
        (void)r;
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

const int CRASHES[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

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

void catchcrashes(const std::string& reset) {
    crashresetlen = reset.size() < sizeof crashreset ? reset.size() : 0;
    std::memcpy(crashreset, reset.data(), crashresetlen);
    for (int sig : CRASHES) handle(sig, oncrash);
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
    for (int sig : CRASHES) handle(sig, SIG_DFL);
    // SIGTERM and SIGHUP keep the flag handler: a late one still ends the process cleanly
    // at the next wait instead of in the middle of the shut-down.
}

}  // namespace platform::term
