// Arrange mode: the player sets up any position by moving stones by hand.
#include "game/arrange.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/prompt.h"
#include "display/render.h"
#include "game/ask.h"
#include "game/entry.h"
#include "game/keeper.h"
#include "game/table.h"
#include "model/board.h"
#include "slat/slat.h"

namespace game {

using model::MEBAR;
using model::METRAY;
using model::NOMOVE;
using model::YOU;
using model::YOUBAR;
using model::YOUTRAY;

namespace {
void pointname(char* out, std::size_t size, int p) {
    std::snprintf(out, size, "%d", std::abs(25 - p));
}
// Arrange asks for points without advice: no table is looked at.
constexpr model::movetable NOTABLE;
}  // namespace

void arrange(session& s) {
    s.match.pos.tomove = -1;
    s.record.push_back({model::eventkind::ARRANGED});
    if (!s.set.expert) display::message("Type BAR or HOME, or the Number of a Point.");
    for (;;) {
        mypips(s);
        yourpips(s);
        if (arrangestep(s) != flow::ON) break;
        stage(s);   // the position so far, should the program end before Arrange is left
    }
    redrawboard(s);
}

flow arrangestep(session& s) {
    display::promptline line;
    int moved;
    do {
        line.set("Move a Stone From? ");
        display::question(line.text());
        if (flow f = arrangemove(s, line, moved); f != flow::ON) return f;
    } while (!moved);
    return flow::ON;
}

flow arrangemove(session& s, display::promptline& line, int& moved) {
    const model::position& pos = s.match.pos;
    moved = 0;
    char answer[16];
    // BAR and HOME answer ME's bar and tray until it is known whose stone moves.
    int from;
    if (flow f = askpoint(s, NOTABLE, MEBAR, METRAY, from); f != flow::ON) return f;
    pointname(answer, sizeof answer, from);
    if (from == MEBAR) {
        from = whosepoint(s, "bar", MEBAR, YOUBAR);
        std::strcpy(answer, "BAR");
    }
    if (from == METRAY) {
        from = whosepoint(s, "home", METRAY, YOUTRAY);
        std::strcpy(answer, "HOME");
    }
    if (from == NOMOVE) {
        display::message("Hit ESC to quit.");
        return flow::ON;
    }
    int owner = pos.board[from].owner;
    int count = pos.board[from].stones;
    if (count == 0) {
        display::message("What's the point?");
        return flow::ON;
    }
    line.append(answer);
    line.append(" To? ");
    display::question(line.text());

    int to;
    if (flow f = askpoint(s, NOTABLE, MEBAR, METRAY, to); f != flow::ON) return f;
    pointname(answer, sizeof answer, to);
    // BAR and HOME always mean the stone's own side's bar and tray.
    if (to == MEBAR) {
        if (owner == YOU) to = YOUBAR;
        std::strcpy(answer, "BAR");
    }
    if (to == METRAY) {
        if (owner == YOU) to = YOUTRAY;
        std::strcpy(answer, "HOME");
    }
    if (to == NOMOVE) {
        display::message("Hit ESC to quit.");
        return flow::ON;
    }
    if (to == from) {
        display::message("Quite easily done!");
        return flow::ON;
    }
    line.append(answer);
    if (pos.board[to].owner != 0 && pos.board[to].owner != owner) {
        display::message("Evict the other stone");
        if (pos.board[to].stones > 1) slat::writetext("s");
        slat::writetext(" first!");
        return flow::ON;
    }
    display::question(line.text());
    setpoint(s, from, count - 1, owner);
    setpoint(s, to, pos.board[to].stones + 1, owner);
    display::clearmessage();
    moved = 1;
    return flow::ON;
}

int whosepoint(session& s, const char* name, int first, int second) {
    const model::position& pos = s.match.pos;
    const char* mine = display::myglyph(s.set.looks);
    const char* yours = display::yourglyph(s.set.looks);
    if (pos.board[first].stones > 0 && pos.board[second].stones > 0) {
        display::message("Whose ");
        slat::writef("%s?  1 = %s  2 = %s ", name, mine, yours);
        const int k = answer(s, display::MESSAGEROW, {{"1", '1'}, {"2", '2'}}, "12");
        display::message("From ");
        slat::writef("%s's %s", k == '1' ? mine : yours, name);
        return k == '1' ? first : second;
    }
    if (pos.board[first].stones > 0) return first;
    if (pos.board[second].stones > 0) return second;
    return NOMOVE;
}

}  // namespace game
