// The computer's turn, one stone at a time: a blocked roll, the opening reply, the second move
// of a pair, the race, the bar, and then each persona's own order of rules.
#include <cstring>

#include "display/render.h"
#include "game/board.h"
#include "game/entry.h"
#include "game/rules.h"
#include "game/state.h"
#include "game/turn.h"
#include "opponent/opponent.h"
#include "slat/keyboard.h"
#include "slat/markup.h"

namespace opponent {

using game::board;

const char* const exclamations[3] = {"Blocked!", "Well, no!", "Gromf!"};
const char* const openers[3] = {"I move", "Let's try", "Move is"};

namespace {

int personaindex() { return game::persona >= 0 && game::persona <= 2 ? game::persona : 0; }

void appendprompt(const char* text) {
    std::size_t used = std::strlen(game::promptbuf);
    std::strncat(game::promptbuf, text, game::PROMPTBYTES - 1 - used);
}

// The first die can be played but the second cannot after it: once per turn the whole roll
// is taken back and planned again with the other die first.
void retry() {
    int p = personaindex();
    game::mayretry = 0;
    slat::writef("\b... ");
    if (slat::tone) {
        game::jingle();
        game::jingle();
    }
    slat::writef("%s", exclamations[p]);
    slat::delaytenths(10);
    game::restoreboard();
    display::redrawboard();
    int d = game::die1;
    game::die1 = game::die2;
    game::die2 = d;
    game::usedrow = game::NOMOVE;
    game::movesleft = 2;
    game::passes = 1;
    clearpending();
    game::setprompt(openers[p]);
    slat::printat(5, 22, "%s", game::promptbuf);
}

int racemove() {
    return scanhigh(bearoff) || scanhigh(fromback) || scanhigh(crossquarter) ||
           scanhigh(raceshape) || scanhigh(slotpoint) || scanhigh(anymove);
}

int nessalyattacks() { return yourblots() || (!manyblots() && strongboard()); }

}  // namespace

int attacklist() {
    return scanhigh(hitblot) || scanpairs(combotoblot) || scanhigh(safeshift) ||
           scanlow(fromoutfield) || scanhigh(slotpoint) || scanhigh(anymove);
}

int guardlist() {
    return scanhigh(hitdeep) || scanhigh(safemove) || scanlow(coverblot) ||
           scanpairs(combotoblot) || scanhigh(safeshift) || scanhigh(fromoutfield) ||
           scanhigh(slotpoint) || scanhigh(anymove);
}

int personamove() {
    if (makepoint() || primeplay()) return 1;
    if (game::die1 == game::die2) return scanlow(walktoblot) || scanlow(toempty) || scanhigh(anymove);
    if (coverpoint()) return 1;
    if (game::meinhome()) return scanlow(bearoff) || scanhigh(anymove);
    switch (game::persona) {
    case 2: return attacklist();
    case 1: return nessalyattacks() ? attacklist() : guardlist();
    default: return guardlist();
    }
}

void computermove() {
    if (game::allblocked()) {
        if (game::mayretry == 1 && game::die1 != game::die2) {
            retry();
            return;
        }
        appendprompt(" and now I'm blocked ");
        game::movesleft = 0;
        game::passes = 0;
        return;
    }
    if (openingreply()) return;
    if (pendingflag) {
        int from = pendingfrom, to = pendingto;
        clearpending();
        game::recordmove(from, to, 1);
        return;
    }
    if (game::nocontact()) {
        racemove();
        return;
    }
    if (board[25].stones > 0) {
        if (!scanhigh(hitblot)) scanhigh(anymove);
        return;
    }
    personamove();
}

}  // namespace opponent
