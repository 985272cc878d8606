// The coach's speed as the program has it (the coach library with the game's flags and the
// compiled-in nets): 0-ply evaluations per second, and the time of each whole move choice
// (every play of the roll generated and evaluated) over self-play games, the slowest included.
// With --ply 1 the move choices look one roll ahead (lookahead.h), to time what that would cost.
//
//     coach-speed [--games N] [--seed N] [--ply 0|1]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "coach/evaluator.h"
#include "coach/train/rng.h"
#include "lookahead.h"

using namespace coach;
using clk = std::chrono::steady_clock;

int main(int argc, char** argv) {
    long games = 200;
    std::uint64_t seed = 3;
    int depth = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--games") games = std::atol(argv[i + 1]);
        else if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (a == "--ply" && (std::string(argv[i + 1]) == "0" || std::string(argv[i + 1]) == "1"))
            depth = argv[i + 1][0] - '0';
        else {
            std::fprintf(stderr, "usage: coach-speed [--games N] [--seed N] [--ply 0|1]\n");
            return 2;
        }
    }
    auto t0 = clk::now();
    evaluator ev;
    ev.bearoff();
    double setup = std::chrono::duration<double>(clk::now() - t0).count();

    std::vector<board> positions;
    std::vector<double> choices;  // seconds per move choice
    std::vector<play> plays;
    lookahead look;
    long playsseen = 0;
    for (long g = 0; g < games; ++g) {
        rng r(seed, static_cast<std::uint64_t>(g));
        board b = startboard();
        for (int ply = 0; ply < 1000; ++ply) {
            int d1 = r.die(), d2 = r.die();
            auto s = clk::now();
            legalplays(b, d1, d2, plays);
            int i = depth == 1 ? look.best(ev, plays) : ev.best(plays);
            choices.push_back(std::chrono::duration<double>(clk::now() - s).count());
            playsseen += static_cast<long>(plays.size());
            const board& after = plays[static_cast<size_t>(i)].after;
            if (gameover(after)) break;
            b = swapped(after);
            positions.push_back(b);
        }
    }
    // Evaluations alone, over the positions of those games, as often as fits in a second.
    float out[OUTPUTS], sink = 0;
    long evals = 0;
    auto s = clk::now();
    double spent = 0;
    while (spent < 1.0) {
        for (const board& b : positions) {
            ev.evaluate(b, out);
            sink += out[0];
        }
        evals += static_cast<long>(positions.size());
        spent = std::chrono::duration<double>(clk::now() - s).count();
    }
    std::sort(choices.begin(), choices.end());
    double total = 0;
    for (double c : choices) total += c;
    std::printf("coach-speed: the bear-off table and nets ready in %.0f ms\n", setup * 1000);
    std::printf("  %.0f evaluations per second (%.2f us each), over %zu positions of %ld games%s\n", evals / spent,
                spent / evals * 1e6, positions.size(), games, sink < 0 ? "" : "");
    std::printf("  move choices%s: %zu, %.1f plays each on average; mean %.3f ms, median %.3f ms, slowest %.3f ms\n",
                depth == 1 ? " one roll ahead" : "", choices.size(), static_cast<double>(playsseen) / choices.size(),
                total / choices.size() * 1000, choices[choices.size() / 2] * 1000, choices.back() * 1000);
    return 0;
}
