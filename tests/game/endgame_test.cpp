/*
 * Checks how endgame names and scores a finished game, what it waits for and what state it leaves
 * behind. It prints the result, adds the points to the winner's total, waits for ESC, reverses the
 * board and throws LeaveGame. The last test reaches the same end from applymove, when the last
 * stone is borne off.
 */
#include <gtest/gtest.h>

#include "game/endgame.h"
#include "playsupport.h"

using namespace game;
using namespace model;
using namespace display;
using namespace opponent;

using EndgameTest = PlayTest;

// far is the distance of the loser's rearmost stone: 25 is the bar, and 19 or more makes a
// backgammon even with stones already off. Below that an empty tray makes a gammon, except that
// far 0 goes with a refused double and scores single. The points are 1, 2 or 3 times the cube, so
// a gammon on 8 pays 16.
struct ScoreCase {
    const char* name;
    int winner;
    int losertray;   // stones the loser has borne off
    int far;
    int cube;
    const char* text;
    int points;
};

class ScoringTest : public PlayTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoringTest, KindByTheLosersTrayAndRearmostStone) {
    const ScoreCase& c = GetParam();
    int loser = otherside(c.winner);
    position({{homepoint(loser), c.losertray, loser}});
    cubevalue = c.cube;
    myscore = 5;
    yourscore = 7;
    machine.key(27);
    EXPECT_THROW(endgame(c.winner, c.far), LeaveGame);
    EXPECT_EQ(line(22), c.text);
    EXPECT_EQ(myscore, 5 + (c.winner == ME ? c.points : 0));
    EXPECT_EQ(yourscore, 7 + (c.winner == YOU ? c.points : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ScoringTest,
    ::testing::Values(ScoreCase{"Single", ME, 3, 10, 1, "I win!", 1},
                      ScoreCase{"Gammon", ME, 0, 10, 2, "I win a Gammon!", 4},
                      ScoreCase{"BackgammonFromBar", ME, 3, 25, 1, "I win a Backgammon!", 3},
                      ScoreCase{"BackgammonFromHomeBoard", ME, 0, 19, 2, "I win a Backgammon!", 6},
                      ScoreCase{"EighteenIsOnlyAGammon", ME, 0, 18, 1, "I win a Gammon!", 2},
                      ScoreCase{"RefusedDoubleIsSingle", ME, 0, 0, 4, "I win!", 4},
                      ScoreCase{"YouSingle", YOU, 1, 6, 1, "You win!", 1},
                      ScoreCase{"YouGammonOnEight", YOU, 0, 6, 8, "You win a Gammon!", 16},
                      ScoreCase{"YouBackgammon", YOU, 0, 24, 2, "You win a Backgammon!", 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndgameTest, WaitsForEscThenMirrorsTheBoardAndEndsTheGame) {
    slat::tone = 1;
    setupgame();
    gameon = 1;
    tomove = ME;
    // None of these keys may end the wait; the empty queue afterwards proves that they were read
    // and skipped.
    machine.keys("x \r");
    machine.key(slat::KEYF10);
    machine.key(27);
    EXPECT_THROW(endgame(ME, 24), LeaveGame);
    EXPECT_EQ(machine.pending(), 0u);
    EXPECT_EQ(line(23), "Hit ESC to resume play");
    EXPECT_EQ(tomove, 0);
    EXPECT_EQ(gameon, 0);
    EXPECT_TRUE(reversed());
    EXPECT_EQ(cubevalue, 1);   // the next set-up resets the cube, not the end of the game
    EXPECT_FALSE(machine.tones.empty());
    EXPECT_EQ(cells(53, 0, 21), "SCORE:  You 0, Me 3  ");
}

// The board model ends the game through the game's own end: it never comes back.
TEST_F(EndgameTest, LastStoneOffEndsTheGameWithoutReturning) {
    position({{2, 1, ME}, {27, 14, ME}, {20, 3, YOU}, {26, 12, YOU}});
    tomove = ME;
    // One move is still left, but the fifteenth stone off must end the game at once. The player
    // has 12 stones off, so it is a single game.
    movesleft = 2;
    machine.key(27);
    bool returned = false;
    try {
        applymove(2, 27);
        returned = true;
    } catch (const LeaveGame&) {
    }
    EXPECT_FALSE(returned);
    EXPECT_EQ(line(22), "I win!");
    EXPECT_EQ(myscore, 1);
}
