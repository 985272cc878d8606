// The position in words: each side's stones in the player's numbering, bar, tray and pips as
// the session's looks show them, the dice of the turn under way, the cube and the score.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "display/looks.h"
#include "game/describe.h"
#include "game/session.h"
#include "model/board.h"

namespace {

using model::ME;
using model::YOU;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

game::session started() {
    game::session s;
    s.match.pos = model::startingposition();
    return s;
}

const char* const YOURSTART =
    "Your stones, shown as (): 2 on 24, 5 on 13, 3 on 8, 5 on 6; none on the bar; none borne off; 167 pips.";
const char* const MYSTART =
    "The computer's stones, shown as []: 5 on 19, 3 on 17, 5 on 12, 2 on 1; none on the bar; none borne off; 167 pips.";

TEST(Describe, TheStartingPosition) {
    EXPECT_EQ(lines(game::describe(started())),
              (std::vector<std::string>{"Score: you 0, the computer 0.", YOURSTART, MYSTART, "The cube: 1, in the middle."}));
}

// The glyphs as Swap leaves them, and the pip counts only while Count shows them.
TEST(Describe, TheLooksOfTheBoard) {
    struct {
        int swaps;
        int showpips;
        const char* you;
    } cases[] = {
        {1, 1, "Your stones, shown as []: 2 on 24, 5 on 13, 3 on 8, 5 on 6; none on the bar; none borne off; 167 pips."},
        {2, 1, "Your stones, shown as ≡≡: 2 on 24, 5 on 13, 3 on 8, 5 on 6; none on the bar; none borne off; 167 pips."},
        {3, 1, "Your stones, shown as ▀▀: 2 on 24, 5 on 13, 3 on 8, 5 on 6; none on the bar; none borne off; 167 pips."},
        {0, 0, "Your stones, shown as (): 2 on 24, 5 on 13, 3 on 8, 5 on 6; none on the bar; none borne off."},
    };
    for (const auto& c : cases) {
        game::session s = started();
        for (int i = 0; i < c.swaps; ++i) display::swapglyphs(s.set.looks);
        s.set.looks.showpips = c.showpips;
        EXPECT_EQ(lines(game::describe(s))[1], c.you) << c.swaps << " swaps";
    }
}

// A game under way: stones hit and borne off, the dice of the player's move, the cube doubled
// to the player, the score.
TEST(Describe, AGameUnderWay) {
    game::session s;
    model::position& pos = s.match.pos;
    model::setpoint(pos, 25 - 6, 3, YOU);      // the player's 6 point
    model::setpoint(pos, model::YOUBAR, 1, YOU);
    model::setpoint(pos, model::YOUTRAY, 11, YOU);
    model::setpoint(pos, 25 - 1, 1, ME);       // on the player's 1 point: index 24
    model::setpoint(pos, model::METRAY, 14, ME);
    pos.tomove = YOU;
    pos.die1 = 2;
    pos.die2 = 5;
    s.step = game::phase::MOVE;
    s.turn.movesleft = 1;
    s.match.cubevalue = 4;
    s.match.cubeowner = YOU;
    s.match.yourscore = 3;
    s.match.myscore = 2;
    EXPECT_EQ(lines(game::describe(s)), (std::vector<std::string>{
        "Score: you 3, the computer 2.",
        "Your stones, shown as (): 3 on 6; 1 stone on the bar; 11 stones borne off; 43 pips.",
        "The computer's stones, shown as []: 1 on 1; none on the bar; 14 stones borne off; 24 pips.",
        "Your roll: 2 and 5; 1 move to play.",
        "The cube: 4, yours."}));
    s.match.length = 5;
    s.match.crawford = true;
    EXPECT_EQ(lines(game::describe(s))[0], "Score: you 3, the computer 2, in a 5-point match; this is the Crawford game.");
    s.step = game::phase::ROLL;
    pos.tomove = ME;
    s.match.cubeowner = ME;
    const auto said = lines(game::describe(s));
    EXPECT_EQ(said[3], "The computer's turn to roll.");
    EXPECT_EQ(said[4], "The cube: 4, the computer's.");
}

}  // namespace
