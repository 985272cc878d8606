// A game from the first roll on: who starts, then the computer and the human in turn.
#include "game/turn.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "display/prompt.h"
#include "display/render.h"
#include "game/ask.h"
#include "game/coaching.h"
#include "game/cube.h"
#include "game/dice.h"
#include "game/entry.h"
#include "game/keeper.h"
#include "game/table.h"
#include "model/board.h"
#include "model/rules.h"
#include "opponent/plan.h"
#include "slat/slat.h"

namespace game {

using model::ME;
using model::YOU;

namespace {

// From a starting cube of 1, successive ties give 2, 4, 8 and then 8 again, since tiedtoss caps
// the doubled value here.
constexpr int MAXSTARTCUBE = 8;

flow askwhoseturn(session& s) {
    // The words are the player's answer, as Y and N are elsewhere: "my" turn is the player's,
    // "your" turn the computer's, each shown with the stones of the side it names.
    display::question("Is it my ");
    slat::writef("%s turn or your %s turn? ", display::yourglyph(s.set.looks),
                 display::myglyph(s.set.looks));
    // The player's answer is the initial of a word: "my" for M, "your" for Y.
    const int k = answer(s, display::QUESTIONROW, {{"my", 'M'}, {"your", 'Y'}}, "MY");
    s.match.pos.tomove = k == 'M' ? YOU : ME;
    return flow::ON;
}

void tiedtoss(session& s) {
    if (slat::tone) jingle(s);
    slat::cursoroff();
    slat::cursorto(37, 11);
    slat::writetext("[^4   ^]");
    slat::delaytenths(3);
    model::match& m = s.match;
    m.startcube = model::smaller(2 * m.startcube, MAXSTARTCUBE);
    m.cubevalue = m.startcube;
    display::showcubevalue(m.cubevalue);
    display::question("Double the cube!");
    slat::delaytenths(20);
}

void takeback(session& s) {
    display::question("Ok, as it was...");
    std::copy(std::begin(s.turn.saved.board), std::end(s.turn.saved.board), s.match.pos.board);
    redrawboard(s);
    s.turn.movesleft = s.turn.savedmoves;
    s.turn.usedrow = model::NOMOVE;
    s.record.push_back({model::eventkind::TAKEBACK, YOU});
}

flow humanturn(session& s) {
    for (;;) {
        while (s.turn.movesleft > 0) {
            const model::movetable table = model::computemoves(s.match.pos, s.turn.usedrow);
            if (flow f = humanmove(s, table); f != flow::ON) return f;
        }
        const int k = ask(s, display::QUESTIONROW, "All ok?  Y/N ", {{"Y", 'Y'}, {"N", 'N'}},
                          "NY\r");
        if (k == 'N') takeback(s);
        display::clearmessage();
        if (k != 'N') {
            rateturn(s);
            return flow::ON;
        }
    }
}

// The text of ME's move in the player's numbering: " 12 to 17,", " Bar to 3,", " 22 to Home,".
void describemove(display::promptline& line, int from, int to) {
    char text[32];
    if (to == model::METRAY)
        std::snprintf(text, sizeof text, " %d to Home,", 25 - from);
    else if (from == model::MEBAR)
        std::snprintf(text, sizeof text, " Bar to %d,", 25 - to);
    else
        std::snprintf(text, sizeof text, " %d to %d,", 25 - from, 25 - to);
    line.append(text);
    display::message(line.text());
}

}  // namespace

flow playgame(session& s) {
    s.step = phase::TOSS;
    return continuegame(s);
}

flow continuegame(session& s) {
    for (;;) {
        if (flow f = playstep(s); f != flow::ON) return f;
        // Between two steps the game is whole: a turn played, the dice rolled, the cube
        // answered.
        save(s);
    }
}

flow playstep(session& s) {
    model::position& pos = s.match.pos;
    flow f = flow::ON;
    switch (s.step) {
    case phase::TOSS:
        f = startplay(s);
        s.step = phase::MOVE;
        break;
    case phase::MOVE:
        f = playturn(s);
        if (f != flow::ON) break;
        pos.tomove = model::otherside(pos.tomove);
        s.step = pos.tomove == ME ? phase::CUBE : phase::ROLL;
        break;
    case phase::CUBE:
        f = considerdouble(s);
        s.step = phase::ROLL;
        break;
    case phase::ROLL:
        f = rollprompt(s, pos.tomove);
        s.step = phase::MOVE;
        break;
    }
    // Left or over, the game starts from the question of whose turn it is, or from a new toss.
    if (f != flow::ON) s.step = phase::TOSS;
    return f;
}

flow startplay(session& s) {
    model::position& pos = s.match.pos;
    if (s.set.yourdice || pos.tomove < 0) {
        askwhoseturn(s);
        return rollprompt(s, pos.tomove);
    }
    centrecube(s);
    int mine, yours;
    for (;;) {
        display::message("Tossing for first turn...");
        display::cleardice();
        if (flow f = rollprompt(s, ME); f != flow::ON) return f;
        mine = pos.die1;
        if (flow f = rollprompt(s, YOU); f != flow::ON) return f;
        yours = pos.die1;
        if (mine != yours) break;
        // A match plays for the stake of its games: a tie only tosses again.
        if (s.match.length == 0) tiedtoss(s);
    }
    pos.tomove = mine < yours ? YOU : ME;
    pos.die1 = model::larger(mine, yours);
    pos.die2 = model::smaller(mine, yours);
    s.record.push_back({model::eventkind::ROLL, pos.tomove, pos.die1, pos.die2});
    return flow::ON;
}

flow playturn(session& s) {
    model::position& pos = s.match.pos;
    s.turn.usedrow = model::NOMOVE;
    s.turn.movesleft = pos.die1 == pos.die2 ? 4 : 2;
    s.turn.savedmoves = s.turn.movesleft;
    s.turn.saved = pos;
    if (model::allblocked(model::computemoves(pos, s.turn.usedrow))) {
        // The question the roll answered ("All Ok?" of typed dice, or the last turn's "All
        // ok?") must not stand under the news that nothing can move.
        display::clearquestion();
        display::message("All ");
        slat::writetext(pos.tomove == ME ? "my" : "your");
        slat::writetext(" moves are blocked!");
        if (pos.tomove == YOU) slat::delaytenths(20);
        return flow::ON;
    }
    return pos.tomove == ME ? computerturn(s) : humanturn(s);
}

flow computerturn(session& s) {
    // The player's last question ("All ok?") is answered: it does not stand through the turn.
    display::clearquestion();
    const opponent::plan p = opponent::chooseplan(s.match.pos, s.set.persona, s.openingmove);
    if (p.openingspent) s.openingmove = 0;
    return playplan(s, p);
}

flow playplan(session& s, const opponent::plan& p) {
    display::promptline line;
    line.set("I move");
    display::message(line.text());
    for (int k = 0; k < p.count; ++k) {
        const opponent::step& st = p.steps[k];
        switch (st.kind) {
        case opponent::stepkind::MOVE: {
            slat::chirplow();
            const model::moveresult r = playmove(s, st.from, st.to);
            if (r.winner) return endgame(s, r.winner, r.far);
            slat::chirphigh();
            describemove(line, st.from, st.to);
            break;
        }
        case opponent::stepkind::RETRY: {
            slat::writef("\b... ");
            if (slat::tone) {
                jingle(s);
                jingle(s);
            }
            slat::writef("%s", st.exclamation);
            slat::delaytenths(10);
            model::position& pos = s.match.pos;
            std::copy(std::begin(s.turn.saved.board), std::end(s.turn.saved.board), pos.board);
            redrawboard(s);
            std::swap(pos.die1, pos.die2);
            s.record.push_back({model::eventkind::TAKEBACK, ME});
            line.set(st.opener);
            display::message(line.text());
            break;
        }
        case opponent::stepkind::BLOCKED:
            line.append(" and now I'm blocked ");
            break;
        }
    }
    s.turn.movesleft = 0;
    display::message(line.text());
    slat::writetext("\b.");
    return flow::ON;
}

}  // namespace game
