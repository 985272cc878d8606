// The evaluator one roll ahead (1-ply), for the benchmarks: what a lookahead would be worth in
// strength (coach-bench --ply 1) and what it would cost in time (coach-speed --ply 1).  The
// plays best at 0-ply, at most KEEP of them and none more than CUT below the best (the filter
// GNU Backgammon's defaults use before looking deeper), are each valued by the average over
// the other side's 21 rolls of its best reply at 0-ply.
#pragma once

#include <algorithm>
#include <vector>

#include "coach/evaluator.h"

namespace coach {

class lookahead {
public:
    static constexpr int KEEP = 8;
    static constexpr float CUT = 0.16f;

    // The mover's chances after a play, one roll ahead (a finished game exactly).
    void after(const evaluator& ev, const board& after, float out[OUTPUTS]) {
        if (gameover(after)) {
            ev.afterplay(after, out);
            return;
        }
        board theirs = swapped(after);
        double sum[OUTPUTS] = {};
        for (int d1 = 1; d1 <= 6; ++d1)
            for (int d2 = d1; d2 <= 6; ++d2) {
                legalplays(theirs, d1, d2, replies_);
                float best[OUTPUTS] = {}, top = -1e9f;
                for (const play& r : replies_) {
                    float v[OUTPUTS];
                    ev.afterplay(r.after, v);
                    float e = equity(v);
                    if (e > top) {
                        top = e;
                        std::copy(v, v + OUTPUTS, best);
                    }
                }
                float mine[OUTPUTS];
                flip(best, mine);
                double w = d1 == d2 ? 1.0 / 36 : 2.0 / 36;
                for (int o = 0; o < OUTPUTS; ++o) sum[o] += w * mine[o];
            }
        for (int o = 0; o < OUTPUTS; ++o) out[o] = static_cast<float>(sum[o]);
    }

    // The index in plays (never empty) of the best one, one roll ahead.
    int best(const evaluator& ev, const std::vector<play>& plays) {
        if (plays.size() == 1) return 0;
        equities_.resize(plays.size());
        int top = ev.best(plays, equities_.data());
        order_.clear();
        for (size_t i = 0; i < plays.size(); ++i)
            if (equities_[i] >= equities_[static_cast<size_t>(top)] - CUT) order_.push_back(static_cast<int>(i));
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            return equities_[static_cast<size_t>(a)] > equities_[static_cast<size_t>(b)];
        });
        if (order_.size() > static_cast<size_t>(KEEP)) order_.resize(static_cast<size_t>(KEEP));
        int chosen = order_[0];
        float most = -1e9f;
        for (int i : order_) {
            float v[OUTPUTS];
            after(ev, plays[static_cast<size_t>(i)].after, v);
            float e = equity(v);
            if (e > most) {
                most = e;
                chosen = i;
            }
        }
        return chosen;
    }

private:
    std::vector<play> replies_;
    std::vector<float> equities_;
    std::vector<int> order_;
};

}  // namespace coach
