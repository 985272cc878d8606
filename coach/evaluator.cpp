#include "coach/evaluator.h"

#include <algorithm>

namespace coach {

kind classify(const board& b) {
    if (bothhome(b)) return kind::bearoff;
    return nocontact(b) ? kind::race : kind::contact;
}

evaluator::evaluator(netpair nets, std::shared_ptr<const bearofftable> table)
    : nets_(std::move(nets)), table_(table ? std::move(table) : std::make_shared<const bearofftable>()) {}

void evaluator::evaluate(const board& b, float out[OUTPUTS]) const {
    if (gameover(b)) {
        float mine[OUTPUTS] = {1, 0, 0, 0, 0};
        int r = result(b);
        mine[WINGAMMON] = r >= 2;
        mine[WINBACKGAMMON] = r >= 3;
        if (winner(b) == 0) {
            for (int i = 0; i < OUTPUTS; ++i) out[i] = mine[i];
        } else {
            flip(mine, out);
        }
        return;
    }
    switch (classify(b)) {
    case kind::bearoff:
        table_->evaluate(b, out);
        return;
    case kind::race:
        nets_.race.forward(b, out);
        // A race cannot end in a backgammon once the loser is past the winner's home board,
        // nor in a gammon once a stone is off.
        if (b.side[1][OFF]) out[WINGAMMON] = 0;
        if (b.side[0][OFF]) out[LOSEGAMMON] = 0;
        break;
    case kind::contact:
        nets_.contact.forward(b, out);
        break;
    }
    // Nets give each chance on its own; a gammon counts among the wins, a backgammon among the
    // gammons.
    out[WINGAMMON] = std::min(out[WINGAMMON], out[WIN]);
    out[WINBACKGAMMON] = std::min(out[WINBACKGAMMON], out[WINGAMMON]);
    out[LOSEGAMMON] = std::min(out[LOSEGAMMON], 1.0f - out[WIN]);
    out[LOSEBACKGAMMON] = std::min(out[LOSEBACKGAMMON], out[LOSEGAMMON]);
}

void evaluator::afterplay(const board& after, float out[OUTPUTS]) const {
    float theirs[OUTPUTS];
    evaluate(swapped(after), theirs);
    flip(theirs, out);
}

int evaluator::best(const std::vector<play>& plays, float* equities) const {
    int best = 0;
    float top = -1e9f;
    for (size_t i = 0; i < plays.size(); ++i) {
        float p[OUTPUTS];
        afterplay(plays[i].after, p);
        float e = equity(p);
        if (equities) equities[i] = e;
        if (e > top) {
            top = e;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace coach
