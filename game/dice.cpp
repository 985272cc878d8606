// The dice drawn or typed, the roll prompt and the way out of a game.
#include "game/dice.h"

#include "display/prompt.h"
#include "game/ask.h"
#include "game/cube.h"
#include "game/keeper.h"
#include "model/board.h"
#include "model/rules.h"
#include "slat/slat.h"

namespace game {

using model::ME;
using model::YOU;

void sortdice(model::position& pos) {
    if (pos.tomove == 0) return;
    if (pos.die1 > pos.die2) {
        int t = pos.die1;
        pos.die1 = pos.die2;
        pos.die2 = t;
    }
}

namespace {
void drawdice(session& s) {
    s.match.pos.die1 = s.random.rolldie();
    s.random.rand55();
    s.match.pos.die2 = s.random.rolldie();
}

// The player's own roll, typed in; every key that is not part of a good answer starts over.
flow typedice(session& s) {
    const auto idle = [&s] { return s.idle(); };
    for (;;) {
        display::question("<> ");
        slat::writef("%s roll: ", s.match.pos.tomove == ME ? "My" : "Your");
        if (!s.set.expert) slat::writetext("\b\b, using your dice: ");
        slat::writetext(" First? ");
        int k = slat::getkey(idle);
        if (k == slat::KEYESC) return abandongame(s);
        if (k < '1' || k > '6') continue;
        slat::writechar(k);
        int first = k - '0';
        slat::writetext("  Second? ");
        k = slat::getkey(idle);
        if (k == slat::KEYESC) return abandongame(s);
        if (k < '1' || k > '6') continue;
        slat::writechar(k);
        int second = k - '0';
        slat::writetext("  All Ok? ");
        k = slat::upcase(slat::getkey(idle));
        if (k == slat::KEYESC) return abandongame(s);
        if (k == 'Y' || k == slat::KEYENTER) {
            s.match.pos.die1 = first;
            s.match.pos.die2 = second;
            return flow::ON;
        }
    }
}
}  // namespace

flow rolldice(session& s) {
    if (s.set.yourdice) {
        if (typedice(s) != flow::ON) return flow::LEFT;
    } else {
        drawdice(s);
    }
    sortdice(s.match.pos);
    return flow::ON;
}

void peekdice(session& s) {
    if (s.set.yourdice) return;
    display::message(s.set.expert ? "" : "The Dice will Rattle until you Roll.  Now on ");
    rolldice(s);
    slat::writef("[%d] [%d] ...", s.match.pos.die1, s.match.pos.die2);
}

int dicecolumn(const display::looks& l, int side) {
    bool mine = side == ME;
    if (l.reversed) mine = !mine;
    return mine ? 12 : 47;
}

flow showroll(session& s, int side) {
    if (rolldice(s) != flow::ON) return flow::LEFT;
    const model::position& pos = s.match.pos;
    if (pos.tomove != 0) s.record.push_back({model::eventkind::ROLL, side, pos.die1, pos.die2});
    showdice(s, side);
    return flow::ON;
}

void showdice(const session& s, int side) {
    const model::position& pos = s.match.pos;
    slat::cursoroff();
    if (pos.tomove != 0) {
        slat::cursorto(dicecolumn(s.set.looks, ME), 11);
        slat::writecells(' ', 18);
        slat::cursorto(dicecolumn(s.set.looks, YOU), 11);
        slat::writecells(' ', 18);
    }
    slat::cursorto(dicecolumn(s.set.looks, side), 11);
    slat::writef("%s Roll> [%d] ", side == ME ? "My" : "Your", pos.die1);
    if (pos.tomove != 0) slat::writef("[%d] ", pos.die2);
}

flow rollprompt(session& s, int side) {
    display::promptline prompt;
    prompt.set("You Roll: ");
    if (!s.set.expert) {
        if (!s.set.yourdice) prompt.append(" ^\xED" "P^eek,");
        prompt.append(" ^\xED" "D^ouble, ^\xED" "Q^uit, or <^\xED" "AnyKey^> to Roll ");
    }
    if (s.match.pos.tomove == YOU) {
        for (;;) {
            display::question(prompt.text());
            int k = slat::upcase(askkey(s, slat::anyclick(ANYKEY)));
            if (k == slat::KEYESC) return abandongame(s);
            if (k == 'D' || k == slat::KEYF2) {
                if (humandouble(s) != flow::ON) return flow::OVER;
                save(s);   // the cube taken: the roll is still to come
                continue;
            }
            if (k == 'P' || k == slat::KEYF1) {
                peekdice(s);
                continue;
            }
            if (k == 'Q' || k == slat::KEYF10) {
                s.record.push_back({model::eventkind::RESIGN, YOU});
                return endgame(s, ME, model::furthest(s.match.pos, YOU));
            }
            break;
        }
        slat::cursoroff();
        display::clearmessage();
        display::clearquestion();
    }
    return showroll(s, side);
}

flow abandongame(session& s) {
    s.match.pos.tomove = -1;
    display::message("Ok.");
    return flow::LEFT;
}

}  // namespace game
