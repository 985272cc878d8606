// Counts the bytes the real terminal backend sends for one computer turn, run by hand:
//
//     build/tests/turnbytes [--dump] [case...]
//
// The game runs in a child on a pty of our own (xterm-256color, UTF-8, 80x25); the parent
// reads the master all the time.  For each case the child sets a position and dice, shows the
// roll as the game does, presents and says "start" through a pipe; the parent takes everything
// the terminal has been sent so far, notes the count and answers; the child plays the turn,
// presents and says "end".  The bytes between the two marks are the turn's, prompt line
// ("I move ... .") included.  With --dump they are printed escaped.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/render.h"
#include "game/dice.h"
#include "game/session.h"
#include "game/table.h"
#include "game/title.h"
#include "game/turn.h"
#include "model/board.h"
#include "platform/backends.h"
#include "platform/escaped.h"
#include "slat/slat.h"

namespace {

// Keeps the rhythm of the tones without a sound card: the bytes do not depend on it.
class SilentSpeaker : public platform::Speaker {
public:
    void setpitch(unsigned) override {}
    void speakeron() override {}
    void speakeroff() override {}
    void toneloop(unsigned) override {}
};

struct stones {
    int point, count, side;
};

struct turncase {
    const char* name;
    int die1, die2;
    int persona;
    std::vector<stones> position;  // empty: the starting position
};

const std::vector<turncase>& cases() {
    using model::ME;
    using model::YOU;
    static const std::vector<turncase> all = {
        {"opening-6-1", 6, 1, 0, {}},
        {"opening-4-2", 4, 2, 1, {}},
        {"opening-5-3", 5, 3, 2, {}},
        // A blot of the human's in reach: the hit plays a persona jingle between the moves.
        {"hit-3-1", 3, 1, 0,
         {{24, 2, ME}, {13, 5, ME}, {8, 3, ME}, {6, 5, ME}, {5, 1, YOU}, {1, 2, YOU},
          {12, 5, YOU}, {17, 3, YOU}, {19, 4, YOU}}},
        // Bearing off: stones leave the board for the tray.
        {"bearoff-5-2", 5, 2, 0,
         {{6, 3, ME}, {5, 3, ME}, {4, 3, ME}, {3, 3, ME}, {2, 3, ME}, {19, 5, YOU}, {20, 5, YOU},
          {21, 5, YOU}}},
        // Doubles: four moves in two passes.
        {"doubles-3-3", 3, 3, 0, {}},
    };
    return all;
}

void setposition(game::session& s, const turncase& c) {
    game::setupgame(s);
    if (!c.position.empty()) {
        game::clearboard(s);
        int onboard[3] = {0, 0, 0};
        for (const stones& st : c.position) {
            game::setpoint(s, st.point, st.count, st.side);
            onboard[st.side] += st.count;
        }
        // What is not on the board is borne off already, so the trays show it.
        game::setpoint(s, 27, 15 - onboard[model::ME], model::ME);
        game::setpoint(s, 26, 15 - onboard[model::YOU], model::YOU);
    }
    game::redrawboard(s);
}

// The roll as the game shows it, with the dice of the case instead of random ones.
void showdice(game::session& s, int d1, int d2) {
    model::position& pos = s.match.pos;
    pos.die1 = d1 > d2 ? d1 : d2;
    pos.die2 = d1 > d2 ? d2 : d1;
    slat::cursoroff();
    slat::cursorto(game::dicecolumn(s.set.looks, model::ME), 11);
    slat::writecells(' ', 18);
    slat::cursorto(game::dicecolumn(s.set.looks, model::YOU), 11);
    slat::writecells(' ', 18);
    slat::cursorto(game::dicecolumn(s.set.looks, model::ME), 11);
    slat::writef("%s Roll> [%d] ", "My", pos.die1);
    slat::writef("[%d] ", pos.die2);
}

void say(int fd, const char* word) {
    std::string line = std::string(word) + "\n";
    ssize_t r = write(fd, line.data(), line.size());
    (void)r;
}

void waitack(int fd) {
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') {
    }
}

