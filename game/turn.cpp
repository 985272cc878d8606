// A game from the first roll on: who starts, then the computer and the human in turn.
#include "game/turn.h"

#include "display/render.h"
#include "game/board.h"
#include "game/cube.h"
#include "game/dice.h"
#include "game/entry.h"
#include "game/rules.h"
#include "opponent/opponent.h"
#include "slat/slat.h"

namespace game {

namespace {
constexpr int MAXSTARTCUBE = 8;
// A pass is two moves plus at most one retry; more calls than this mean the opponent
// made no progress, and ending its turn is better than hanging the game.
constexpr int MAXCALLSPERPASS = 12;

void askwhoseturn() {
    slat::printat(5, 23, "Is it my ");
    slat::writef("%s turn or your %s turn? ", myglyph, yourglyph);
    for (;;) {
        int k = slat::upcase(slat::getkey(rand55));
        if (k == 'M') {
            tomove = YOU;
            return;
        }
        if (k == 'Y') {
            tomove = ME;
            return;
        }
    }
}

void tiedtoss() {
    if (slat::tone) jingle();
    slat::cursoroff();
    slat::cursorto(37, 11);
    slat::writetext("[^4   ^]");
    slat::delaytenths(3);
    startcube = smaller(2 * startcube, MAXSTARTCUBE);
    cubevalue = startcube;
    slat::cursorto(37, 11);
    if (cubevalue < 16)
        slat::writef("[ %d ]", cubevalue);
    else
        slat::writef("[%03d]", cubevalue);
    slat::printat(5, 23, "Double the cube!");
    slat::delaytenths(20);
}

void computerturn() {
    setprompt("I move");
    slat::printat(5, 22, "%s", promptbuf);
    passes = movesleft == 4 ? 2 : 1;
    opponent::clearpending();
    while (passes > 0) {
        usedrow = NOMOVE;
        movesleft = 2;
        int calls = 0;
        do {
            computemoves();
            opponent::computermove();
            if (++calls >= MAXCALLSPERPASS) {
                movesleft = 0;
                passes = 0;
            }
        } while (movesleft > 0);
        --passes;
    }
    slat::printat(5, 22, "%s", promptbuf);
    slat::writetext("\b.");
}

void humanturn() {
    for (;;) {
        while (movesleft > 0) {
            computemoves();
            humanmove();
        }
        slat::printat(5, 23, "All ok?  Y/N ");
        int k;
        do {
            k = slat::upcase(slat::getkey(rand55));
        } while (k != 'N' && k != 'Y' && k != slat::KEYENTER);
        if (k == 'N') {
            slat::printat(5, 23, "Ok, as it was...");
            restoreboard();
            display::redrawboard();
            movesleft = savedmoves;
            usedrow = NOMOVE;
        }
        slat::printat(5, 22, "%s", "");
        if (k != 'N') return;
    }
}
}  // namespace

void playgame() {
    try {
        startplay();
        turnloop();
    } catch (const LeaveGame&) {
    }
}

void startplay() {
    if (yourdice || tomove < 0) {
        askwhoseturn();
        rollprompt(tomove);
        return;
    }
    display::centrecube();
    int mine, yours;
    for (;;) {
        slat::printat(5, 22, "Tossing for first turn...");
        display::cleardice();
        rollprompt(ME);
        mine = die1;
        rollprompt(YOU);
        yours = die1;
        if (mine != yours) break;
        tiedtoss();
    }
    tomove = mine < yours ? YOU : ME;
    die1 = larger(mine, yours);
    die2 = smaller(mine, yours);
}

void turnloop() {
    for (;;) {
        playturn();
        tomove = otherside(tomove);
        if (tomove == ME) {
            bool offer;
            if (nocontact())
                offer = (furthest(ME) < 6 && cubeverdict()) ||
                        display::mypips() < display::yourpips() - 8;
            else
                offer = meinhome();
            if (offer) offerdouble();
        }
        rollprompt(tomove);
    }
}

void playturn() {
    usedrow = NOMOVE;
    movesleft = die1 == die2 ? 4 : 2;
    savedmoves = movesleft;
    computemoves();
    saveboard();
    mayretry = 1;
    if (allblocked()) {
        slat::printat(5, 22, "All ");
        slat::writetext(tomove == ME ? "my" : "your");
        slat::writetext(" moves are blocked!");
        if (tomove == YOU) slat::delaytenths(20);
        return;
    }
    if (tomove == ME)
        computerturn();
    else
        humanturn();
}

}  // namespace game
