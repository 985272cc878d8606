// The coach's strength: its 0-ply choice against another player in cubeless money games with
// duplicate dice (each pair of games has one sequence of rolls, played once with each side
// moving first).
//
//     coach-bench [--weights FILE] [--opponent gnubg|net:FILE|dravelin|nessaly|korbul]
//                 [--pairs N] [--seed N] [--ply 0|1]
//                 [--jobs N] [--script gnubgplayer.py] [--label TEXT]
//
// --ply 1 has the coach look one roll ahead (the 8 plays best at 0-ply, none more than 0.16
// below the best, each valued by the other side's best reply to each of its 21 rolls), to
// measure what a lookahead would be worth; its opponent still plays as it does.
//
// Prints the points per game of the coach with a 95% interval (over the pairs, which are
// independent), its share of wins and of gammons and backgammons won and lost; with --label,
// also one CSV line "label,pairs,ppg,interval" on standard output for the picture of training.
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "players.h"
#include "coach/train/netfile.h"
#include "coach/train/rng.h"

namespace {

using namespace coach;

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr, "coach-bench: %s\n", why.c_str());
    std::fprintf(stderr,
                 "usage: coach-bench [--weights FILE] [--opponent gnubg|net:FILE|dravelin|nessaly|korbul]\n"
                 "                   [--pairs N] [--seed N] [--ply 0|1]\n"
                 "                   [--jobs N] [--script FILE] [--label TEXT]\n");
    std::exit(2);
}

netpair load(const std::string& path) {
    netpair n;
    std::string error;
    if (!readnetfile(path, n, error)) usage(error);
    return n;
}

struct outcome {
    int points = 0;  // for the coach: + when it won
    bool cut = false;
};

// One game; seats[0] moves first.  The rolls are the stream's, in order, the first never a
// doublet.  Returns the points of seats[0].
outcome playgame(player* seats[2], std::uint64_t seed, long pair) {
    rng r(seed, static_cast<std::uint64_t>(pair));
    board b = startboard();
    std::vector<play> plays;
    seats[0]->newgame();
    seats[1]->newgame();
    for (int ply = 0, mover = 0; ply < 10000; ++ply, mover ^= 1) {
        int d1 = r.die(), d2 = r.die();
        if (ply == 0)
            while (d1 == d2) d2 = r.die();
        legalplays(b, d1, d2, plays);
        board after = seats[mover]->choose(b, d1, d2, plays);
        if (gameover(after)) {
            int pts = result(after);
            return {mover == 0 ? pts : -pts, false};
        }
        b = swapped(after);
    }
    return {0, true};
}

}  // namespace

