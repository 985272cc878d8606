// Trains the coach's nets from nothing by self-play with TD(lambda), and then refines them.
//
//     coach-train [--seed N] [--games N] [--threads N] [--batch N] [--lambda X] [--lr X]
//                 [--lr-end X] [--contact-hidden N] [--race-hidden N] [--out FILE]
//                 [--snapshots DIR --every N] [--from FILE] [--oneply] [--after N]
//
// Each batch of games is played with the weights frozen; every game's TD(lambda) updates (the
// lambda-returns of its positions, offline) are summed in game order and applied with Adam.
// The dice of game k come from the seed and k alone and the sums are taken in a fixed order,
// so the weights depend on the seed and the options, not on the number of threads.
//
// --oneply (with --from, after TD): each position of the self-play games is trained towards
// its value one roll ahead instead, the average over the 21 rolls of the best play's chances
// by the frozen nets: the dice's noise is gone from the targets, at 21 times the work.
// --after N counts the games of the earlier stage in the snapshots' names and the log.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "coach/evaluator.h"
#include "coach/train/netfile.h"
#include "coach/train/rng.h"

namespace {

using namespace coach;

struct options {
    std::uint64_t seed = 1;
    long games = 8000000;
    int threads = 0;
    int batch = 64;
    double lambda = 0.7;
    double lr = 0.001, lrend = 0.00005;
    int contacthidden = 256, racehidden = 128;
    std::string out = "weights.bin";
    std::string snapshots;
    long every = 0;
    std::string from;
    bool oneply = false;
    long before = 0;  // games of an earlier stage, for the snapshots' names and the log
};

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr, "coach-train: %s\n", why);
    std::fprintf(stderr,
                 "usage: coach-train [--seed N] [--games N] [--threads N] [--batch N] [--lambda X]\n"
                 "                   [--lr X] [--lr-end X] [--contact-hidden N] [--race-hidden N]\n"
                 "                   [--out FILE] [--snapshots DIR --every N] [--from FILE] [--oneply]\n"
                 "                   [--after N]\n");
    std::exit(2);
}

options parse(int argc, char** argv) {
    options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) usage(("no value after " + a).c_str());
            return argv[++i];
        };
        if (a == "--seed") o.seed = std::strtoull(value(), nullptr, 10);
        else if (a == "--games") o.games = std::atol(value());
        else if (a == "--threads") o.threads = std::atoi(value());
        else if (a == "--batch") o.batch = std::atoi(value());
        else if (a == "--lambda") o.lambda = std::atof(value());
        else if (a == "--lr") o.lr = std::atof(value());
        else if (a == "--lr-end") o.lrend = std::atof(value());
        else if (a == "--contact-hidden") o.contacthidden = std::atoi(value());
        else if (a == "--race-hidden") o.racehidden = std::atoi(value());
        else if (a == "--out") o.out = value();
        else if (a == "--snapshots") o.snapshots = value();
        else if (a == "--every") o.every = std::atol(value());
        else if (a == "--from") o.from = value();
        else if (a == "--oneply") o.oneply = true;
        else if (a == "--after") o.before = std::atol(value());
        else usage(("unknown option " + a).c_str());
    }
    if (o.games < 1 || o.batch < 1 || o.contacthidden < 1 || o.contacthidden > 512 || o.racehidden < 1 ||
        o.racehidden > 512 || o.lambda < 0 || o.lambda > 1)
        usage("a value out of range");
    if (o.threads <= 0) o.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return o;
}

// The flat list of every weight of both nets, in the order of the gradient buffers.
struct layout {
    std::vector<float*> parts;
    std::vector<size_t> sizes;
    size_t total = 0;
    explicit layout(netpair& n) {
        for (net* m : {&n.contact, &n.race})
            for (auto* v : {&m->w1, &m->b1, &m->w2, &m->b2}) {
                parts.push_back(v->data());
                sizes.push_back(v->size());
                total += v->size();
            }
    }
};

