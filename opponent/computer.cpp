// The computer's turn, one stone at a time: a blocked roll, the opening reply, the second move
// of a pair, the race, the bar, and then each persona's own order of rules; all of it worked
// out on the thinker's own board and written down as a plan.
#include <algorithm>
#include <iterator>

#include "model/board.h"
#include "model/rules.h"
#include "opponent/opponent.h"
#include "opponent/persona.h"

namespace opponent {

using model::MEBAR;

namespace {

// A pass is two moves plus at most one retry; more calls than this mean the opponent
// made no progress, and ending its turn is better than hanging the game.
constexpr int MAXCALLSPERPASS = 12;

// The record of the persona who plays; the first one's while none is chosen.
const personarecord& who(const thinker& t) {
    return personas[t.persona >= 0 && t.persona < personacount ? t.persona : 0];
}

void addstep(thinker& t, const step& s) {
    if (t.out.count < MAXSTEPS) t.out.steps[t.out.count++] = s;
}

// The first die can be played but the second cannot after it: once per turn the whole roll
// is taken back and planned again with the other die first.
void retry(thinker& t) {
    t.mayretry = 0;
    addstep(t, {stepkind::RETRY, 0, 0, who(t).exclamation, who(t).opener});
    std::copy(std::begin(t.saved.board), std::end(t.saved.board), t.pos.board);
    int d = t.pos.die1;
    t.pos.die1 = t.pos.die2;
    t.pos.die2 = d;
    t.usedrow = model::NOMOVE;
    t.movesleft = 2;
    t.passes = 1;
    clearpending(t);
}

int racemove(thinker& t) {
    return scanhigh(t, bearoff) || scanhigh(t, fromback) || scanhigh(t, crossquarter) ||
           scanhigh(t, raceshape) || scanhigh(t, slotpoint) || scanhigh(t, anymove);
}

}  // namespace

namespace {
// The thinker of a turn not begun: its table is filled at the start of each pass.
thinker newturn(const model::position& pos, int persona, int openingmove) {
    thinker t;
    t.pos = pos;
    t.pos.tomove = model::ME;
    t.saved = t.pos;
    t.persona = persona;
    t.openingmove = openingmove;
    t.movesleft = pos.die1 == pos.die2 ? 4 : 2;
    return t;
}
}  // namespace

thinker startturn(const model::position& pos, int persona, int openingmove) {
    thinker t = newturn(pos, persona, openingmove);
    t.table = model::computemoves(t.pos, t.usedrow);
    return t;
}

void recordmove(thinker& t, int from, int to, int dierow) {
    if (t.out.won) return;
    addstep(t, {stepkind::MOVE, from, to});
    if (model::applymove(t.pos, from, to).winner) t.out.won = true;
    --t.movesleft;
    if (t.movesleft < 2) t.usedrow = dierow;
}

int personamove(thinker& t) {
    if (makepoint(t) || primeplay(t)) return 1;
    if (t.pos.die1 == t.pos.die2)
        return scanlow(t, walktoblot) || scanlow(t, toempty) || scanhigh(t, anymove);
    if (coverpoint(t)) return 1;
    if (model::meinhome(t.pos)) return scanlow(t, bearoff) || scanhigh(t, anymove);
    return who(t).rulelist(t);
}

void computermove(thinker& t) {
    if (model::allblocked(t.table)) {
        if (t.mayretry == 1 && t.pos.die1 != t.pos.die2) {
            retry(t);
            return;
        }
        addstep(t, {stepkind::BLOCKED});
        t.movesleft = 0;
        t.passes = 0;
        return;
    }
    if (openingreply(t)) return;
    if (t.pendingflag) {
        int from = t.pendingfrom, to = t.pendingto;
        clearpending(t);
        recordmove(t, from, to, 1);
        return;
    }
    if (model::nocontact(t.pos)) {
        racemove(t);
        return;
    }
    if (t.pos.board[MEBAR].stones > 0) {
        if (!scanhigh(t, hitblot)) scanhigh(t, anymove);
        return;
    }
    personamove(t);
}

void computerturn(thinker& t) {
    t.passes = t.movesleft == 4 ? 2 : 1;
    clearpending(t);
    while (t.passes > 0 && !t.out.won) {
        t.usedrow = model::NOMOVE;
        t.movesleft = 2;
        int calls = 0;
        do {
            t.table = model::computemoves(t.pos, t.usedrow);
            computermove(t);
            if (++calls >= MAXCALLSPERPASS) {
                t.movesleft = 0;
                t.passes = 0;
            }
        } while (t.movesleft > 0 && !t.out.won);
        --t.passes;
    }
    t.out.after = t.pos;
}

plan chooseplan(const model::position& pos, int persona, int openingmove) {
    thinker t = newturn(pos, persona, openingmove);
    computerturn(t);
    return t.out;
}

}  // namespace opponent
