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

namespace {

// The chances of `side` on roll in the position as it stands, before its roll.
void chancesof(const session& s, int side, float p[coach::OUTPUTS]) {
    evaluator().evaluate(coach::fromposition(s.match.pos, side), p);
}

bool judging(const session& s) { return s.set.coach && s.match.length == 0; }

void say(const char* text) {
    display::message(text);
    slat::delaytenths(25);
}

}  // namespace

std::string judgedouble(const session& s) {
    if (!judging(s)) return "";
    float p[coach::OUTPUTS];
    chancesof(s, model::YOU, p);
    char text[128];
    const double e = coach::equity(p);
    switch (coach::cubeadvice(p)) {
    case coach::cubeverdict::nodouble:
        std::snprintf(text, sizeof text, "^3Coach: too soon to double (your equity %+.3f)^0", e);
        break;
    case coach::cubeverdict::doubletake:
    case coach::cubeverdict::doublepass:
        std::snprintf(text, sizeof text, "Coach: a good double (your equity %+.3f)", e);
        break;
    case coach::cubeverdict::toogood:
        std::snprintf(text, sizeof text, "^3Coach: too good to double, play on (%+.3f)^0", e);
        break;
    }
    return text;
}

void judgeanswer(session& s, bool took) {
    if (!judging(s)) return;
    float p[coach::OUTPUTS];
    chancesof(s, model::ME, p);
    const coach::cubeverdict v = coach::cubeadvice(p);
    const bool take = v == coach::cubeverdict::nodouble || v == coach::cubeverdict::doubletake;
    char text[128];
    std::snprintf(text, sizeof text, "%sCoach: %s was right (my equity %+.3f).%s", take == took ? "" : "^3",
                  take ? "a take" : "a pass", static_cast<double>(coach::equity(p)), take == took ? "" : "^0");
    say(text);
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
