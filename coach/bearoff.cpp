#include "coach/bearoff.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace coach {

namespace {

constexpr int P = bearofftable::POSITIONS;
constexpr int T = bearofftable::TURNS;
constexpr int DONE = -1;  // no turn left to play: the aim is reached

// choose[n][k] for n up to 21.
struct binomials {
    int c[22][7] = {};
    constexpr binomials() {
        for (int n = 0; n <= 21; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= 6 && k <= n; ++k) c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
        }
    }
};
constexpr binomials choose;

using home = std::array<std::uint8_t, 6>;

home unrank(int r) {
    // The inverse of index(): the zeros of the 21-bit stars-and-bars string, greedily.
    home h{};
    int z[7];
    for (int k = 6; k >= 1; --k) {
        int n = k - 1;
        while (n + 1 <= 20 && choose.c[n + 1][k] <= r) ++n;
        z[k] = n;
        r -= choose.c[n][k];
    }
    int prev = -1;
    for (int k = 1; k <= 6; ++k) {
        h[k - 1] = static_cast<std::uint8_t>(z[k] - prev - 1);
        prev = z[k];
    }
    return h;
}

int pipsof(const home& h) {
    int n = 0;
    for (int i = 0; i < 6; ++i) n += (i + 1) * h[i];
    return n;
}

// The result of moving one stone from point `from` (1 to 6) with `die`, or -2 when the die
// cannot move that stone.  `firstoff`: bearing a stone off ends the count (DONE).
int stepfrom(const home& h, int from, int die, bool firstoff) {
    if (!h[from - 1]) return -2;
    int to = from - die;
    if (to < 0)
        for (int i = from + 1; i <= 6; ++i)
            if (h[i - 1]) return -2;
    home n = h;
    --n[from - 1];
    if (to > 0) {
        ++n[to - 1];
    } else if (firstoff) {
        return DONE;
    }
    int left = 0;
    for (auto c : n) left += c;
    return left ? bearofftable::index(n.data()) : DONE;
}

// One dynamic programme for either aim: the chances of the number of turns, and the moves
// that make the average least.
struct builder {
    bool firstoff;
    std::vector<float> dist;    // P x T
    std::vector<float> mean;    // P
    // after[d][k][p]: the least average left after playing k more steps of d from p, and the
    // position reached (DONE when the aim was reached on the way).
    std::vector<float> aftermean[6][4];
    std::vector<int> afterpos[6][4];

    float meanof(int p) const { return p == DONE ? 0.0f : mean[p]; }

    // The best of the single steps of d from p, each followed by the best k-1 further steps.
    void beststep(const home& h, int d, int k, float& m, int& q) const {
        m = 1e30f;
        q = DONE;
        bool any = false;
        for (int from = 6; from >= 1; --from) {
            int r = stepfrom(h, from, d, firstoff);
            if (r == -2) continue;
            any = true;
            float v;
            int reach;
            if (r == DONE) {
                v = 0.0f;
                reach = DONE;
            } else if (k == 1) {
                v = mean[r];
                reach = r;
            } else {
                v = aftermean[d - 1][k - 1][r];
                reach = afterpos[d - 1][k - 1][r];
            }
            if (v < m) {
                m = v;
                q = reach;
            }
        }
        if (!any) {  // nothing left to move: the aim was reached already
            m = 0.0f;
            q = DONE;
        }
    }

