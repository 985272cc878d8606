#include "players.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "model/positionid.h"
#include "opponent/plan.h"

namespace coach {

std::string gnubgprogram() {
    if (const char* g = std::getenv("GNUBG"); g && *g) return g;
    const char* path = std::getenv("PATH");
    std::string dirs = std::string(path ? path : "") + ":/usr/games";
    std::stringstream ss(dirs);
    for (std::string d; std::getline(ss, d, ':');) {
        if (d.empty()) continue;
        std::string p = d + "/gnubg";
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return "";
}

std::string idof(const board& b) { return model::positionid(toposition(b, model::ME), model::ME); }

gnubgplayer::gnubgplayer(const std::string& script) {
    std::string program = gnubgprogram();
    if (program.empty()) throw std::runtime_error("no gnubg found (install the Debian package gnubg)");
    int in[2], out[2];
    // Close-on-exec: another thread's gnubg must not hold these open, or this one never sees
    // the end of its input and never exits.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        execl(program.c_str(), program.c_str(), "-t", "-q", "-p", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
    std::signal(SIGPIPE, SIG_IGN);
}

gnubgplayer::~gnubgplayer() {
    if (to_ >= 0) close(to_);  // end of input: the script's loop ends and gnubg exits
    if (from_ >= 0) close(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

std::string gnubgplayer::ask(const std::string& request, const char* answer) {
    std::string line = request + "\n";
    if (write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("gnubg stopped reading");
    size_t want = std::strlen(answer);
    for (;;) {
        size_t nl;
        while ((nl = buffer_.find('\n')) != std::string::npos) {
            std::string got = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            if (got.compare(0, want, answer) == 0) return got.substr(want);
            if (got.compare(0, 6, "error ") == 0) throw std::runtime_error("gnubg: " + got.substr(6) + " (" + request + ")");
            // Anything else is gnubg's own banner.
        }
        char buf[4096];
        ssize_t n = read(from_, buf, sizeof buf);
        if (n <= 0) throw std::runtime_error("gnubg ended");
        buffer_.append(buf, static_cast<size_t>(n));
    }
}

std::string gnubgplayer::reencode(const std::string& id) { return ask("id " + id, "id "); }

board companionplayer::choose(const board& b, int d1, int d2, const std::vector<play>& plays) {
    ++turns;
    if (plays.size() == 1 && plays[0].count == 0) return b;  // the game asks nobody then
    model::position pos = toposition(b, model::ME);
    pos.tomove = model::ME;
    pos.die1 = std::min(d1, d2);
    pos.die2 = std::max(d1, d2);
    opponent::plan p = opponent::chooseplan(pos, persona_, opening_);
    if (p.openingspent) opening_ = 0;
    board after = fromposition(p.after, model::ME);
    for (int side = 0; side < 2; ++side) {
        int n = 0;
        for (int i = 0; i <= 25; ++i) n += after.side[side][i];
        if (n != STONES) throw std::runtime_error("the companion's plan leaves a side without its 15 stones: " + idof(b));
    }
    bool listed = false;
    for (const play& q : plays) listed = listed || q.after == after;
    unlisted += !listed;
    return after;
}

board gnubgplayer::choose(const board& b, int d1, int d2, const std::vector<play>& plays) {
    if (plays.size() == 1) return plays[0].after;
    std::string answer = ask("move " + idof(b) + " " + std::to_string(d1) + " " + std::to_string(d2), "move");
    std::stringstream ss(answer);
    board after = b;
    for (int from, to; ss >> from >> to;) {
        if (from < 1 || from > 25 || to < 0 || to > 24 || !after.side[0][from])
            throw std::runtime_error("gnubg answered a move that cannot be made: " + answer);
        --after.side[0][from];
        ++after.side[0][to];
        if (to != OFF && after.side[1][25 - to] == 1) {
            after.side[1][25 - to] = 0;
            ++after.side[1][BAR];
        }
    }
    for (const play& p : plays)
        if (p.after == after) return after;
    throw std::runtime_error("gnubg played" + answer + " in " + idof(b) + " with " + std::to_string(d1) +
                             std::to_string(d2) + ", which is not among the " + std::to_string(plays.size()) +
                             " plays listed");
}

}  // namespace coach