[[noreturn]] void child(int slave, int tell, int ack, const std::vector<const turncase*>& run) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    if (slave > STDERR_FILENO) close(slave);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::string why;
    platform::Console* console = platform::openterminal(why);
    if (!console) {
        say(tell, ("fail " + why).c_str());
        _exit(1);
    }
    static SilentSpeaker speaker;
    platform::install(console, &speaker);

    game::session s;
    slat::initscreen(3);
    slat::attrtable[10] = slat::attrtable[0];
    slat::attrtable[13] = slat::attrtable[1];
    slat::cursoroff();
    display::drawframe(game::banner);
    for (const turncase* c : run) {
        s.set.persona = c->persona;
        s.openingmove = 0;
        setposition(s, *c);
        s.match.pos.tomove = model::ME;  // clearing the board forgets whose turn it is
        game::mypips(s);
        game::yourpips(s);
        // As the human's turn leaves the prompt lines: empty, the cursor shown.
        slat::printat(5, 23, "%s", "");
        slat::printat(5, 22, "%s", "");
        console->present();
        showdice(s, c->die1, c->die2);
        console->present();
        say(tell, "start");
        waitack(ack);
        game::playturn(s);
        console->present();
        say(tell, "end");
        waitack(ack);
    }
    console->shutdown();
    _exit(0);
}

long long nowms() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Reads the master until it has been quiet for `settlems`: a pty hands the bytes on a little
// later than the write that made them, so the marks wait for them to come through.
void drain(int master, std::string& got, int settlems) {
    long long quietfrom = nowms();
    while (nowms() - quietfrom < settlems) {
        struct pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, settlems) > 0 && (p.revents & POLLIN)) {
            char buf[65536];
            ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) return;
            got.append(buf, static_cast<std::size_t>(n));
            quietfrom = nowms();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool dump = false;
    std::vector<const turncase*> run;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dump") == 0) {
            dump = true;
            continue;
        }
        bool found = false;
        for (const turncase& c : cases())
            if (std::strcmp(argv[i], c.name) == 0) {
                run.push_back(&c);
                found = true;
            }
        if (!found) {
            std::fprintf(stderr, "turnbytes: no case \"%s\"; the cases are:", argv[i]);
            for (const turncase& c : cases()) std::fprintf(stderr, " %s", c.name);
            std::fprintf(stderr, "\n");
            return 2;
        }
    }
    if (run.empty())
        for (const turncase& c : cases()) run.push_back(&c);

    int tell[2], ack[2];
    if (pipe(tell) != 0 || pipe(ack) != 0) {
        std::perror("turnbytes: pipe");
        return 1;
    }
    int master, slave;
    struct winsize ws = {25, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
        std::perror("turnbytes: openpty");
        return 1;
    }
    pid_t pid = fork();
    if (pid < 0) {
        std::perror("turnbytes: fork");
        return 1;
    }
    if (pid == 0) {
        close(master);
        close(tell[0]);
        close(ack[1]);
        child(slave, tell[1], ack[0], run);
    }
    close(slave);
    close(tell[1]);
    close(ack[0]);

    std::string got, line;
    std::size_t startat = 0;
    std::size_t index = 0;
    long total = 0;
    int status = 0;
    for (;;) {
        struct pollfd p[2] = {{master, POLLIN, 0}, {tell[0], POLLIN, 0}};
        if (poll(p, 2, 5000) <= 0) {
            std::fprintf(stderr, "turnbytes: the child said nothing for 5 s\n");
            status = 1;
            break;
        }
        if (p[0].revents & POLLIN) {
            char buf[65536];
            ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) got.append(buf, static_cast<std::size_t>(n));
        }
        if (!(p[1].revents & (POLLIN | POLLHUP))) continue;
        char c;
        if (read(tell[0], &c, 1) != 1) break;  // the child is done
        if (c != '\n') {
            line += c;
            continue;
        }
        drain(master, got, 100);
        if (line == "start") {
            startat = got.size();
        } else if (line == "end") {
            std::string turn = got.substr(startat);
            total += static_cast<long>(turn.size());
            std::printf("%-14s %5zu bytes\n", run[index]->name, turn.size());
            if (dump) std::printf("  %s\n", testing_bytes::escaped(turn).c_str());
            ++index;
        } else {
            std::fprintf(stderr, "turnbytes: %s\n", line.c_str());
            status = 1;
            break;
        }
        line.clear();
        say(ack[1], "go");
    }
    close(ack[1]);
    drain(master, got, 100);
    int waited;
    waitpid(pid, &waited, 0);
    if (index > 0 && index == run.size())
        std::printf("%-14s %5ld bytes in %zu turns\n", "total", total, index);
    else
        status = 1;
    return status;
}
