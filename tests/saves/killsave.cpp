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
#include <optional>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "game/menu.h"
#include "game/saves.h"
#include "game/shell.h"
#include "model/board.h"
#include "model/matchfile.h"
#include "model/rules.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "slat/slat.h"
#include "support/randomplayer.h"
#include "support/tempfolder.h"

namespace {

std::uint64_t fnv(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Plays from the save in folder (answering the resume question) until killed or done.
[[noreturn]] void child(const std::string& folder, unsigned seed, int logfd) {
    game::session s;
    testsupport::randomplayer machine(seed, s);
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
        game::commandmenu(s, resumed ? game::opening::RESUMED : game::opening::FRESH);
    } catch (const platform::ScriptExhausted&) {
        _exit(0);   // a run that is never killed still ends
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
    int withsave = 0, cutoff = 0, resumes = 0, replayed = 0;
    std::size_t gamesrecorded = 0;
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
        // The match file of the session has the games the save counts, or one more: a game
        // whose end was written when the run was killed before its save, which the next run
        // plays again and writes over.
        std::optional<game::session> s = game::readsave(r.bytes, why);
        if (!s->records.file.empty()) {
            const platform::files::readback f =
                platform::files::readwhole(folder / ("data/" + s->records.file), 1u << 26);
            const std::size_t games = f.status == platform::files::readback::OK
                                          ? model::splitgames(f.bytes).size()
                                          : 0;
            const std::size_t counted = static_cast<std::size_t>(s->records.games);
            if (games != counted && games != counted + 1) {
                std::fprintf(stderr, "killsave: run %d: the match file holds %zu games, the save counts %zu\n", run,
                             games, counted);
                return 1;
            }
            if (games > counted) ++replayed;
            gamesrecorded = std::max(gamesrecorded, games);
        }
        ++withsave;
        if (!last) ++cutoff;
        if (log.size() > before && !ondisk.empty()) ++resumes;
        ondisk = hash;
    }
    std::printf("killsave: %d runs, %zu saves written, %d runs ended with a save on disk (%d of them the one "
                "before the last, its write cut off), %d runs went on from the save; %d runs ended between a game "
                "written and its save, and the most games in a match file was %zu\n",
                runs, saves, withsave, cutoff, resumes, replayed, gamesrecorded);
    if (keep) {
        std::printf("killsave: the folder is %s\n", folder.path.c_str());
        folder.path = "/nonexistent-kept";
    }
    return 0;
}
