#include "game/describe.h"

#include <string>

#include "display/looks.h"
#include "model/board.h"
#include "platform/platform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace game {

namespace {

using model::ME;
using model::YOU;

// A glyph's text without its markup, as the screen shows it.
std::string shown(const char* glyph) {
    std::string out;
    for (const char* c = glyph; *c; ++c) {
        if (*c == '^') {
            if (c[1]) ++c;   // the attribute's code
            continue;
        }
        out += platform::utf8of(platform::cp437unicode(static_cast<std::uint8_t>(*c)));
    }
    return out;
}

std::string stones(int n) { return std::to_string(n) + (n == 1 ? " stone" : " stones"); }

// "Your stones, shown as (): 2 on 24, 5 on 13; none on the bar; 3 stones borne off; 80 pips."
std::string sideline(const session& s, int side) {
    const model::position& pos = s.match.pos;
    const bool you = side == YOU;
    std::string line = you ? "Your stones" : "The computer's stones";
    line += ", shown as " + shown(you ? display::yourglyph(s.set.looks) : display::myglyph(s.set.looks)) + ": ";
    std::string points;
    // The player's numbering, 24 down to 1: index 25 - n.
    for (int n = 24; n >= 1; --n) {
        const model::point& pt = pos.board[25 - n];
        if (pt.owner != side || pt.stones == 0) continue;
        if (!points.empty()) points += ", ";
        points += std::to_string(pt.stones) + " on " + std::to_string(n);
    }
    line += points.empty() ? "none on the points" : points;
    const int bar = pos.board[model::barpoint(side)].stones;
    const int off = pos.board[model::homepoint(side)].stones;
    line += bar ? "; " + stones(bar) + " on the bar" : "; none on the bar";
    line += off ? "; " + stones(off) + " borne off" : "; none borne off";
    if (s.set.looks.showpips)
        line += "; " + std::to_string(you ? model::yourpips(pos) : model::mypips(pos)) + " pips";
    return line + ".";
}

std::string diceline(const session& s) {
    const model::position& pos = s.match.pos;
    if (pos.tomove != ME && pos.tomove != YOU) return "";
    const std::string who = pos.tomove == YOU ? "Your" : "The computer's";
    if (s.step == phase::MOVE && pos.die1 > 0) {
        std::string line = who + " roll: " + std::to_string(pos.die1) + " and " + std::to_string(pos.die2);
        if (pos.tomove == YOU && s.turn.movesleft > 0)
            line += "; " + std::to_string(s.turn.movesleft) + (s.turn.movesleft == 1 ? " move" : " moves") +
                    " to play";
        return line + ".";
    }
    if (s.step == phase::ROLL || s.step == phase::CUBE) return who + " turn to roll.";
    return "";
}

}  // namespace

std::string describe(const session& s) {
    const model::match& m = s.match;
    std::string text = "Score: you " + std::to_string(m.yourscore) + ", the computer " +
                       std::to_string(m.myscore);
    if (m.length > 0) {
        text += ", in a " + std::to_string(m.length) + "-point match";
        if (m.crawford) text += "; this is the Crawford game";
    }
    text += ".\n";
    text += sideline(s, YOU) + "\n";
    text += sideline(s, ME) + "\n";
    const std::string dice = diceline(s);
    if (!dice.empty()) text += dice + "\n";
    text += "The cube: " + std::to_string(m.cubevalue) + ", " +
            (m.cubeowner == ME ? "the computer's" : m.cubeowner == YOU ? "yours" : "in the middle") + ".";
    return text;
}

#ifdef __EMSCRIPTEN__
namespace {
const session* playing = nullptr;
}

void describing(const session* s) { playing = s; }
#else
void describing(const session*) {}
#endif

}  // namespace game

#ifdef __EMSCRIPTEN__
// The page's call (web/page.js), between two of the program's waits: the text stays until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dorvale_describe() {
    static std::string text;
    text = game::playing ? game::describe(*game::playing) : std::string();
    return text.c_str();
}
#endif
