// The tty itself: its modes, its size, its bytes in and out, and stderr kept off it.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/terminal.h"

namespace platform::term {

namespace {
struct termios saved;
bool havesaved = false;
int savedstderr = -1;
}  // namespace

long fdsink::put(const char* data, std::size_t n) {
    for (;;) {
        ssize_t r = write(fd, data, n);
        if (r > 0) return static_cast<long>(r);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Someone made the descriptor non-blocking: wait until it takes more.
            struct pollfd p = {fd, POLLOUT, 0};
            poll(&p, 1, 100);
            continue;
        }
        return -1;
    }
}

bool savemodes() {
    havesaved = tcgetattr(STDIN_FILENO, &saved) == 0;
    return havesaved;
}

void programmodes() {
    if (!havesaved) return;
    struct termios t = saved;
    // Every byte as typed: Ctrl-C, Ctrl-Z and Ctrl-S are keys, Enter stays CR, no echo.
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
    // Output unprocessed: the bytes sent are the motions meant, and the driver's count of the
    // column (for tabs and the erase of cooked input) is left as the shell's line had it.
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
    t.c_lflag |= NOFLSH;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &t);
}

void shellmodes() {
    if (havesaved) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
}

void shellmodesnow() {
    if (havesaved) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

void mutestderr() {
    if (savedstderr >= 0) return;
    std::fflush(stderr);
    savedstderr = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDERR_FILENO);
        close(null);
    }
}

void unmutestderr() {
    if (savedstderr < 0) return;
    std::fflush(stderr);
    dup2(savedstderr, STDERR_FILENO);
    close(savedstderr);
    savedstderr = -1;
}

bool windowsize(int& rows, int& cols) {
    struct winsize ws;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0)
        return false;
    rows = ws.ws_row;
    cols = ws.ws_col;
    return true;
}

long readbytes(std::uint8_t* buf, std::size_t n) {
    for (;;) {
        ssize_t r = read(STDIN_FILENO, buf, n);
        if (r > 0) return static_cast<long>(r);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
        return -1;  // end of file or an error: the terminal went away
    }
}

bool pollinput(int ms, bool& hungup) {
    struct pollfd fds[2];
    fds[0] = {STDIN_FILENO, POLLIN, 0};
    fds[1] = {wakefd(), POLLIN, 0};
    int n = poll(fds, fds[1].fd >= 0 ? 2 : 1, ms);
    if (n > 0 && (fds[1].revents & POLLIN)) drainwake();
    // The terminal went away without a SIGHUP reaching us.
    if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) hungup = true;
    return n > 0 && (fds[0].revents & POLLIN);
}

}  // namespace platform::term
