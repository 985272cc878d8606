// The generator, the dice drawn or typed, the roll prompt and the ways out of a game.
#include "game/dice.h"

#include <cstring>

#include "display/render.h"
#include "game/board.h"
#include "game/cube.h"
#include "game/endgame.h"
#include "game/entry.h"
#include "game/rules.h"
#include "slat/slat.h"

namespace game {

namespace {
// Strings the roll prompt is built from; appended with a bound so promptbuf never overflows.
void appendprompt(const char* text) {
    std::size_t used = std::strlen(promptbuf);
    std::size_t room = PROMPTBYTES - 1 - used;
    std::strncat(promptbuf, text, room);
}
}  // namespace

int rand55() {
    randi = (randi + 1) % 55;
    randj = (randj + 1) % 55;
    randtable[randi] ^= randtable[randj];
    return randtable[randi];
}

int rolldie() { return rand55() % 6 + 1; }

int larger(int a, int b) { return a > b ? a : b; }

int smaller(int a, int b) { return a < b ? a : b; }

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
    rand55();
    die2 = rolldie();
}

// The player's own roll, typed in; every key that is not part of a good answer starts over.
void typedice() {
    for (;;) {
        slat::printat(5, 23, "<> ");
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

void peekdice() {
    if (yourdice) return;
    slat::printat(5, 22, "%s", expert ? "" : "The Dice will Rattle until you Roll.  Now on ");
    rolldice();
    slat::writef("[%d] [%d] ...", die1, die2);
}

int dicecolumn(int side) {
    bool mine = side == ME;
    if (reversed()) mine = !mine;
    return mine ? 12 : 47;
}

void showroll(int side) {
    rolldice();
    slat::cursoroff();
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

void rollprompt(int side) {
    setprompt("You Roll: ");
    if (!expert) {
        if (!yourdice) appendprompt(" ^\xED" "P^eek,");
        appendprompt(" ^\xED" "D^ouble, ^\xED" "Q^uit, or <^\xED" "AnyKey^> to Roll ");
    }
    if (tomove == YOU) {
        for (;;) {
            slat::printat(5, 23, "%s", promptbuf);
            int k = slat::upcase(slat::getkey(rand55));
            if (k == slat::KEYESC) abandongame();
            if (k == 'D' || k == slat::KEYF2) {
                humandouble();
                continue;
            }
            if (k == 'P' || k == slat::KEYF1) {
                peekdice();
                continue;
            }
            if (k == 'Q' || k == slat::KEYF10) endgame(ME, furthest(YOU));
            break;
        }
        slat::cursoroff();
        slat::printat(5, 22, "%s", "");
        slat::printat(5, 23, "%s", "");
    }
    showroll(side);
}

void abandongame() {
    tomove = -1;
    slat::printat(5, 22, "Ok.");
    leavegame();
}

void leavegame() { throw LeaveGame{}; }

}  // namespace game
