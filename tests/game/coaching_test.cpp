// The coach at the table (V): its verdict on a turn of the player's, the error rate at the end
// of a game, and its verdicts on the cube, each on the message row; nothing with it off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/coaching.h"
#include "playsupport.h"

using namespace game;
using namespace model;

namespace {

class CoachingTest : public PlayTest {
protected:
    // The start of a game, the player to play 3-1.
    void opening31() {
        position({{24, 2, ME}, {13, 5, ME}, {8, 3, ME}, {6, 5, ME},
                  {1, 2, YOU}, {12, 5, YOU}, {17, 3, YOU}, {19, 5, YOU}});
        s.match.pos.tomove = YOU;
        s.match.pos.die1 = 1;
        s.match.pos.die2 = 3;
        s.turn.saved = s.match.pos;
    }
    // Moves one of the player's stones by the game's places (the player's point n is 25 - n).
    void step(int from, int to) {
        --board(from).stones;
        board(to) = {static_cast<short>(board(to).stones + 1), YOU};
    }
};

TEST_F(CoachingTest, ATurnRatedAgainstTheBestPlay) {
    s.set.coach = 1;
    opening31();
    step(17, 20);   // 8/5
    step(19, 20);   // 6/5
    rateturn(s);
    EXPECT_EQ(line(22), "Coach: 8/5 6/5 was the best play.");
    EXPECT_EQ(s.coaching.moves, 1);
    EXPECT_LT(s.coaching.lost, 0.0005);

    opening31();
    step(1, 5);     // 24/20: gives up the 24 point for nothing
    rateturn(s);
    std::string said = line(22);
    ASSERT_EQ(said.rfind("Coach: best was 8/5 6/5; yours cost 0.", 0), 0u) << said;
    EXPECT_EQ(s.coaching.moves, 2);
    EXPECT_NEAR(std::stod(said.substr(said.rfind(' ') + 1)), s.coaching.lost, 0.0005);
    // A blunder (0.080 or more) is in Attention!, a smaller cost in Normal.
    const bool blunder = s.coaching.lost >= BLUNDER;
    EXPECT_EQ(machine.attr(5, 22) == slat::attrtable[3], blunder) << said;
}

TEST_F(CoachingTest, OffItSaysAndCountsNothing) {
    opening31();
    step(1, 5);
    display::message("before");
    rateturn(s);
    EXPECT_EQ(line(22), "before");
    EXPECT_EQ(s.coaching.moves, 0);
    s.coaching = {0.05, 2};
    showerrorrate(s);
    EXPECT_EQ(line(22), "before");
    EXPECT_EQ(s.coaching.moves, 0) << "the count starts again with each game";
    EXPECT_EQ(judgedouble(s), "");
}

TEST_F(CoachingTest, TheErrorRateOfAGame) {
    s.set.coach = 1;
    s.coaching = {0.05, 2};
    showerrorrate(s);
    EXPECT_EQ(line(22), "Coach: your error rate this game, 25.0 thousandths a move over 2 moves.");
    EXPECT_EQ(s.coaching.moves, 0);
    EXPECT_EQ(s.coaching.lost, 0.0);
}

TEST_F(CoachingTest, TheCubeInMoneyPlayOnly) {
    s.set.coach = 1;
    // The computer two stones from home against the player's fifteen at the far end: its
    // double is a pass, and the player took.
    position({{1, 2, ME}, {METRAY, 13, ME}, {7, 15, YOU}});
    s.match.pos.tomove = ME;
    judgeanswer(s, true);
    EXPECT_EQ(line(22).rfind("Coach: a pass was right (my equity +", 0), 0u) << line(22);
    EXPECT_EQ(machine.attr(5, 22), slat::attrtable[3]) << "a wrong answer is in Attention!";
    judgeanswer(s, false);
    EXPECT_EQ(line(22).rfind("Coach: a pass was right", 0), 0u) << line(22);
    EXPECT_NE(machine.attr(5, 22), slat::attrtable[3]);
    // The player doubling from the start is too soon.
    opening31();
    EXPECT_EQ(judgedouble(s).rfind("^3Coach: too soon to double (your equity +0.", 0), 0u) << judgedouble(s);
    // In a match the verdicts for money do not hold: the coach keeps quiet.
    s.match.length = 5;
    EXPECT_EQ(judgedouble(s), "");
    display::message("before");
    judgeanswer(s, true);
    EXPECT_EQ(line(22), "before");
}

}  // namespace
