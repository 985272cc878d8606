// Headless games per second of the computer against random legal play, each game a session of
// its own, screen drawing and the tone record included.
// Run by hand: selfplay [games] [seed] [--permove]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/selfplay.h"

int main(int argc, char** argv) {
    long games = argc > 1 ? std::atol(argv[1]) : 20000;
    unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
    bool permove = argc > 3 && std::strcmp(argv[3], "--permove") == 0;

    platform::Headless machine(platform::MODECOLOUR);
    platform::install(&machine, &machine);
    slat::resetlibrary();
    selfplay::Driver::prepare();
    selfplay::Driver driver(machine, seed, permove);

    auto start = std::chrono::steady_clock::now();
    for (long g = 0; g < games; ++g)
        if (!driver.playgame(static_cast<int>(g % 3))) {
            std::fprintf(stderr, "selfplay: %s\n", driver.stats.failure.c_str());
            return 1;
        }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const auto& s = driver.stats;
    std::printf("%ld games in %.2f s: %.0f games/s (%s)\n", s.games, seconds, s.games / seconds,
                permove ? "each computer move checked" : "through the turn sequence");
    std::printf("turns %ld, computer moves %ld, random moves %ld, %.1f turns a game\n", s.turns,
                s.mymoves, s.yourmoves, static_cast<double>(s.turns) / s.games);
    std::printf("computer won %ld, random player won %ld", s.mywins, s.yourwins);
    if (permove) std::printf("; opening replies %ld, retries %ld, blocks %ld", s.openings, s.retries, s.blocks);
    std::printf("\n");
    platform::install(nullptr, nullptr);
    return 0;
}
