#include <gtest/gtest.h>

#include "game/entry.h"
#include "game/turn.h"
#include "playsupport.h"

using namespace game;
using namespace model;
using namespace display;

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
    s.match.cubevalue = c.cube;
    s.match.myscore = 5;
    s.match.yourscore = 7;
    machine.key(27);
    EXPECT_EQ(endgame(s, c.winner, c.far), flow::OVER);
    EXPECT_EQ(line(22), c.text);
    EXPECT_EQ(s.match.myscore, 5 + (c.winner == ME ? c.points : 0));
    EXPECT_EQ(s.match.yourscore, 7 + (c.winner == YOU ? c.points : 0));
    ASSERT_FALSE(s.record.empty());
    EXPECT_EQ(s.record.back().kind, eventkind::WIN);
    EXPECT_EQ(s.record.back().side, c.winner);
    EXPECT_EQ(s.record.back().a, c.points);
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
    tones(true);
    setupgame(s);
    s.gameon = 1;
    s.match.pos.tomove = ME;
    machine.keys("x \r");
    machine.key(slat::KEYF10);
    machine.key(27);
    EXPECT_EQ(endgame(s, ME, 24), flow::OVER);
    EXPECT_EQ(machine.pending(), 0u);
    EXPECT_EQ(line(23), "Hit ESC to resume play");
    EXPECT_EQ(s.match.pos.tomove, 0);
    EXPECT_EQ(s.gameon, 0);
    EXPECT_EQ(s.set.looks.reversed, 1);
    EXPECT_EQ(s.match.cubevalue, 1);   // the next set-up resets the cube, not the end of the game
    EXPECT_FALSE(machine.tones.empty());
    EXPECT_EQ(cells(53, 0, 21), "SCORE:  You 0, Me 3  ");
}

// The last stone borne off comes back from the board as the winner, and the game is ended by
// whoever played it: the game's own end, the score and the wait for Esc, for either side.
TEST_F(EndgameTest, LastStoneOffEndsTheGameThroughItsPlayer) {
    position({{2, 1, ME}, {27, 14, ME}, {20, 3, YOU}, {26, 12, YOU}});
    s.match.pos.tomove = ME;
    const moveresult r = playmove(s, 2, 27);
    EXPECT_TRUE(r.moved);
    EXPECT_EQ(r.winner, ME);
    EXPECT_EQ(r.far, 5);
    EXPECT_EQ(line(22), "") << "the move itself announces nothing";
    EXPECT_EQ(s.match.myscore, 0);

    struct Case {
        const char* who;
        int side, die1, die2;
        const char* keys;   // the player's move, then Esc at "Hit ESC to resume play"
        const char* text;
        int myscore, yourscore;
    } cases[] = {
        {"the computer's turn", ME, 2, 3, "\x1b", "I win!", 1, 0},
        {"the player's move", YOU, 1, 4, "4\rhome\r\x1b", "You win a Gammon!", 0, 2},
    };
    for (const Case& c : cases) {
        fresh();
        if (c.side == ME)
            position({{2, 1, ME}, {27, 14, ME}, {20, 3, YOU}, {26, 12, YOU}});
        else
            position({{21, 1, YOU}, {26, 14, YOU}, {12, 15, ME}});
        s.match.pos.tomove = c.side;
        s.match.pos.die1 = c.die1;
        s.match.pos.die2 = c.die2;
        s.gameon = 1;
        machine.keys(c.keys);
        EXPECT_EQ(playturn(s), flow::OVER) << c.who;
        EXPECT_EQ(machine.pending(), 0u) << c.who;
        EXPECT_EQ(line(22), c.text) << c.who;
        EXPECT_EQ(s.match.myscore, c.myscore) << c.who;
        EXPECT_EQ(s.match.yourscore, c.yourscore) << c.who;
        EXPECT_EQ(s.gameon, 0) << c.who;
        EXPECT_EQ(board(homepoint(c.side)).stones, 15) << c.who;
    }
}
