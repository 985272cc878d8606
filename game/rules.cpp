// One stone at a time: the legal moves of each die, hits, bearing off, the end of a game.
#include "game/rules.h"

#include <cstdio>
#include <cstring>

#include "display/render.h"
#include "game/board.h"
#include "game/endgame.h"
#include "slat/slat.h"

namespace game {

// The result is a distance from bearing off: the computer's index as it stands, the player's
// mirrored, so a player's stone on index 19 counts 6. The bar counts 25 and an empty side 0.
int furthest(int side) {
    if (board[barpoint(side)].stones > 0) return 25;
    for (int k = 24; k >= 1; --k) {
        int p = side == ME ? k : 25 - k;
        if (board[p].stones > 0 && board[p].owner == side) return k;
    }
    return 0;
}

// With the furthest stone on 5, a stone on 3 may leave with a 3 but not with a 4; the stone on 5
// itself may leave with a 6.
int bearoffbarred(int from, int die, int far) {
    int dist = from <= 6 ? from : 25 - from;
    if (far > 6) return 1;
    if (far != dist && die != dist) return 1;
    return 0;
}

// The computer moves down and the player up; running off the board becomes tray 27 or 26. A
// refused move writes nothing, so its entry stays NOMOVE.
void testmove(int dierow, int from, int die, int far) {
    int to;
    if (tomove == ME) {
        to = from - die;
        if (to < 1) to = 27;
    } else {
        to = from + die;
        if (to > 24) to = 26;
    }
    if (board[from].stones <= 0 || board[from].owner != tomove) return;
    if (board[to].owner != tomove && board[to].stones >= 2) return;
    if (to == homepoint(tomove) && bearoffbarred(from, die, far)) return;
    // far is 25 only while a stone is on the bar, and then no other stone may move.
    if (far == 25 && from != barpoint(tomove)) return;
    movetable[dierow][from] = static_cast<short>(to);
}

void scandie(int dierow, int die) {
    // A row already played stays all NOMOVE, since computemoves has just cleared it.
    if (dierow == usedrow) return;
    int far = furthest(tomove);
    testmove(dierow, barpoint(tomove), die, far);
    for (int from = 1; from <= 24; ++from) testmove(dierow, from, die, far);
}

void computemoves() {
    for (auto& row : movetable)
        for (auto& entry : row) entry = NOMOVE;
    scandie(0, die1);
    scandie(1, die2);
}

int allblocked() {
    for (auto& row : movetable)
        for (short entry : row)
            if (entry != NOMOVE) return 0;
    return 1;
}

// With the computer's furthest at 10 and the player's at 12, which is index 13, the sides have
// passed: 10 < 13. A stone on the bar makes the result 0.
int nocontact() { return furthest(ME) < 25 - furthest(YOU) ? 1 : 0; }

int meinhome() { return furthest(ME) < 7 ? 1 : 0; }

void applymove(int from, int to) {
    // Only moves the table offers reach here; anything else would break the stone count.
    if (from < 0 || from > 27 || to < 0 || to > 27) return;
    if (board[from].stones <= 0 || board[from].owner != tomove) return;
    int other = otherside(tomove);
    // The hit must come first: it empties the point, so the arriving stone is not added to the
    // enemy's count.
    if (board[to].owner == other) hitstone(to, other);
    setpoint(from, board[from].stones - 1, tomove);
    setpoint(to, board[to].stones + 1, tomove);
    --movesleft;
    checkwin();
}

void hitstone(int p, int side) {
    if (slat::tone) jingle();
    setpoint(p, 0, 0);
    int bar = barpoint(side);
    setpoint(bar, board[bar].stones + 1, side);
}

// endgame does not return, so after a winning move recordmove never reaches its description.
void checkwin() {
    if (display::mypips() == 0) endgame(ME, furthest(YOU));
    if (display::yourpips() == 0) endgame(YOU, furthest(ME));
}

void recordmove(int from, int to, int dierow) {
    slat::chirplow();
    applymove(from, to);
    slat::chirphigh();
    describemove(from, to);
    if (movesleft < 2) usedrow = dierow;
}

void describemove(int from, int to) {
    char text[32];
    if (to == 27)
        std::snprintf(text, sizeof text, " %d to Home,", 25 - from);
    else if (from == 25)
        std::snprintf(text, sizeof text, " Bar to %d,", 25 - to);
    else
        std::snprintf(text, sizeof text, " %d to %d,", 25 - from, 25 - to);
    std::size_t used = std::strlen(promptbuf);
    // The limit leaves room for the closing zero and cuts off a text that does not fit; promptbuf
    // must already be terminated within PROMPTBYTES.
    std::strncat(promptbuf, text, PROMPTBYTES - 1 - used);
    slat::printat(5, 22, "%s", promptbuf);
}

void saveboard() {
    for (int p = 0; p < 28; ++p) savedboard[p] = {board[p].stones, board[p].owner};
}

// Only the stones and owners come back; the dice, movesleft and usedrow are left as they are.
void restoreboard() {
    for (int p = 0; p < 28; ++p) {
        board[p].stones = savedboard[p].stones;
        board[p].owner = savedboard[p].owner;
    }
}

}  // namespace game
