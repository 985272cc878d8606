// One stone at a time: the legal moves of each die, hits, bearing off, the end of a game.
#include "model/rules.h"

#include <cstring>

#include "model/board.h"

namespace model {

short movetable[2][28];
int movesleft = 0;
int usedrow = NOMOVE;
savedpoint savedboard[28];

namespace {

void (*hithook)(int p, int side) = nullptr;
void (*winhook)(int winner, int far) = nullptr;

void cleartable() {
    for (auto& row : movetable)
        for (auto& entry : row) entry = NOMOVE;
}

// The move table holds NOMOVE before main() runs.
const bool tablecleared = (cleartable(), true);

}  // namespace

int furthest(int side) {
    if (board[barpoint(side)].stones > 0) return BARDISTANCE;
    for (int k = 24; k >= 1; --k) {
        // k is the distance from home, so YOU's stones are looked up from the other end: one on
        // point 19 is at distance 6.
        int p = side == ME ? k : 25 - k;
        if (board[p].stones > 0 && board[p].owner == side) return k;
    }
    return 0;
}

int bearoffbarred(int from, int die, int far) {
    // This serves both sides: ME on 4 and YOU on 21 are both at distance 4. testmove asks once the
    // die reaches the tray, so die is at least dist; with far 5 and die 6 a stone on 5 may go off
    // and one on 4 may not.
    int dist = from <= 6 ? from : 25 - from;
    if (far > 6) return 1;
    if (far != dist && die != dist) return 1;
    return 0;
}

void testmove(int dierow, int from, int die, int far) {
    int to;
    if (tomove == ME) {
        to = from - die;
        if (to < 1) to = METRAY;
    } else {
        to = from + die;
        if (to > 24) to = YOUTRAY;
    }
    if (board[from].stones <= 0 || board[from].owner != tomove) return;
    // Two or more opposing stones block the point; a lone one does not, and applymove will hit it.
    if (board[to].owner != tomove && board[to].stones >= 2) return;
    if (to == homepoint(tomove) && bearoffbarred(from, die, far)) return;
    if (far == BARDISTANCE && from != barpoint(tomove)) return;
    movetable[dierow][from] = static_cast<short>(to);
}

void scandie(int dierow, int die) {
    // A used die's row keeps the NOMOVE entries computemoves has just written.
    if (dierow == usedrow) return;
    int far = furthest(tomove);
    testmove(dierow, barpoint(tomove), die, far);
    for (int from = 1; from <= 24; ++from) testmove(dierow, from, die, far);
}

void computemoves() {
    cleartable();
    scandie(0, die1);
    scandie(1, die2);
}

int allblocked() {
    for (auto& row : movetable)
        for (short entry : row)
            if (entry != NOMOVE) return 0;
    return 1;
}

// With ME's rearmost stone on 10 and YOU's at distance 12, on point 13, 10 < 13 is a race. A bar
// distance of 25 on either side makes the test fail.
int nocontact() { return furthest(ME) < 25 - furthest(YOU) ? 1 : 0; }

int meinhome() { return furthest(ME) < 7 ? 1 : 0; }

void applymove(int from, int to) {
    // Only moves the table offers reach here; anything else would break the stone count.
    if (from < 0 || from >= POINTS || to < 0 || to >= POINTS) return;
    if (board[from].stones <= 0 || board[from].owner != tomove) return;
    int other = otherside(tomove);
    // The hit must come first: it empties the point, so the arriving stone is counted from 0 and
    // not added to the opponent's.
    if (board[to].owner == other) hitstone(to, other);
    setpoint(from, board[from].stones - 1, tomove);
    setpoint(to, board[to].stones + 1, tomove);
    // Counted before checkwin because the win hook may not return.
    --movesleft;
    checkwin();
}

void hitstone(int p, int side) {
    if (hithook) hithook(p, side);
    setpoint(p, 0, 0);
    int bar = barpoint(side);
    setpoint(bar, board[bar].stones + 1, side);
}

void checkwin() {
    // The first count that is 0 ends the game: the second is then not computed (nor shown).
    if (mypips() == 0) {
        if (winhook) winhook(ME, furthest(YOU));
        return;
    }
    if (yourpips() == 0 && winhook) winhook(YOU, furthest(ME));
}

void saveboard() {
    // Dice, movesleft and usedrow are not part of the copy; whoever restores it must reset those
    // separately.
    for (int p = 0; p < POINTS; ++p) savedboard[p] = {board[p].stones, board[p].owner};
}

void restoreboard() {
    for (int p = 0; p < POINTS; ++p) {
        board[p].stones = savedboard[p].stones;
        board[p].owner = savedboard[p].owner;
    }
}

void sethithook(void (*hit)(int p, int side)) { hithook = hit; }
void setwinhook(void (*won)(int winner, int far)) { winhook = won; }

void resetrules() {
    cleartable();
    movesleft = 0;
    usedrow = NOMOVE;
    std::memset(savedboard, 0, sizeof savedboard);
    hithook = nullptr;
    winhook = nullptr;
}

}  // namespace model
