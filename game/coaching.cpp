#include "game/coaching.h"

#include <cstdio>

#include "coach/hint.h"
#include "display/prompt.h"
#include "slat/slat.h"

namespace game {

namespace {

// The nets and the bear-off table are built when the coach is first asked (a few tenths of a
// second), then kept for the program's run.
const coach::evaluator& evaluator() {
    static const coach::evaluator ev;
    return ev;
}

}  // namespace

void togglecoach(session& s) {
    s.set.coach = 1 - s.set.coach;
    if (s.set.coach) evaluator();
    display::message(s.set.coach ? "The coach is on: it rates each of your moves (V to stop it)."
                                 : "The coach is off.");
    // The menu's prompt clears the row: long enough to be read first.
    slat::delaytenths(15);
}

std::string coachbest(const session& s) {
    const model::position& start = s.turn.saved;
    coach::board b = coach::fromposition(start, model::YOU);
    auto ranked = coach::rankplays(evaluator(), b, start.die1, start.die2);
    return ranked.front().p.count ? ranked.front().move : "no move";
}

void rateturn(session& s) {
    if (!s.set.coach) return;
    const model::position& start = s.turn.saved;
    coach::board b = coach::fromposition(start, model::YOU);
    auto ranked = coach::rankplays(evaluator(), b, start.die1, start.die2);
    if (ranked.size() < 2) return;  // nothing to choose
    coach::board now = coach::fromposition(s.match.pos, model::YOU);
    const coach::rankedplay* yours = nullptr;
    for (const coach::rankedplay& r : ranked)
        if (r.p.after == now) yours = &r;
    char text[128];
    if (!yours) {
        std::snprintf(text, sizeof text, "Coach: best was %s; yours is not among the plays it knows.",
                      ranked.front().move.c_str());
    } else {
        double cost = ranked.front().equity - yours->equity;
        s.coaching.lost += cost;
        ++s.coaching.moves;
        if (yours == &ranked.front() || cost < 0.0005)
            std::snprintf(text, sizeof text, "Coach: %s was the best play.", yours->move.c_str());
        else
            std::snprintf(text, sizeof text, "%sCoach: best was %s; yours cost %.3f^0", cost >= BLUNDER ? "^3" : "",
                          ranked.front().move.c_str(), cost);
    }
    display::message(text);
    slat::delaytenths(25);
}

void showerrorrate(session& s) {
    if (s.set.coach && s.coaching.moves > 0) {
        char text[128];
        std::snprintf(text, sizeof text, "Coach: your error rate this game, %.1f thousandths a move over %d moves.",
                      1000 * s.coaching.lost / s.coaching.moves, s.coaching.moves);
        display::message(text);
        slat::delaytenths(30);
    }
    s.coaching = {};
}

}  // namespace game
