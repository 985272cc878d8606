// The computer's turn, one stone at a time: a blocked roll, the opening reply, the second move
// of a pair, the race, the bar, and then each persona's own order of rules.
#include <cstdio>

#include "display/board.h"
#include "display/prompt.h"
#include "display/render.h"
#include "model/board.h"
#include "model/rules.h"
#include "opponent/opponent.h"
#include "opponent/persona.h"
#include "slat/slat.h"

namespace opponent {

using display::MESSAGEROW;
using display::PROMPTCOL;
using model::board;
using model::MEBAR;
using model::METRAY;

int openingmove = 1;
int passes = 0;
int mayretry = 0;

namespace {

// A pass is two moves plus at most one retry; more calls than this mean the opponent
// made no progress, and ending its turn is better than hanging the game.
constexpr int MAXCALLSPERPASS = 12;

// The first die can be played but the second cannot after it: once per turn the whole roll
// is taken back and planned again with the other die first.
void retry() {
    const personarecord& who = current();
    mayretry = 0;
    slat::writef("\b... ");
    if (slat::tone) {
        jingle();
        jingle();
    }
    slat::writef("%s", who.exclamation);
    slat::delaytenths(10);
    model::restoreboard();
    display::redrawboard();
    int d = model::die1;
    model::die1 = model::die2;
    model::die2 = d;
    model::usedrow = model::NOMOVE;
    model::movesleft = 2;
    passes = 1;
    clearpending();
    display::setprompt(who.opener);
    slat::printat(PROMPTCOL, MESSAGEROW, "%s", display::promptbuf);
}

int racemove() {
    return scanhigh(bearoff) || scanhigh(fromback) || scanhigh(crossquarter) ||
           scanhigh(raceshape) || scanhigh(slotpoint) || scanhigh(anymove);
}

void hitjingle(int, int) {
    if (slat::tone) jingle();
}

}  // namespace

void recordmove(int from, int to, int dierow) {
    slat::chirplow();
    model::applymove(from, to);
    slat::chirphigh();
    describemove(from, to);
    if (model::movesleft < 2) model::usedrow = dierow;
}

void describemove(int from, int to) {
    char text[32];
    if (to == METRAY)
        std::snprintf(text, sizeof text, " %d to Home,", 25 - from);
    else if (from == MEBAR)
        std::snprintf(text, sizeof text, " Bar to %d,", 25 - to);
    else
        std::snprintf(text, sizeof text, " %d to %d,", 25 - from, 25 - to);
    display::appendprompt(text);
    slat::printat(PROMPTCOL, MESSAGEROW, "%s", display::promptbuf);
}

int personamove() {
    if (makepoint() || primeplay()) return 1;
    if (model::die1 == model::die2)
        return scanlow(walktoblot) || scanlow(toempty) || scanhigh(anymove);
    if (coverpoint()) return 1;
    if (model::meinhome()) return scanlow(bearoff) || scanhigh(anymove);
    return current().rulelist();
}

void computermove() {
    if (model::allblocked()) {
        if (mayretry == 1 && model::die1 != model::die2) {
            retry();
            return;
        }
        display::appendprompt(" and now I'm blocked ");
        model::movesleft = 0;
        passes = 0;
        return;
    }
    if (openingreply()) return;
    if (pendingflag) {
        int from = pendingfrom, to = pendingto;
        clearpending();
        recordmove(from, to, 1);
        return;
    }
    if (model::nocontact()) {
        racemove();
        return;
    }
    if (board[MEBAR].stones > 0) {
        if (!scanhigh(hitblot)) scanhigh(anymove);
        return;
    }
    personamove();
}

void computerturn() {
    display::setprompt("I move");
    slat::printat(PROMPTCOL, MESSAGEROW, "%s", display::promptbuf);
    passes = model::movesleft == 4 ? 2 : 1;
    clearpending();
    while (passes > 0) {
        model::usedrow = model::NOMOVE;
        model::movesleft = 2;
        int calls = 0;
        do {
            model::computemoves();
            computermove();
            if (++calls >= MAXCALLSPERPASS) {
                model::movesleft = 0;
                passes = 0;
            }
        } while (model::movesleft > 0);
        --passes;
    }
    slat::printat(PROMPTCOL, MESSAGEROW, "%s", display::promptbuf);
    slat::writetext("\b.");
}

void attach() {
    display::attach();
    model::sethithook(hitjingle);
}

void resetopponent() {
    display::resetdisplay();
    pendingflag = pendingfrom = pendingto = 0;
    targetpoint = 0;
    persona = NOPERSONA;
    openingmove = 1;
    passes = mayretry = 0;
    attach();
}

}  // namespace opponent