void initialise(net& n, rng& r) {
    // Small uniform weights; about fifty inputs are on at a time.
    float a = std::sqrt(6.0f / 50.0f);
    for (float& w : n.w1) w = static_cast<float>((r.uniform() * 2 - 1) * a);
    float b = std::sqrt(6.0f / static_cast<float>(n.hidden)) * 0.5f;
    for (float& w : n.w2) w = static_cast<float>((r.uniform() * 2 - 1) * b);
}

// One position's step towards target: the gradient of the cross-entropy of the five outputs,
// added to g (laid out as w1, b1, w2, b2 of this net).
void backprop(const net& n, const input* x, int nx, const float target[OUTPUTS], float* g) {
    float h[512], out[OUTPUTS];
    n.forward(x, nx, out, h);
    const int H = n.hidden;
    float* gw1 = g;
    float* gb1 = gw1 + static_cast<size_t>(INPUTS) * H;
    float* gw2 = gb1 + H;
    float* gb2 = gw2 + static_cast<size_t>(OUTPUTS) * H;
    float dz[OUTPUTS];
    for (int o = 0; o < OUTPUTS; ++o) {
        dz[o] = out[o] - target[o];
        gb2[o] += dz[o];
        float* row = gw2 + static_cast<size_t>(o) * H;
        for (int j = 0; j < H; ++j) row[j] += dz[o] * h[j];
    }
    float dh[512];
    for (int j = 0; j < H; ++j) {
        float s = 0;
        for (int o = 0; o < OUTPUTS; ++o) s += dz[o] * n.w2[static_cast<size_t>(o) * H + j];
        dh[j] = h[j] > 0 ? s : 0.0f;
        gb1[j] += dh[j];
    }
    for (int k = 0; k < nx; ++k) {
        float* row = gw1 + static_cast<size_t>(x[k].index) * H;
        float v = x[k].value;
        for (int j = 0; j < H; ++j) row[j] += v * dh[j];
    }
}

struct gamestats {
    int plies = 0;
    bool cut = false;
};

constexpr int MAXPLIES = 2000;

// Plays one game of greedy self-play from the start and adds its TD(lambda) gradient to g
// (contact net first, then race net).
// The chances of the side on roll of b one roll ahead: each roll's best play by ev, averaged.
void onerollahead(const evaluator& ev, const board& b, std::vector<play>& plays, float out[OUTPUTS]) {
    double sum[OUTPUTS] = {};
    for (int d1 = 1; d1 <= 6; ++d1)
        for (int d2 = d1; d2 <= 6; ++d2) {
            legalplays(b, d1, d2, plays);
            float best[OUTPUTS], top = -1e9f;
            for (const play& p : plays) {
                float v[OUTPUTS];
                ev.afterplay(p.after, v);
                float e = equity(v);
                if (e > top) {
                    top = e;
                    std::copy(v, v + OUTPUTS, best);
                }
            }
            double w = d1 == d2 ? 1.0 / 36 : 2.0 / 36;
            for (int o = 0; o < OUTPUTS; ++o) sum[o] += w * best[o];
        }
    for (int o = 0; o < OUTPUTS; ++o) out[o] = static_cast<float>(sum[o]);
}