    explicit builder(bool f) : firstoff(f), dist(static_cast<size_t>(P) * T, 0.0f), mean(P, 0.0f) {
        for (auto& row : aftermean)
            for (auto& v : row) v.assign(P, 0.0f);
        for (auto& row : afterpos)
            for (auto& v : row) v.assign(P, DONE);
        // Every step lowers the pips, so positions in order of pips find their successors done.
        std::vector<int> order(P);
        std::vector<int> pipcount(P);
        for (int p = 0; p < P; ++p) {
            order[p] = p;
            pipcount[p] = pipsof(unrank(p));
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return pipcount[a] < pipcount[b]; });
        for (int p : order) {
            home h = unrank(p);
            float* dp = &dist[static_cast<size_t>(p) * T];
            if (pipcount[p] == 0) {
                dp[0] = 1.0f;  // nothing left: no turn needed
            } else {
                float m = 1.0f;
                for (int a = 1; a <= 6; ++a)
                    for (int b = a; b <= 6; ++b) {
                        float chance = (a == b ? 1.0f : 2.0f) / 36.0f;
                        int q = roll(h, a, b);
                        m += chance * meanof(q);
                        if (q == DONE) {
                            dp[1] += chance;
                        } else {
                            const float* dq = &dist[static_cast<size_t>(q) * T];
                            for (int t = 0; t + 1 < T; ++t) dp[t + 1] += chance * dq[t];
                            dp[T - 1] += chance * dq[T - 1];
                        }
                    }
                mean[p] = m;
            }
            for (int d = 1; d <= 6; ++d)
                for (int k = 1; k <= 3; ++k) beststep(h, d, k, aftermean[d - 1][k][p], afterpos[d - 1][k][p]);
        }
    }

    // The position the best play of a roll leaves.
    int roll(const home& h, int a, int b) const {
        float m;
        int q;
        if (a == b) {
            beststep(h, a, 4, m, q);
            return q;
        }
        // Either die first, then the best step of the other (any die can always be played
        // while stones are left, so both are played).
        float best = 1e30f;
        int bestq = DONE;
        for (int order = 0; order < 2; ++order) {
            int first = order ? b : a, second = order ? a : b;
            for (int from = 6; from >= 1; --from) {
                int r = stepfrom(h, from, first, firstoff);
                if (r == -2) continue;
                float v;
                int reach;
                if (r == DONE) {
                    v = 0.0f;
                    reach = DONE;
                } else {
                    v = aftermean[second - 1][1][r];
                    reach = afterpos[second - 1][1][r];
                }
                if (v < best) {
                    best = v;
                    bestq = reach;
                }
            }
        }
        return bestq;
    }
};

std::vector<std::uint16_t> quantised(const std::vector<float>& dist) {
    std::vector<std::uint16_t> q(dist.size());
    for (size_t i = 0; i < dist.size(); ++i)
        // Rounded half up by hand, exactly as lround would for these non-negative values
        // (a float plus a half is exact in double), so the maths library is not linked in.
        q[i] = static_cast<std::uint16_t>(static_cast<double>(std::clamp(dist[i], 0.0f, 1.0f) * 65535.0f) + 0.5);
    return q;
}

}  // namespace

int bearofftable::index(const std::uint8_t* h) {
    // The 21-character string of each point's stones as ones, each point closed by a zero,
    // the unused stones as ones at the end: the places of its six zeros, ranked.
    int r = 0, z = -1;
    for (int k = 1; k <= 6; ++k) {
        z += h[k - 1] + 1;
        r += choose.c[z][k];
    }
    return r;
}

bearofftable::bearofftable() {
    finishes = quantised(builder(false).dist);
    firsts = quantised(builder(true).dist);
}

double bearofftable::meanturns(int position) const {
    const std::uint16_t* d = finish(position);
    double m = 0;
    for (int t = 0; t < TURNS; ++t) m += t * (d[t] / 65535.0);
    return m;
}

void bearofftable::evaluate(const board& b, float out[5]) const {
    const std::uint16_t* f[2];
    const std::uint16_t* g[2];
    for (int s = 0; s < 2; ++s) {
        int p = index(&b.side[s][1]);
        f[s] = finish(p);
        g[s] = first(p);
    }
    // The side on roll finishing in its turn i beats the other unless that one finished in
    // fewer turns; the tail sums are of the other's chances of needing at least i turns.
    double win = 0, wingammon = 0, losegammon = 0;
    double tail = 1.0, firsttail = 1.0;  // P(other needs >= i turns), to the first stone
    double mine = 1.0;                   // P(side on roll's first stone needs > j turns)
    for (int i = 0; i < TURNS; ++i) {
        double pi = f[0][i] / 65535.0, pj = f[1][i] / 65535.0;
        win += pi * tail;
        wingammon += pi * firsttail;
        tail -= pj;
        firsttail -= g[1][i] / 65535.0;
        mine -= g[0][i] / 65535.0;
        losegammon += pj * std::max(0.0, mine);
    }
    double total = 0;
    for (int i = 0; i < TURNS; ++i) total += f[0][i] / 65535.0;
    win = std::clamp(win / total, 0.0, 1.0);
    out[0] = static_cast<float>(win);
    out[1] = b.side[1][OFF] == 0 ? static_cast<float>(std::clamp(wingammon, 0.0, win)) : 0.0f;
    out[2] = 0.0f;
    out[3] = b.side[0][OFF] == 0 ? static_cast<float>(std::clamp(losegammon, 0.0, 1.0 - win)) : 0.0f;
    out[4] = 0.0f;
}

}  // namespace coach
