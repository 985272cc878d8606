// How the computer picks one stone move: scanners that walk the move table in a fixed order
// and play the first candidate a rule accepts, the rules themselves, and the routines that
// make points, cover blots and play behind a prime.
#include "model/board.h"
#include "model/rules.h"
#include "opponent/opponent.h"

namespace opponent {

using model::board;
using model::ME;
using model::MEBAR;
using model::METRAY;
using model::movetable;
using model::NOMOVE;
using model::YOU;
using model::YOUBAR;

// Each scan offers the moves in movetable to a rule and hands the first one accepted to
// recordmove, so a rule only judges and the scan's direction settles ties. Two pieces of shared
// state link the parts. A pair rule stores the second move of its pair as pending, because
// scanpairs plays only the first, and a routine sets targetpoint before it scans with the rules
// that read it. The rules see the board as it is before the move, with the moving stone still on
// its source.
int pendingflag = 0, pendingfrom = 0, pendingto = 0;
int targetpoint = 0;

namespace {
int stones(int p) { return board[p].stones; }
int owner(int p) { return board[p].owner; }
bool isblot(int p) { return stones(p) == 1; }
}  // namespace

void setpending(int from, int to) {
    pendingfrom = from;
    pendingto = to;
    pendingflag = 1;
}

// Only the flag falls; pendingfrom and pendingto keep their old values and mean nothing until it
// is 1 again.
void clearpending() { pendingflag = 0; }

int scanlow(moverule rule) {
    // Row 0 is finished before row 1 begins, so its move from 24 is preferred to a row-1 move from
    // 1.
    for (int row = 0; row < 2; ++row)
        for (int from = 1; from <= 24; ++from) {
            int to = movetable[row][from];
            if (to != NOMOVE && rule(from, to)) {
                recordmove(from, to, row);
                return 1;
            }
        }
    return 0;
}

int scanhigh(moverule rule) {
    for (int row = 0; row < 2; ++row)
        for (int from = MEBAR; from >= 1; --from) {
            int to = movetable[row][from];
            if (to != NOMOVE && rule(from, to)) {
                recordmove(from, to, row);
                return 1;
            }
        }
    return 0;
}

int scanpairs(pairrule rule) {
    // A pair needs both dice; once one is used the second move is already decided or free.
    if (pendingflag) return 0;
    for (int from1 = 1; from1 <= MEBAR; ++from1) {
        int to1 = movetable[0][from1];
        if (to1 == NOMOVE) continue;
        for (int from2 = 1; from2 <= MEBAR; ++from2) {
            int to2 = movetable[1][from2];
            if (to2 == NOMOVE) continue;
            if (rule(from1, to1, from2, to2)) {
                recordmove(from1, to1, 0);
                return 1;
            }
        }
    }
    return 0;
}

// ---- Board tests ----

int manyblots() {
    int n = 0;
    for (int p = 1; p <= 24; ++p)
        if (owner(p) == ME && stones(p) == 1) ++n;
    return n >= 3;
}

int yourblots() {
    int n = 0;
    for (int p = 18; p <= 24; ++p)
        if (owner(p) == YOU && stones(p) == 1) ++n;
    return n >= 3;
}

int strongboard() {
    int made = 0;
    for (int p = 4; p <= 9; ++p)
        if (owner(p) == ME && stones(p) >= 2) ++made;
    if (made >= 5) return 1;
    int homemade = 0, homeblots = 0;
    for (int p = 1; p <= 6; ++p) {
        // The else below counts a point of ME without a pair as a blot, so an emptied point must
        // not keep ME as its owner.
        if (owner(p) != ME) continue;
        if (stones(p) >= 2)
            ++homemade;
        else
            ++homeblots;
    }
    return homemade >= 4 && homeblots <= 1;
}

int shotdistance(int p) {
    // A stone borne off can never be hit.
    if (p > MEBAR) return 7;
    // The result can exceed 7: from 20 to a stone on 10 it is 10. Callers therefore compare with
    // <= 6 or >= 7, never with 7 alone.
    for (int d = 1; p - d >= 1; ++d)
        if (owner(p - d) == YOU) return d;
    return 7;
}

int leavesshot(int p) { return p <= 12 && stones(p) == 2 && shotdistance(p) <= 6; }

int entryzone(int p) { return p <= 6 && (owner(p) == YOU || stones(YOUBAR) > 0); }

// ---- Single-move rules ----

int hitblot(int, int to) { return owner(to) == YOU; }

int hitdeep(int, int to) { return to >= 18 && owner(to) == YOU; }

int coverblot(int from, int to) { return from >= 8 && stones(to) == 1 && owner(to) == ME; }

int safemove(int from, int to) {
    // The owner of the destination is not asked, so a lone stone of YOU may be hit here as well as
    // one of ME covered.
    return !entryzone(to) && stones(from) != 2 && stones(to) <= 1 && shotdistance(to) >= 7;
}

int safeshift(int from, int to) {
    return !leavesshot(from) && (stones(from) == 1 || (owner(to) == ME && stones(to) <= 3));
}

int slotpoint(int from, int to) {
    return !leavesshot(from) && !entryzone(to) && stones(from) >= 2 && stones(to) == 0;
}

int fromoutfield(int from, int) { return from >= 10 && from <= 18; }

int toempty(int, int to) { return stones(to) == 0; }

int walktoblot(int from, int to) {
    // A stone borne off walks nowhere: the walk would leave the board.
    if (to == METRAY || to >= from) return 0;
    int step = from - to;
    // With passes and movesleft both 2 this is four steps: a 3 from 20 looks at 17, 14, 11 and 8.
    int budget = passes * model::movesleft;
    int q = from;
    for (int k = 0; k < budget; ++k) {
        q -= step;
        if (q < 1) return 0;
        if (stones(q) == 0) continue;
        // A lone stone of either side ends the walk with success. This comes before the owner
        // test, so that only two or more stones of YOU block; a stack of ME is stepped over.
        if (stones(q) == 1) return 1;
        if (owner(q) == YOU) return 0;
    }
    return 0;
}

int bearoff(int, int to) { return to == METRAY; }

int fromback(int from, int) { return from >= 20; }

int crossquarter(int from, int to) {
    if (from < 7) return 0;
    return (from >= 19 && to <= 18) || (from >= 13 && to <= 12) || (from >= 7 && to <= 6);
}

int raceshape(int from, int to) {
    if (from < 7) return 0;
    // Sources 11, 12, 17, 18, 23 and 24 pass whatever the destination. From 10, a move to 8 passes
    // (8 % 6 is 2) but one to 9 does not.
    int f = from % 6, t = to % 6;
    return f == 0 || f == 5 || t == 0 || t == 1 || t == 2;
}

int anymove(int, int) { return 1; }

int covertarget(int from, int to) {
    return to == targetpoint && owner(targetpoint) == ME && stones(from) != 2;
}

int beyondtarget(int from, int) { return from > targetpoint; }

int beyondtoblot(int from, int to) { return from > targetpoint && isblot(to); }

// ---- Pair rules ----

int combotoblot(int, int to1, int from2, int to2) {
    // The flag is also the answer, so one left from an earlier pair would make this pair look
    // accepted.
    clearpending();
    if (stones(to2) == 1 && to1 == from2) setpending(from2, to2);
    return pendingflag;
}

int makepointpair(int from1, int to1, int from2, int to2) {
    clearpending();
    bool doublet = model::die1 == model::die2;
    if (doublet && stones(from1) < 2) return 0;
    if (to1 == targetpoint && to2 == targetpoint) setpending(from2, to2);
    if (doublet) return pendingflag;
    // This takes back the pending move just set. Making 5 from 8 and 6 is refused when 6 holds
    // exactly two stones, as it would break one point to make another. A doublet has already
    // returned above.
    if ((from2 <= 7 && stones(from2) == 2) || (from1 <= 7 && stones(from1) == 2)) clearpending();
    return pendingflag;
}

// ---- Routines ----

const int makelist[12] = {7, 5, 8, 6, 4, 9, 24, 22, 20, 3, 2, 1};
const int coverlist[12] = {7, 5, 8, 6, 4, 9, 24, 22, 20, 3, 2, 1};

int makepoint() {
    for (int t : makelist) {
        targetpoint = t;
        // A lone stone of YOU on the point does not rule it out. While a move is pending scanpairs
        // refuses every target, and targetpoint ends at 1, the last in the list.
        if (stones(t) <= 1 && scanpairs(makepointpair)) return 1;
    }
    return 0;
}

int coverpoint() {
    for (int t : coverlist) {
        // This lets blots of both sides through; covertarget then turns down those of YOU.
        if (stones(t) != 1) continue;
        targetpoint = t;
        if (scanlow(covertarget)) return 1;
    }
    return 0;
}

int comeover() {
    return scanhigh(beyondtoblot) || scanlow(beyondtarget) || scanhigh(anymove);
}

int primeat(int p) {
    int made = 0;
    // One gap is allowed anywhere, p included: with 7 to 11 made, p = 12 already counts five.
    for (int q = p; q > p - 6 && q >= 1; --q)
        if (owner(q) == ME && stones(q) >= 2) ++made;
    return made >= 5;
}

int primeplay() {
    // The highest p that qualifies wins, and targetpoint must be set before comeover, whose rules
    // measure from it.
    for (int p = 12; p >= 6; --p)
        if (primeat(p)) {
            targetpoint = p;
            return comeover();
        }
    return 0;
}

}  // namespace opponent
