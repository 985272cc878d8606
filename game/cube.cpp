// The doubling cube: who may double, the offers and the answers; and the end of a game.
#include "game/cube.h"

#include "display/prompt.h"
#include "display/render.h"
#include "game/ask.h"
#include "game/coaching.h"
#include "game/keeper.h"
#include "game/table.h"
#include "model/board.h"
#include "model/cube.h"
#include "model/matchplay.h"
#include "model/rules.h"
#include "model/score.h"
#include "slat/slat.h"

namespace game {

using model::ME;
using model::YOU;

int cubeverdict(session& s) {
    if (model::verdictcountspips(s.match.pos)) {
        mypips(s);
        yourpips(s);
    }
    return model::cubeverdict(s.match.pos);
}

flow considerdouble(session& s) {
    const model::position& pos = s.match.pos;
    const model::cubecall call = model::matchoffer(s.match);
    if (call == model::cubecall::NEVER) return flow::ON;
    if (call == model::cubecall::ALWAYS) return offerdouble(s);
    bool offer;
    if (model::nocontact(pos))
        offer = (model::furthest(pos, ME) < 6 && cubeverdict(s)) || mypips(s) < yourpips(s) - 8;
    else
        offer = model::meinhome(pos);
    return offer ? offerdouble(s) : flow::ON;
}

flow offerdouble(session& s) {
    model::match& m = s.match;
    if (m.cubeowner == YOU || m.cubevalue >= CUBELIMIT) return flow::ON;
    display::showbar();
    if (slat::tone) jingle(s);
    // Alone on the prompt rows: a Y typed for a question still standing under it (the
    // player's "All ok?") would accept the cube unseen.
    display::clearquestion();
    display::message("^\xED" "I double.  Will you accept the cube ");
    slat::writef("at %d points? ^", 2 * m.cubevalue);
    s.record.push_back({model::eventkind::DOUBLE, ME, 2 * m.cubevalue});
    for (;;) {
        int k = slat::upcase(slat::getkey([&s] { return s.idle(); }));
        if (k == 'Y') break;
        // The stake stays undoubled: refusing loses what the cube showed before the offer.
        if (k == 'N' || k == slat::KEYESC) {
            s.record.push_back({model::eventkind::DROP, YOU});
            judgeanswer(s, false);
            return endgame(s, ME, 0);
        }
    }
    judgeanswer(s, true);
    s.record.push_back({model::eventkind::TAKE, YOU});
    display::clearmycube();
    m.cubevalue *= 2;
    display::showyourcube(m.cubevalue);
    m.cubeowner = YOU;
    slat::cursoroff();
    return flow::ON;
}

flow humandouble(session& s) {
    if (s.match.cubeowner == ME) {
        if (slat::tone) jingle(s);
        display::message("It's MY cube, dummy!");
        return flow::ON;
    }
    if (!model::maydouble(s.match)) {
        if (slat::tone) jingle(s);
        display::message("No doubling in the Crawford game.");
        return flow::ON;
    }
    return acceptdouble(s);
}

flow acceptdouble(session& s) {
    model::match& m = s.match;
    s.record.push_back({model::eventkind::DOUBLE, YOU, 2 * m.cubevalue});
    const std::string verdict = judgedouble(s);
    const model::cubecall call = model::matchanswer(m);
    if (call == model::cubecall::ALWAYS ||
        (call == model::cubecall::VERDICT && cubeverdict(s))) {
        s.record.push_back({model::eventkind::TAKE, ME});
        display::message("I accept the cube.");
        if (!verdict.empty()) slat::writef("  %s", verdict.c_str());
        display::clearyourcube();
        m.cubevalue *= 2;
        display::showmycube(m.cubevalue);
        m.cubeowner = ME;
        return flow::ON;
    }
    s.record.push_back({model::eventkind::DROP, ME});
    if (!verdict.empty()) {
        display::message(verdict.c_str());
        slat::delaytenths(25);
    }
    return endgame(s, YOU, 0);
}

flow endgame(session& s, int winner, int far) {
    if (slat::tone) jingle(s);
    const int kind = model::winkind(s.match.pos, winner, far);
    display::clearmessage();
    slat::writetext(winner == ME ? "I" : "You");
    slat::writetext(" win");
    slat::writetext(kind == model::SINGLE   ? "!"
                    : kind == model::GAMMON ? " a Gammon!"
                                            : " a Backgammon!");
    const int mybefore = s.match.myscore, yourbefore = s.match.yourscore;
    const int points = model::scorewin(s.match, winner, kind);
    s.record.push_back({model::eventkind::WIN, winner, points, kind});
    if (const int champion = model::matchwinner(s.match)) {
        const bool mine = champion == ME;
        slat::writef("  The match is %s, %d to %d!", mine ? "mine" : "yours",
                     mine ? s.match.myscore : s.match.yourscore,
                     mine ? s.match.yourscore : s.match.myscore);
    }
    model::nextgame(s.match);
    display::showscore(s.match);
    showerrorrate(s);
    display::question("Hit ESC to resume play");
    // The game is kept as it will be once Esc is pressed below: scored, the board mirrored
    // and a new game to be set up.  A run that ends at the question comes back to that.
    recordgame(s, mybefore, yourbefore);
    if (s.keep.by) {
        session after = s;
        after.match.pos.tomove = 0;
        after.set.looks.reversed = !after.set.looks.reversed;
        after.gameon = 0;
        after.step = phase::TOSS;
        save(after);
    }
    while (slat::getkey([&s] { return s.idle(); }) != slat::KEYESC) {
    }
    s.match.pos.tomove = 0;
    display::reverseboard(s.set.looks);
    s.gameon = 0;
    return flow::OVER;
}

}  // namespace game