int main(int argc, char** argv) {
    std::string weights = "coach/weights.bin", opponent = "gnubg", script, label;
    long pairs = 2000;
    std::uint64_t seed = 7;
    int jobs = 0, ply = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage("no value after " + a);
            return argv[++i];
        };
        if (a == "--weights") weights = value();
        else if (a == "--opponent") opponent = value();
        else if (a == "--pairs") pairs = std::atol(value().c_str());
        else if (a == "--seed") seed = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--jobs") jobs = std::atoi(value().c_str());
        else if (a == "--ply") {
            std::string v = value();
            if (v != "0" && v != "1") usage("--ply must be 0 or 1");
            ply = v[0] - '0';
        }
        else if (a == "--script") script = value();
        else if (a == "--label") label = value();
        else usage("unknown option " + a);
    }
    if (pairs < 1) usage("--pairs must be at least 1");
    if (script.empty()) {
        // Beside the sources this program was built from.
        script = std::string(DORVALE_SOURCE_DIR) + "/bench/coach/gnubgplayer.py";
    }
    bool gnubg = opponent == "gnubg";
    const char* companions[] = {"dravelin", "nessaly", "korbul"};
    int companion = -1;
    for (int c = 0; c < 3; ++c)
        if (opponent == companions[c]) companion = c;
    if (jobs <= 0) {
        // gnubg spends most of each answer waiting, so more of them than cores pays.
        int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        jobs = gnubg ? 4 * cores : cores;
    }
    evaluator ours(load(weights));
    std::unique_ptr<evaluator> theirs;
    if (!gnubg && companion < 0) {
        if (opponent.compare(0, 4, "net:") != 0) usage("no such opponent: " + opponent);
        theirs = std::make_unique<evaluator>(load(opponent.substr(4)));
    }

    std::vector<outcome> results(static_cast<size_t>(2 * pairs));
    std::atomic<long> next{0};
    std::atomic<bool> failed{false};
    std::atomic<long> unlisted{0}, companionturns{0};
    std::string failure;
    auto start = std::chrono::steady_clock::now();
    auto work = [&] {
        try {
            std::unique_ptr<player> coach;
            if (ply == 1)
                coach = std::make_unique<lookaheadplayer>(ours);
            else
                coach = std::make_unique<netplayer>(ours);
            player& me = *coach;
            std::unique_ptr<player> other;
            companionplayer* mine = nullptr;
            if (gnubg) {
                other = std::make_unique<gnubgplayer>(script);
            } else if (companion >= 0) {
                auto c = std::make_unique<companionplayer>(companion);
                mine = c.get();
                other = std::move(c);
            } else {
                other = std::make_unique<netplayer>(*theirs);
            }
            for (long k; !failed && (k = next.fetch_add(1)) < pairs;) {
                player* first[2] = {&me, other.get()};
                player* second[2] = {other.get(), &me};
                outcome a = playgame(first, seed, k);
                outcome b = playgame(second, seed, k);
                b.points = -b.points;
                results[static_cast<size_t>(2 * k)] = a;
                results[static_cast<size_t>(2 * k + 1)] = b;
            }
            if (mine) {
                unlisted += mine->unlisted;
                companionturns += mine->turns;
            }
        } catch (const std::exception& e) {
            if (!failed.exchange(true)) failure = e.what();
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < jobs; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    if (failed) {
        std::fprintf(stderr, "coach-bench: %s\n", failure.c_str());
        return 1;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    double sum = 0, sumsq = 0;
    long wins = 0, cut = 0, won[4] = {}, lost[4] = {};
    for (long k = 0; k < pairs; ++k) {
        const outcome& a = results[static_cast<size_t>(2 * k)];
        const outcome& b = results[static_cast<size_t>(2 * k + 1)];
        double m = (a.points + b.points) / 2.0;
        sum += m;
        sumsq += m * m;
        for (const outcome* o : {&a, &b}) {
            cut += o->cut;
            wins += o->points > 0;
            if (o->points > 0) ++won[o->points];
            if (o->points < 0) ++lost[-o->points];
        }
    }
    double mean = sum / pairs;
    double var = pairs > 1 ? (sumsq - pairs * mean * mean) / (pairs - 1) : 0;
    double half = 1.96 * std::sqrt(std::max(0.0, var) / pairs);
    long games = 2 * pairs;
    std::fprintf(stderr,
                 "coach-bench: %s%s against %s, %ld pairs (%ld games) of duplicate dice, seed %llu\n"
                 "  points per game %+.3f +- %.3f (95%%), wins %.1f%%\n"
                 "  won: %.1f%% single, %.1f%% gammon, %.1f%% backgammon; lost: %.1f%% single, %.1f%% gammon, "
                 "%.1f%% backgammon%s\n"
                 "  %.0f s with %d jobs\n",
                 weights.c_str(), ply ? " one roll ahead" : "", opponent.c_str(), pairs, games,
                 static_cast<unsigned long long>(seed), mean, half,
                 100.0 * wins / games, 100.0 * won[1] / games, 100.0 * won[2] / games, 100.0 * won[3] / games,
                 100.0 * lost[1] / games, 100.0 * lost[2] / games, 100.0 * lost[3] / games,
                 cut ? (", " + std::to_string(cut) + " games cut at 10000 plies").c_str() : "", secs, jobs);
    if (companion >= 0)
        std::fprintf(stderr, "  %s's turns: %ld, of which %ld played otherwise than the standard rules allow\n",
                     opponent.c_str(), companionturns.load(), unlisted.load());
    if (!label.empty()) std::printf("%s,%ld,%.4f,%.4f\n", label.c_str(), pairs, mean, half);
    return 0;
}
