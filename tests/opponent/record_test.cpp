// How the computer plays a move on its thinker: the step written to the plan, the move made on
// its board (a hit included), the used die noted, and nothing more once the game is won.  The
// chirps, the text and the jingle of a hit are the game's (tests/game/playplan_test.cpp).
#include <string>
#include <vector>

#include "opponent/position.h"

namespace {

using namespace model;
using namespace opponent;
using Steps = std::vector<std::string>;

using RecordTest = OpponentTest;

TEST_F(RecordTest, AHitSendsTheBlotToItsBar) {
    thinker t = roll(layout({{10, -1}, {12, 1}, {1, -1}}), 2, 5);
    const position before = t.pos;
    recordmove(t, 12, 10, 0);
    EXPECT_EQ(t.pos.board[YOUBAR].stones, 1);
    EXPECT_EQ(t.pos.board[YOUBAR].owner, YOU);
    EXPECT_EQ(t.pos.board[12].stones, 0);
    EXPECT_EQ(t.pos.board[12].owner, 0);
    EXPECT_EQ(t.pos.board[10].stones, 1);
    EXPECT_EQ(t.pos.board[10].owner, ME);
    EXPECT_EQ(t.pos.board[1], before.board[1]);
    EXPECT_EQ(t.movesleft, 1);
    EXPECT_EQ(steps(t), Steps{"12/10"});
    EXPECT_FALSE(t.out.won);
}

TEST_F(RecordTest, RecordMoveWritesTheStepAndMarksTheUsedDie) {
    thinker t = roll(filled({{25, 1}, {13, 2}, {1, -2}}), 6, 6);
    EXPECT_EQ(t.usedrow, NOMOVE);
    recordmove(t, 25, 19, 1);
    EXPECT_EQ(t.usedrow, 1);   // the first move of the pair uses up its die
    EXPECT_EQ(t.movesleft, 1);
    recordmove(t, 13, 7, 0);
    EXPECT_EQ(t.usedrow, 0);
    EXPECT_EQ(t.movesleft, 0);
    EXPECT_EQ(steps(t), (Steps{"25/19", "13/7"}));
    EXPECT_EQ(t.pos.board[19].owner, ME);
    EXPECT_EQ(t.pos.board[7].owner, ME);
    EXPECT_EQ(t.pos.board[13].stones, 1);
    EXPECT_EQ(t.pos.board[MEBAR].stones, 0);
}

TEST_F(RecordTest, NothingIsPlayedOnceTheGameIsWon) {
    thinker t = roll(filled({{2, 1}, {20, -2}}), 2, 5);
    recordmove(t, 2, METRAY, 0);
    EXPECT_TRUE(t.out.won);
    EXPECT_EQ(t.pos.board[METRAY].stones, 15);
    const position won = t.pos;
    const int movesleft = t.movesleft;
    recordmove(t, 20, 15, 1);   // not ME's stone, and the game is over anyway
    recordmove(t, 2, METRAY, 1);
    EXPECT_EQ(steps(t), Steps{"2/27"});
    EXPECT_EQ(t.pos, won);
    EXPECT_EQ(t.movesleft, movesleft);
}

}  // namespace
