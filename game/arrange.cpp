// Arrange mode: the player sets up any position by moving stones by hand.
#include "game/arrange.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "display/prompt.h"
#include "display/render.h"
#include "game/ask.h"
#include "game/entry.h"
#include "game/keeper.h"
#include "game/table.h"
#include "model/board.h"
#include "model/positionid.h"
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

std::optional<model::position> positionofid(std::string_view text, std::string& why) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int onroll = YOU;
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        const std::optional<model::matchstate> m = model::matchfromid(text.substr(colon + 1), &why);
        if (!m) return std::nullopt;
        onroll = m->onroll;
        text = text.substr(0, colon);
    }
    return model::positionfromid(text, onroll, &why);
}

void arrangeposition(session& s, const model::position& stones) {
    std::copy(std::begin(stones.board), std::end(stones.board), s.match.pos.board);
    s.match.pos.tomove = -1;
    s.record.push_back({model::eventkind::ARRANGED});
}

namespace {

// At "Move a Stone From?", ID: the whole board from a position ID.  Esc goes back to moving
// stones; an ID that does not read says why and changes nothing.
void askposition(session& s) {
    char answer[32] = "";
    display::question("Position ID? ");
    slat::cursoron();
    const int end = slat::readline(answer, 29, [&s] { return s.idle(); }, nullptr, nullptr);
    slat::cursoroff();
    if (end == slat::LINEESCAPED) return;
    std::string why;
    const std::optional<model::position> p = positionofid(answer, why);
    if (!p) {
        display::message("That is no position ID: ");
        slat::writef("%.45s.", why.c_str());
        return;
    }
    arrangeposition(s, *p);
    redrawboard(s);
    display::message("The position of that ID.");
}

}  // namespace

flow arrangemove(session& s, display::promptline& line, int& moved) {
    const model::position& pos = s.match.pos;
    moved = 0;
    char answer[16];
    // BAR and HOME answer ME's bar and tray until it is known whose stone moves.
    int from;
    if (flow f = askpoint(s, NOTABLE, MEBAR, METRAY, from); f != flow::ON) return f;
    if (from == IDANSWER) {
        askposition(s);
        moved = 1;   // a new board: the question starts again
        return flow::ON;
    }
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
    if (to == IDANSWER) to = NOMOVE;   // an ID names no place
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
