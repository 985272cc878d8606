// How the computer picks one stone move: one scanner that walks the move table in a fixed
// order and plays the first candidate a rule accepts, the rules themselves, and the routines
// that make points, cover blots and play behind a prime.
#include "model/board.h"
#include "model/rules.h"
#include "opponent/opponent.h"

namespace opponent {

using model::ME;
using model::MEBAR;
using model::METRAY;
using model::NOMOVE;
using model::YOU;
using model::YOUBAR;

namespace {
int stones(const thinker& t, int p) { return t.pos.board[p].stones; }
int owner(const thinker& t, int p) { return t.pos.board[p].owner; }
bool isblot(const thinker& t, int p) { return stones(t, p) == 1; }
}  // namespace

void setpending(thinker& t, int from, int to) {
    t.pendingfrom = from;
    t.pendingto = to;
    t.pendingflag = 1;
}

void clearpending(thinker& t) { t.pendingflag = 0; }

int scan(thinker& t, moverule rule, direction d) {
    // The upward walk ends at point 24; only the downward one starts from the bar.
    const int first = d == direction::LOW ? 1 : MEBAR;
    const int count = d == direction::LOW ? 24 : MEBAR;
    const int stepby = d == direction::LOW ? 1 : -1;
    for (int row = 0; row < 2; ++row)
        for (int k = 0, from = first; k < count; ++k, from += stepby) {
            int to = t.table.to[row][from];
            if (to != NOMOVE && rule(t, from, to)) {
                recordmove(t, from, to, row);
                return 1;
            }
        }
    return 0;
}

int scanpairs(thinker& t, pairrule rule) {
    // A pair needs both dice; once one is used the second move is already decided or free.
    if (t.pendingflag) return 0;
    for (int from1 = 1; from1 <= MEBAR; ++from1) {
        int to1 = t.table.to[0][from1];
        if (to1 == NOMOVE) continue;
        for (int from2 = 1; from2 <= MEBAR; ++from2) {
            int to2 = t.table.to[1][from2];
            if (to2 == NOMOVE) continue;
            if (rule(t, from1, to1, from2, to2)) {
                recordmove(t, from1, to1, 0);
                return 1;
            }
        }
    }
    return 0;
}

// ---- Board tests ----

int manyblots(const thinker& t) {
    int n = 0;
    for (int p = 1; p <= 24; ++p)
        if (owner(t, p) == ME && stones(t, p) == 1) ++n;
    return n >= 3;
}

int yourblots(const thinker& t) {
    int n = 0;
    for (int p = 18; p <= 24; ++p)
        if (owner(t, p) == YOU && stones(t, p) == 1) ++n;
    return n >= 3;
}

int strongboard(const thinker& t) {
    int made = 0;
    for (int p = 4; p <= 9; ++p)
        if (owner(t, p) == ME && stones(t, p) >= 2) ++made;
    if (made >= 5) return 1;
    int homemade = 0, homeblots = 0;
    for (int p = 1; p <= 6; ++p) {
        if (owner(t, p) != ME) continue;
        if (stones(t, p) >= 2)
            ++homemade;
        else
            ++homeblots;
    }
    return homemade >= 4 && homeblots <= 1;
}

int shotdistance(const thinker& t, int p) {
    // A stone borne off can never be hit.
    if (p > MEBAR) return 7;
    for (int d = 1; p - d >= 1; ++d)
        if (owner(t, p - d) == YOU) return d;
    return 7;
}

int leavesshot(const thinker& t, int p) {
    return p <= 12 && stones(t, p) == 2 && shotdistance(t, p) <= 6;
}

int entryzone(const thinker& t, int p) {
    return p <= 6 && (owner(t, p) == YOU || stones(t, YOUBAR) > 0);
}

// ---- Single-move rules ----

int hitblot(const thinker& t, int, int to) { return owner(t, to) == YOU; }

int hitdeep(const thinker& t, int, int to) { return to >= 18 && owner(t, to) == YOU; }

int coverblot(const thinker& t, int from, int to) {
    return from >= 8 && stones(t, to) == 1 && owner(t, to) == ME;
}

int safemove(const thinker& t, int from, int to) {
    return !entryzone(t, to) && stones(t, from) != 2 && stones(t, to) <= 1 &&
           shotdistance(t, to) >= 7;
}

int safeshift(const thinker& t, int from, int to) {
    return !leavesshot(t, from) &&
           (stones(t, from) == 1 || (owner(t, to) == ME && stones(t, to) <= 3));
}

int slotpoint(const thinker& t, int from, int to) {
    return !leavesshot(t, from) && !entryzone(t, to) && stones(t, from) >= 2 &&
           stones(t, to) == 0;
}

int fromoutfield(const thinker&, int from, int) { return from >= 10 && from <= 18; }

int toempty(const thinker& t, int, int to) { return stones(t, to) == 0; }

int walktoblot(const thinker& t, int from, int to) {
    // A stone borne off walks nowhere: the walk would leave the board.
    if (to == METRAY || to >= from) return 0;
    int step = from - to;
    int budget = t.passes * t.movesleft;
    int q = from;
    for (int k = 0; k < budget; ++k) {
        q -= step;
        if (q < 1) return 0;
        if (stones(t, q) == 0) continue;
        if (stones(t, q) == 1) return 1;
        if (owner(t, q) == YOU) return 0;
    }
    return 0;
}

int bearoff(const thinker&, int, int to) { return to == METRAY; }

int fromback(const thinker&, int from, int) { return from >= 20; }

int crossquarter(const thinker&, int from, int to) {
    if (from < 7) return 0;
    return (from >= 19 && to <= 18) || (from >= 13 && to <= 12) || (from >= 7 && to <= 6);
}

int raceshape(const thinker&, int from, int to) {
    if (from < 7) return 0;
    int f = from % 6, r = to % 6;
    return f == 0 || f == 5 || r == 0 || r == 1 || r == 2;
}

int anymove(const thinker&, int, int) { return 1; }

int covertarget(const thinker& t, int from, int to) {
    return to == t.targetpoint && owner(t, t.targetpoint) == ME && stones(t, from) != 2;
}

int beyondtarget(const thinker& t, int from, int) { return from > t.targetpoint; }

int beyondtoblot(const thinker& t, int from, int to) {
    return from > t.targetpoint && isblot(t, to);
}

// ---- Pair rules ----

int combotoblot(thinker& t, int, int to1, int from2, int to2) {
    clearpending(t);
    if (stones(t, to2) == 1 && to1 == from2) setpending(t, from2, to2);
    return t.pendingflag;
}

int makepointpair(thinker& t, int from1, int to1, int from2, int to2) {
    clearpending(t);
    bool doublet = t.pos.die1 == t.pos.die2;
    if (doublet && stones(t, from1) < 2) return 0;
    if (to1 == t.targetpoint && to2 == t.targetpoint) setpending(t, from2, to2);
    if (doublet) return t.pendingflag;
    if ((from2 <= 7 && stones(t, from2) == 2) || (from1 <= 7 && stones(t, from1) == 2))
        clearpending(t);
    return t.pendingflag;
}

// ---- Routines ----

const int makelist[12] = {7, 5, 8, 6, 4, 9, 24, 22, 20, 3, 2, 1};
const int coverlist[12] = {7, 5, 8, 6, 4, 9, 24, 22, 20, 3, 2, 1};

int makepoint(thinker& t) {
    for (int p : makelist) {
        t.targetpoint = p;
        if (stones(t, p) <= 1 && scanpairs(t, makepointpair)) return 1;
    }
    return 0;
}

int coverpoint(thinker& t) {
    for (int p : coverlist) {
        if (stones(t, p) != 1) continue;
        t.targetpoint = p;
        if (scanlow(t, covertarget)) return 1;
    }
    return 0;
}

int comeover(thinker& t) {
    return scanhigh(t, beyondtoblot) || scanlow(t, beyondtarget) || scanhigh(t, anymove);
}

int primeat(const thinker& t, int p) {
    int made = 0;
    for (int q = p; q > p - 6 && q >= 1; --q)
        if (owner(t, q) == ME && stones(t, q) >= 2) ++made;
    return made >= 5;
}

int primeplay(thinker& t) {
    for (int p = 12; p >= 6; --p)
        if (primeat(t, p)) {
            t.targetpoint = p;
            return comeover(t);
        }
    return 0;
}

}  // namespace opponent
