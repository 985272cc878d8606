// The generator, the dice drawn or typed, the roll prompt and the ways out of a game.
#include "game/dice.h"

#include <cstring>

#include "display/prompt.h"
#include "game/clicks.h"
#include "game/cube.h"
#include "game/endgame.h"
#include "game/state.h"
#include "model/board.h"
#include "model/rules.h"
#include "slat/slat.h"

namespace game {

using display::appendprompt;
using display::MESSAGEROW;
using display::promptbuf;
using display::PROMPTCOL;
using display::QUESTIONROW;
using display::setprompt;
using model::die1;
using model::die2;
using model::ME;
using model::tomove;
using model::YOU;

unsigned short randtable[55];
// Both indices move together in rand55, so randj stays 32 places ahead of randi, modulo 55.
int randi = 0, randj = 32;

namespace {
// All the start values are below 8192 and an exclusive-or sets no bit that both operands lack, so
// from this table rand55 stays below 8192 too.
const unsigned short initialrandtable[55] = {
    4292, 60,   4947, 3972, 4489, 1917, 3916, 7579, 3048, 6856, 1832, 7589, 1798, 4954,
    2880, 5142, 5187, 3045, 1529, 3110, 4333, 167,  5556, 7237, 5906, 5419, 6632, 5833,
    3760, 1081, 1434, 80,   6212, 344,  7303, 3044, 7675, 5420, 457,  3434, 2657, 700,
    6777, 4436, 620,  2129, 629,  3550, 1639, 4546, 1220, 6469, 862,  3280, 4664,
};

// The generator's table holds its start values before main() runs.
const bool tableset = (resetdice(), true);
}  // namespace

// The next numbers depend on the table and both indices, so all three go back together; the same
// calls then give the same dice again.
void resetdice() {
    std::memcpy(randtable, initialrandtable, sizeof randtable);
    randi = 0;
    randj = 32;
}

// The first call after a reset moves to entries 1 and 33: 60 ^ 344 is 356, which is stored in
// entry 1 and returned.
int rand55() {
    randi = (randi + 1) % 55;
    randj = (randj + 1) % 55;
    randtable[randi] ^= randtable[randj];
    return randtable[randi];
}

// The remainder 0 to 5 is shifted up by one: 356 % 6 is 2, a die of 3.
int rolldie() { return rand55() % 6 + 1; }

// A throw of 5 and 2 becomes die1 2 and die2 5, the order showleft counts on to list the higher
// die first. At the opening toss each die must stay where it was drawn.
void sortdice() {
    if (tomove == 0) return;
    if (die1 > die2) {
        int t = die1;
        die1 = die2;
        die2 = t;
    }
}

namespace {
void drawdice() {
    die1 = rolldie();
    // This step is thrown away, so the two dice do not come from neighbouring steps of the
    // generator.
    rand55();
    die2 = rolldie();
}

// The player's own roll, typed in; every key that is not part of a good answer starts over.
void typedice() {
    // die1 and die2 are written only after the final yes, so an answer that starts over leaves the
    // previous dice alone.
    for (;;) {
        slat::printat(PROMPTCOL, QUESTIONROW, "<> ");
        slat::writef("%s roll: ", tomove == ME ? "My" : "Your");
        if (!expert) slat::writetext("\b\b, using your dice: ");
        slat::writetext(" First? ");
        int k = slat::getkey(rand55);
        if (k == slat::KEYESC) abandongame();
        if (k < '1' || k > '6') continue;
        slat::writechar(k);
        int first = k - '0';
        slat::writetext("  Second? ");
        k = slat::getkey(rand55);
        if (k == slat::KEYESC) abandongame();
        if (k < '1' || k > '6') continue;
        slat::writechar(k);
        int second = k - '0';
        slat::writetext("  All Ok? ");
        k = slat::upcase(slat::getkey(rand55));
        if (k == slat::KEYESC) abandongame();
        if (k == 'Y' || k == slat::KEYENTER) {
            die1 = first;
            die2 = second;
            return;
        }
    }
}
}  // namespace

void rolldice() {
    if (yourdice)
        typedice();
    else
        drawdice();
    sortdice();
}

// The dice shown are not kept for the throw: rollprompt asks again, and showroll rolls anew once
// the player goes on.
void peekdice() {
    if (yourdice) return;
    slat::printat(PROMPTCOL, MESSAGEROW, "%s",
                  expert ? "" : "The Dice will Rattle until you Roll.  Now on ");
    rolldice();
    slat::writef("[%d] [%d] ...", die1, die2);
}

int dicecolumn(int side) {
    bool mine = side == ME;
    if (model::reversed()) mine = !mine;
    return mine ? 12 : 47;
}

void showroll(int side) {
    rolldice();
    slat::cursoroff();
    // At the opening toss nothing is wiped, so one side's die can stay beside the other's. Later
    // both places are cleared; 18 cells just cover "Your Roll> [6] [5]".
    if (tomove != 0) {
        slat::cursorto(dicecolumn(ME), 11);
        slat::writecells(' ', 18);
        slat::cursorto(dicecolumn(YOU), 11);
        slat::writecells(' ', 18);
    }
    slat::cursorto(dicecolumn(side), 11);
    slat::writef("%s Roll> [%d] ", side == ME ? "My" : "Your", die1);
    if (tomove != 0) slat::writef("[%d] ", die2);
}

// tomove decides whether the player is asked, while side only chooses whose roll is shown.
void rollprompt(int side) {
    setprompt("You Roll: ");
    if (!expert) {
        if (!yourdice) appendprompt(" ^\xED" "P^eek,");
        appendprompt(" ^\xED" "D^ouble, ^\xED" "Q^uit, or <^\xED" "AnyKey^> to Roll ");
    }
    if (tomove == YOU) {
        for (;;) {
            // The prompt is printed again on each pass; a double or a peek comes back here and
            // does not count as the roll.
            slat::printat(PROMPTCOL, QUESTIONROW, "%s", promptbuf);
            int k = slat::upcase(askkey(slat::anyclick(ANYKEY)));
            if (k == slat::KEYESC) abandongame();
            if (k == 'D' || k == slat::KEYF2) {
                humandouble();
                continue;
            }
            if (k == 'P' || k == slat::KEYF1) {
                peekdice();
                continue;
            }
            // Quitting gives the computer the win, its size judged by the player's furthest stone.
            // endgame does not return, so the break serves the other keys.
            if (k == 'Q' || k == slat::KEYF10) endgame(ME, model::furthest(YOU));
            break;
        }
        slat::cursoroff();
        slat::printat(PROMPTCOL, MESSAGEROW, "%s", "");
        slat::printat(PROMPTCOL, QUESTIONROW, "%s", "");
    }
    showroll(side);
}

// Unlike endgame, this leaves the score and gameon as they are.
void abandongame() {
    tomove = -1;
    slat::printat(PROMPTCOL, MESSAGEROW, "Ok.");
    leavegame();
}

// The throw unwinds the stack, so objects such as the click scope in askpoint are destroyed on the
// way out.
void leavegame() { throw LeaveGame{}; }

}  // namespace game
