// The board at the table.
#include "game/table.h"

#include "display/render.h"
#include "model/board.h"
#include "slat/slat.h"

namespace game {

using model::ME;
using model::YOU;

void jingle(const session& s) {
    if (s.set.persona < 0 || s.set.persona >= opponent::personacount) {
        slat::jinglerise();
        return;
    }
    switch (opponent::personas[s.set.persona].jingle) {
    case opponent::tune::RISE: slat::jinglerise(); break;
    case opponent::tune::FALL: slat::jinglefall(); break;
    case opponent::tune::DRONE: slat::jingledrone(); break;
    }
}

void setpoint(session& s, int p, int count, int side) {
    model::setpoint(s.match.pos, p, count, side);
    display::drawpoint(s.set.looks, s.match.pos, p);
}

void redrawboard(const session& s) { display::redrawboard(s.set.looks, s.match); }

int mypips(const session& s) {
    int pips = model::mypips(s.match.pos);
    display::showpipcount(s.set.looks, ME, pips);
    return pips;
}

int yourpips(const session& s) {
    int pips = model::yourpips(s.match.pos);
    display::showpipcount(s.set.looks, YOU, pips);
    return pips;
}

void centrecube(session& s) {
    s.match.cubevalue = s.match.startcube;
    s.match.cubeowner = 0;
    display::showcentrecube(s.match.startcube);
}

void clearboard(session& s) {
    s.match.pos.tomove = 0;
    centrecube(s);
    for (auto& pt : s.match.pos.board) pt = model::point{};
    redrawboard(s);
}

void setupgame(session& s) {
    s.match.startcube = 1;
    display::cleardice();
    clearboard(s);
    for (const model::layoutstep& step : model::layout) setpoint(s, step.p, step.count, step.side);
    s.record.push_back({model::eventkind::NEWGAME});
}

model::moveresult playmove(session& s, int from, int to) {
    model::position& pos = s.match.pos;
    const int side = pos.tomove;
    const model::moveresult r = model::applymove(pos, from, to);
    if (!r.moved) return r;
    // The tune sounds over the board as it stood before the hit.
    if (r.hit) {
        if (slat::tone) jingle(s);
        display::drawpoint(s.set.looks, pos, model::barpoint(model::otherside(side)));
    }
    display::drawpoint(s.set.looks, pos, from);
    display::drawpoint(s.set.looks, pos, to);
    s.record.push_back({model::eventkind::MOVE, side, from, to});
    if (mypips(s) != 0) yourpips(s);
    return r;
}

}  // namespace game