gamestats selfplaygame(const evaluator& ev, std::uint64_t seed, long number, double lambda, bool oneply, float* g,
                       size_t contactsize) {
    rng r(seed, static_cast<std::uint64_t>(number));
    struct sample {
        board b;
        kind k;
        float v[OUTPUTS];
    };
    std::vector<sample> seq;
    std::vector<play> plays;
    board b = startboard();
    gamestats st;
    float terminal[OUTPUTS];  // of the position after the last one in seq, for its side on roll
    bool first = true;
    for (;;) {
        sample s;
        s.b = b;
        s.k = classify(b);
        ev.evaluate(b, s.v);
        seq.push_back(s);
        if (s.k == kind::bearoff) {
            // The table knows the rest of the game well enough: no need to play it out.
            std::copy(s.v, s.v + OUTPUTS, terminal);
            seq.back().k = kind::bearoff;
            break;
        }
        int d1 = r.die(), d2 = r.die();
        if (first) {
            while (d1 == d2) d2 = r.die();  // the opening roll is never a doublet
            first = false;
        }
        legalplays(b, d1, d2, plays);
        int i = ev.best(plays);
        board after = plays[static_cast<size_t>(i)].after;
        if (gameover(after)) {
            // The mover won: the next position's side on roll lost.
            float mine[OUTPUTS] = {1, 0, 0, 0, 0};
            int res = result(after);
            mine[WINGAMMON] = res >= 2;
            mine[WINBACKGAMMON] = res >= 3;
            flip(mine, terminal);
            break;
        }
        b = swapped(after);
        if (++st.plies >= MAXPLIES) {
            st.cut = true;
            return st;
        }
    }
    // Lambda-returns backwards: G_t = flip((1 - lambda) V_{t+1} + lambda G_{t+1}).
    float G[OUTPUTS], V[OUTPUTS];
    std::copy(terminal, terminal + OUTPUTS, G);
    std::copy(terminal, terminal + OUTPUTS, V);
    bool last = true;
    input x[INPUTS];
    for (size_t t = seq.size(); t-- > 0;) {
        const sample& s = seq[t];
        float target[OUTPUTS];
        if (s.k == kind::bearoff && last) {
            std::copy(s.v, s.v + OUTPUTS, target);
        } else if (oneply && s.k != kind::bearoff) {
            std::vector<play> ahead;
            onerollahead(ev, s.b, ahead, target);
        } else {
            float mix[OUTPUTS];
            for (int o = 0; o < OUTPUTS; ++o) mix[o] = static_cast<float>((1 - lambda) * V[o] + lambda * G[o]);
            flip(mix, target);
        }
        last = false;
        if (s.k != kind::bearoff) {
            int nx = encode(s.b, x);
            if (s.k == kind::contact) backprop(ev.nets().contact, x, nx, target, g);
            else backprop(ev.nets().race, x, nx, target, g + contactsize);
        }
        std::copy(target, target + OUTPUTS, G);
        std::copy(s.v, s.v + OUTPUTS, V);
    }
    return st;
}

void save(const netpair& n, const std::string& path) {
    auto bytes = writenets(n);
    std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            std::fprintf(stderr, "coach-train: cannot write %s\n", tmp.c_str());
            std::exit(1);
        }
    }
    std::filesystem::rename(tmp, path);
}

}  // namespace

