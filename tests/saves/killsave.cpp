// The save against a kill -9 at any moment.  Each run is a child process that plays on the
// headless machine (keys made up for whatever the screen asks, legal moves for the player),
// saving to a folder of the test's own as the real program does, until the parent kills it
// with SIGKILL after a random time.  The child logs a hash of every save just before writing
// it; after the kill the save on disk must read, and be the last of the states the run went
// through (the save it started from, then each it began to write) or the one before it (the
// write of the last may have been cut off).  The next run starts from that save, answering the
// resume question, so the runs play one long session.
//
//   killsave [--runs N] [--seed S] [--keep]
//
// Exits 1 with a message on the first run that breaks the rule.  --keep leaves the folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/menu.h"
#include "game/saves.h"
#include "game/shell.h"
#include "model/board.h"
#include "model/rules.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "slat/slat.h"
#include "support/tempfolder.h"

namespace {

std::uint64_t fnv(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A player for whatever the screen asks: the menu's Play and now and then another command,
// the dice rolled, a legal move of the session's typed, the cube answered, the questions of
// the start answered.  Keys arrive after a few idle polls, as a person's would.
class player : public platform::Headless {
public:
    player(unsigned seed, const game::session& s) : platform::Headless(platform::MODECOLOUR), rng(seed), played(s) {}

    bool keyready() override {
        if (!platform::Headless::keyready() && pending() == 0) think();
        return platform::Headless::keyready();
    }
    long waitforkey(long maxus) override {
        if (pending() == 0 && !platform::Headless::keyready()) think();
        return platform::Headless::waitforkey(maxus);
    }
    int readkey() override {
        if (pending() == 0 && !platform::Headless::keyready()) think();
        return platform::Headless::readkey();
    }

private:
    std::mt19937 rng;
    const game::session& played;
    int keysmade = 0;

    int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    bool shows(const char* text) const {
        for (int r : {22, 23}) {
            const std::string line = row(r);
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    bool anywhere(const char* what) const { return text().find(what) != std::string::npos; }
    void type(const std::string& keys) {
        for (char c : keys) key(static_cast<unsigned char>(c), below(40));
    }

    // A legal single move of the player's in the session's position, as typed.
    std::string legalmove() {
        const model::position& pos = played.match.pos;
        const model::movetable table = model::computemoves(pos, played.turn.usedrow);
        std::vector<std::pair<int, int>> moves;
        for (int row = 0; row < 2; ++row)
            for (int from = 0; from < model::POINTS; ++from)
                if (table.to[row][from] != model::NOMOVE) moves.push_back({from, table.to[row][from]});
        if (moves.empty()) return "13\r";
        auto [from, to] = moves[below(static_cast<int>(moves.size()))];
        auto name = [](int p) { return p == model::YOUBAR ? std::string("bar") : p == model::YOUTRAY ? std::string("home") : std::to_string(25 - p); };
        return name(from) + "\r" + name(to) + "\r";
    }

    void think() {
        if (++keysmade > 20000) {   // a run that is never killed still ends
            std::fflush(nullptr);
            _exit(0);
        }
        if (anywhere("Do you want to read")) return type("n");
        if (anywhere("*** Go on with") && !anywhere("Select:")) return type(below(10) ? "y" : "n");
        if (anywhere("Who will be your opponent?")) return type(std::string(1, "NDK"[below(3)]));
        if (anywhere("(Hit any key to continue)")) return type(" ");
        if (shows("Hit ESC to resume play")) return key(slat::KEYESC, below(40));
        if (shows("Will you accept the cube")) return type(below(3) ? "y" : "n");
        if (shows("All ok?")) return type(below(8) ? "y" : "n");
        if (shows("Move from?")) return type(legalmove());
        if (shows("Is it my")) return type(below(2) ? "m" : "y");
        if (shows("First?") || shows("Second?")) return type(std::string(1, static_cast<char>('1' + below(6))));
        if (shows("All Ok?")) return type("y");
        if (shows("You Roll:")) {
            const int r = below(100);
            if (r < 90) return type(" ");
            if (r < 96) return type("d");
            return key(slat::KEYESC, below(40));
        }
        if (shows("Move a Stone From?")) return key(slat::KEYESC, below(40));
        if (shows("Select:") || shows("Your pleasure?")) {
            const int r = below(100);
            if (r < 80) return type("p");
            return type(std::string(1, "RSCTXZNU"[below(8)]));
        }
        type(" ");
    }
};

// Plays from the save in folder (answering the resume question) until killed or done.
[[noreturn]] void child(const std::string& folder, unsigned seed, int logfd) {
    game::session s;
    player machine(seed, s);
    platform::install(&machine, &machine);
    slat::resetlibrary();
    game::filekeeper keeper(folder + "/state", folder + "/data");
    keeper.beforewrite = [logfd](const std::string& bytes) {
        char line[32];
        int n = std::snprintf(line, sizeof line, "%016llx\n", static_cast<unsigned long long>(fnv(bytes)));
        if (write(logfd, line, static_cast<std::size_t>(n)) != n) _exit(3);
    };
    try {
        slat::initscreen(3);
        game::offermanual("/nonexistent/dorvale6.doc");
        const bool resumed = game::opensession(s, &keeper);
        game::commandmenu(s, resumed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "killsave: the child stopped: %s\n", e.what());
        _exit(2);
    }
    _exit(0);
}

std::vector<std::string> loglines(const std::string& path) {
    std::vector<std::string> lines;
    const std::string text = testsupport::readfile(path);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) break;   // a line cut short: its save never began
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 300;
    unsigned seed = 1;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (a == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--keep")
            keep = true;
        else {
            std::fprintf(stderr, "usage: killsave [--runs N] [--seed S] [--keep]\n");
            return 2;
        }
    }
    testsupport::tempfolder folder;
    const std::string logpath = folder / "log";
    std::mt19937 rng(seed);
    int withsave = 0, cutoff = 0, resumes = 0;
    std::string ondisk;   // the hash of the save the last run left
    std::size_t saves = 0;
    for (int run = 0; run < runs; ++run) {
        const std::size_t before = loglines(logpath).size();
        int logfd = open(logpath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) child(folder.path, seed * 7919u + static_cast<unsigned>(run), logfd);
        close(logfd);
        // Somewhere in the first 40 ms: the start-up, the resume, a few steps of play.
        struct timespec wait = {0, static_cast<long>(rng() % 40000) * 1000};
        nanosleep(&wait, nullptr);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            std::fprintf(stderr, "killsave: run %d: the child failed (status %d)\n", run, status);
            return 1;
        }
        // The states this run may have left: the one it started from, then each it began to
        // write; the save on disk must be one of the last two.
        const std::vector<std::string> log = loglines(logpath);
        saves = log.size();
        std::vector<std::string> states;
        if (!ondisk.empty()) states.push_back(ondisk);
        states.insert(states.end(), log.begin() + static_cast<long>(before), log.end());
        const std::string path = folder / "state/session";
        const platform::files::readback r = platform::files::readwhole(path, 1u << 22);
        if (states.empty()) {
            if (r.status != platform::files::readback::MISSING) {
                std::fprintf(stderr, "killsave: run %d: a save on disk that was never written\n", run);
                return 1;
            }
            continue;
        }
        if (r.status != platform::files::readback::OK) {
            std::fprintf(stderr, "killsave: run %d: after %zu saves begun the save cannot be read: %s\n", run,
                         states.size(), r.error.c_str());
            return 1;
        }
        std::string why;
        if (!game::readsave(r.bytes, why)) {
            std::fprintf(stderr, "killsave: run %d: the save does not read: %s\n", run, why.c_str());
            return 1;
        }
        char hash[32];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv(r.bytes)));
        const bool last = states.back() == hash;
        const bool previous = states.size() >= 2 && states[states.size() - 2] == hash;
        if (!last && !previous) {
            std::fprintf(stderr, "killsave: run %d: the save on disk (%s) is neither of the last two begun (%s, %s)\n",
                         run, hash, states.back().c_str(), states.size() >= 2 ? states[states.size() - 2].c_str() : "none");
            return 1;
        }
        ++withsave;
        if (!last) ++cutoff;
        if (log.size() > before && !ondisk.empty()) ++resumes;
        ondisk = hash;
    }
    std::printf("killsave: %d runs, %zu saves written, %d runs ended with a save on disk (%d of them the one "
                "before the last, its write cut off), %d runs went on from the save\n",
                runs, saves, withsave, cutoff, resumes);
    if (keep) {
        std::printf("killsave: the folder is %s\n", folder.path.c_str());
        folder.path = "/nonexistent-kept";
    }
    return 0;
}
