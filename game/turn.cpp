// A game from the first roll on: who starts, then the computer and the human in turn.
#include "game/turn.h"

#include "display/prompt.h"
#include "display/render.h"
#include "game/clicks.h"
#include "game/cube.h"
#include "game/dice.h"
#include "game/entry.h"
#include "game/state.h"
#include "model/board.h"
#include "model/cube.h"
#include "model/rules.h"
#include "opponent/opponent.h"
#include "opponent/persona.h"
#include "slat/slat.h"

namespace game {

using display::MESSAGEROW;
using display::PROMPTCOL;
using display::QUESTIONROW;
using model::die1;
using model::die2;
using model::ME;
using model::movesleft;
using model::tomove;
using model::YOU;

int savedmoves = 0;

namespace {

// From a starting cube of 1, successive ties give 2, 4, 8 and then 8 again, since tiedtoss caps
// the doubled value here.
constexpr int MAXSTARTCUBE = 8;

void askwhoseturn() {
    slat::printat(PROMPTCOL, QUESTIONROW, "Is it my ");
    slat::writef("%s turn or your %s turn? ", display::myglyph, display::yourglyph);
    // The player's answer is the initial of a word: "my" for M, "your" for Y.
    const slat::clickhandler words =
        slat::choices(QUESTIONROW, PROMPTCOL, {{"my", 'M'}, {"your", 'Y'}});
    // Keys other than M and Y are ignored, so tomove is ME or YOU when this returns, and startplay
    // can pass it to rollprompt.
    for (;;) {
        int k = slat::upcase(askkey(words));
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
    if (slat::tone) opponent::jingle();
    slat::cursoroff();
    slat::cursorto(37, 11);
    slat::writetext("[^4   ^]");
    slat::delaytenths(3);
    model::startcube = model::smaller(2 * model::startcube, MAXSTARTCUBE);
    model::cubevalue = model::startcube;
    display::showcubevalue(model::cubevalue);
    slat::printat(PROMPTCOL, QUESTIONROW, "Double the cube!");
    slat::delaytenths(20);
}

void humanturn() {
    for (;;) {
        while (movesleft > 0) {
            // The table must be rebuilt before each stone, because the previous one changed the
            // position and may have used up a die.
            model::computemoves();
            humanmove();
        }
        slat::printat(PROMPTCOL, QUESTIONROW, "All ok?  Y/N ");
        const slat::clickhandler letters =
            slat::choices(QUESTIONROW, PROMPTCOL, {{"Y", 'Y'}, {"N", 'N'}});
        int k;
        do {
            k = slat::upcase(askkey(letters));
        } while (k != 'N' && k != 'Y' && k != slat::KEYENTER);
        if (k == 'N') {
            slat::printat(PROMPTCOL, QUESTIONROW, "Ok, as it was...");
            model::restoreboard();
            display::redrawboard();
            // Both must go back with the stones: movesleft above 0 makes the inner loop run again,
            // and a row left in usedrow would be skipped by scandie, hiding that die's moves.
            movesleft = savedmoves;
            model::usedrow = model::NOMOVE;
        }
        slat::printat(PROMPTCOL, MESSAGEROW, "%s", "");
        if (k != 'N') return;
    }
}
}  // namespace

void playgame() {
    try {
        startplay();
        // turnloop does not return, so play ends by an exception: LeaveGame stops here, unrelated
        // exception types pass on to the caller.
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
        slat::printat(PROMPTCOL, MESSAGEROW, "Tossing for first turn...");
        display::cleardice();
        rollprompt(ME);
        mine = die1;
        rollprompt(YOU);
        yours = die1;
        // Each side's toss is read from die1. With 3 against 5 the player starts and plays those
        // same two numbers, so a tossed opening is not a double.
        if (mine != yours) break;
        tiedtoss();
    }
    tomove = mine < yours ? YOU : ME;
    die1 = model::larger(mine, yours);
    die2 = model::smaller(mine, yours);
}

void turnloop() {
    for (;;) {
        // The first turn plays the dice startplay left behind, so the roll stands at the end of
        // the loop, after the change of side.
        playturn();
        tomove = model::otherside(tomove);
        if (tomove == ME) {
            bool offer;
            // In a race, 40 pips against 49 is enough for an offer (40 < 41); 40 against 48 is
            // not, and then depends on furthest and cubeverdict.
            if (model::nocontact())
                offer = (model::furthest(ME) < 6 && model::cubeverdict()) ||
                        model::mypips() < model::yourpips() - 8;
            else
                offer = model::meinhome();
            if (offer) offerdouble();
        }
        rollprompt(tomove);
    }
}

void playturn() {
    // Cleared before computemoves, as a row still marked from the last turn would stay empty and
    // could make allblocked report a blocked roll.
    model::usedrow = model::NOMOVE;
    movesleft = die1 == die2 ? 4 : 2;
    savedmoves = movesleft;
    model::computemoves();
    // The copy must be taken before the first stone moves: humanturn's take-back and the
    // computer's retry both return to it.
    model::saveboard();
    opponent::mayretry = 1;
    if (model::allblocked()) {
        // The question the roll answered ("All Ok?" of typed dice, or the last turn's "All
        // ok?") must not stand under the news that nothing can move.
        slat::printat(PROMPTCOL, QUESTIONROW, "%s", "");
        slat::printat(PROMPTCOL, MESSAGEROW, "All ");
        slat::writetext(tomove == ME ? "my" : "your");
        slat::writetext(" moves are blocked!");
        if (tomove == YOU) slat::delaytenths(20);
        return;
    }
    if (tomove == ME)
        opponent::computerturn();
    else
        humanturn();
}

}  // namespace game