int main(int argc, char** argv) {
    options o = parse(argc, argv);
    netpair nets;
    if (!o.from.empty()) {
        std::string error;
        if (!readnetfile(o.from, nets, error)) usage(error.c_str());
    } else {
        nets.contact = net(o.contacthidden);
        nets.race = net(o.racehidden);
        rng r(o.seed, ~0ull);
        initialise(nets.contact, r);
        initialise(nets.race, r);
    }
    layout lay(nets);
    size_t contactsize = 0;
    for (int i = 0; i < 4; ++i) contactsize += lay.sizes[static_cast<size_t>(i)];
    std::vector<float> flat(lay.total), m(lay.total, 0.0f), v(lay.total, 0.0f), sum(lay.total);
    auto gather = [&] {
        size_t at = 0;
        for (size_t p = 0; p < lay.parts.size(); ++p) {
            std::copy(lay.parts[p], lay.parts[p] + lay.sizes[p], flat.begin() + static_cast<long>(at));
            at += lay.sizes[p];
        }
    };
    auto scatter = [&] {
        size_t at = 0;
        for (size_t p = 0; p < lay.parts.size(); ++p) {
            std::copy(flat.begin() + static_cast<long>(at), flat.begin() + static_cast<long>(at + lay.sizes[p]),
                      lay.parts[p]);
            at += lay.sizes[p];
        }
    };
    gather();

    if (!o.snapshots.empty()) std::filesystem::create_directories(o.snapshots);
    std::vector<std::vector<float>> grads(static_cast<size_t>(o.batch), std::vector<float>(lay.total));
    std::vector<gamestats> stats(static_cast<size_t>(o.batch));
    std::fprintf(stderr, "coach-train: seed %llu, %ld games in batches of %d on %d threads, %zu weights\n",
                 static_cast<unsigned long long>(o.seed), o.games, o.batch, o.threads, lay.total);
    std::printf("games,seconds,plies,cut\n");
    auto start = std::chrono::steady_clock::now();
    long played = 0, updates = 0, plies = 0, cut = 0;
    const double beta1 = 0.9, beta2 = 0.999, eps = 1e-8;
    auto table = std::make_shared<const bearofftable>();
    while (played < o.games) {
        int n = static_cast<int>(std::min<long>(o.batch, o.games - played));
        evaluator ev(nets, table);
        std::atomic<int> next{0};
        auto work = [&] {
            for (int k; (k = next.fetch_add(1)) < n;) {
                auto& g = grads[static_cast<size_t>(k)];
                std::fill(g.begin(), g.end(), 0.0f);
                stats[static_cast<size_t>(k)] = selfplaygame(ev, o.seed, played + k, o.lambda, o.oneply, g.data(),
                                                                contactsize);
            }
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < o.threads; ++t) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
        // The batch's gradient and the Adam step, in slices, each slice summed in game order.
        ++updates;
        double progress = static_cast<double>(played) / o.games;
        double lr = o.lr * std::pow(o.lrend / o.lr, progress);
        double c1 = 1 - std::pow(beta1, static_cast<double>(updates));
        double c2 = 1 - std::pow(beta2, static_cast<double>(updates));
        int counted = 0;
        for (int k = 0; k < n; ++k) counted += !stats[static_cast<size_t>(k)].cut;
        float scale = counted ? 1.0f / static_cast<float>(counted) : 0.0f;
        std::atomic<int> slice{0};
        const size_t slices = 64, width = (lay.total + slices - 1) / slices;
        auto step = [&] {
            for (size_t s; (s = static_cast<size_t>(slice.fetch_add(1))) < slices;) {
                size_t lo = s * width, hi = std::min(lay.total, lo + width);
                for (size_t i = lo; i < hi; ++i) {
                    float acc = 0;
                    for (int k = 0; k < n; ++k) acc += grads[static_cast<size_t>(k)][i];
                    float gi = acc * scale;
                    m[i] = static_cast<float>(beta1 * m[i] + (1 - beta1) * gi);
                    v[i] = static_cast<float>(beta2 * v[i] + (1 - beta2) * gi * gi);
                    flat[i] -= static_cast<float>(lr * (m[i] / c1) / (std::sqrt(v[i] / c2) + eps));
                }
            }
        };
        pool.clear();
        for (int t = 1; t < o.threads; ++t) pool.emplace_back(step);
        step();
        for (auto& t : pool) t.join();
        scatter();
        long before = played;
        played += n;
        for (int k = 0; k < n; ++k) {
            plies += stats[static_cast<size_t>(k)].plies;
            cut += stats[static_cast<size_t>(k)].cut;
        }
        const long report = 10000;
        if (played / report != before / report || played == o.games) {
            double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("%ld,%.1f,%.1f,%ld\n", o.before + played, secs, static_cast<double>(plies) / played, cut);
            std::fflush(stdout);
        }
        if (o.every > 0 && !o.snapshots.empty() && (played / o.every != before / o.every))
            save(nets, o.snapshots + "/net-" + std::to_string(o.before + played / o.every * o.every) + ".bin");
    }
    save(nets, o.out);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "coach-train: %ld games in %.0f s on %d threads (%.0f games/s); wrote %s\n", played, secs,
                 o.threads, played / secs, o.out.c_str());
    return 0;
}
