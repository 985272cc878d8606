// What keeping the game costs, run by hand (not a test):
//
//   saves FOLDER [RUNS]
//
// plays the recorded whole game (tests/replay/wholegame.keys, from DORVALE_SOURCE_DIR or the
// current folder) on the headless machine with the keeper writing into FOLDER, and reports
// the save's size at every step of play (the largest is the last before the game's end, its
// record longest), then RUNS saves of that largest session timed one by one: the text made,
// and the whole write (a new file, flushed, renamed over the old one, the folder flushed).
// FOLDER should be on the disk the saves go to: a temporary folder in memory flushes nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/menu.h"
#include "game/saves.h"
#include "platform/headless.h"
#include "replay/keyscript.h"
#include "slat/slat.h"

namespace {

// The keeper, noting the size of every save and the largest session.
class sizes final : public game::keeper {
public:
    explicit sizes(const std::string& folder) : files(folder + "/state", folder + "/data") {}
    void save(game::session& s) override {
        const std::size_t n = game::savetext(s).size();
        all.push_back(n);
        if (n >= largestbytes) {
            largestbytes = n;
            largest = s;
        }
        files.save(s);
    }
    void stage(const game::session& s) override { files.stage(s); }
    void gameover(game::session& s, int mine, int yours) override { files.gameover(s, mine, yours); }

    game::filekeeper files;
    std::vector<std::size_t> all;
    std::size_t largestbytes = 0;
    game::session largest;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: saves FOLDER [RUNS]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int runs = argc > 2 ? std::atoi(argv[2]) : 200;
    const char* source = std::getenv("DORVALE_SOURCE_DIR");
    std::vector<keyscript::Key> keys;
    std::string error;
    if (!keyscript::parsescript(std::string(source ? source : ".") + "/tests/replay/wholegame.keys", keys, error)) {
        std::fprintf(stderr, "saves: %s\n", error.c_str());
        return 1;
    }
    platform::Headless machine(platform::MODECOLOUR);
    keyscript::give(machine, keys);
    platform::install(&machine, &machine);
    slat::initscreen(3);
    sizes keep(folder);
    game::session s;
    s.keep.by = &keep;
    try {
        game::commandmenu(s);
    } catch (const platform::ScriptExhausted&) {
    }
    std::vector<std::size_t> sorted = keep.all;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%zu saves over a whole game: %zu bytes at the least, %zu median, %zu at the most\n",
                sorted.size(), sorted.front(), sorted[sorted.size() / 2], sorted.back());

    game::filekeeper files(folder + "/timed", folder + "/timeddata");
    std::vector<double> text, whole;
    for (int k = 0; k < runs; ++k) {
        // A new draw of the generator each time, so that no save is skipped as unchanged.
        keep.largest.random.rand55();
        const auto a = std::chrono::steady_clock::now();
        const std::string bytes = game::savetext(keep.largest);
        const auto b = std::chrono::steady_clock::now();
        files.save(keep.largest);
        const auto c = std::chrono::steady_clock::now();
        text.push_back(std::chrono::duration<double, std::micro>(b - a).count());
        whole.push_back(std::chrono::duration<double, std::micro>(c - a).count());
        (void)bytes;
    }
    std::printf("the largest save, %zu bytes, %d times: its text %.1f us, the whole write %.1f us (median; "
                "max %.1f us)\n",
                keep.largestbytes, runs, median(text), median(whole), *std::max_element(whole.begin(), whole.end()));
    return 0;
}
