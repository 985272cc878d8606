#include <gtest/gtest.h>

#include "playsupport.h"

using namespace game;
using namespace model;
using namespace display;

using CubeTest = PlayTest;

TEST_F(CubeTest, ComputerOfferAcceptedMovesTheCubeToThePlayer) {
    tones(true);
    question("All ok?  Y/N ");   // the player's last answer
    machine.keys("xy");
    EXPECT_EQ(offerdouble(s), flow::ON);
    EXPECT_EQ(line(23), "") << "the question must stand alone on the prompt rows";
    EXPECT_EQ(s.match.cubevalue, 2);
    EXPECT_EQ(s.match.cubeowner, YOU);
    EXPECT_EQ(line(22), "I double.  Will you accept the cube at 2 points?");
    EXPECT_EQ(cells(75, 19, 4), "CUBE");
    EXPECT_EQ(cells(75, 20, 5), "[2]  ");
    EXPECT_EQ(cells(37, 11, 5), " BAR ");
    EXPECT_FALSE(machine.tones.empty());
    EXPECT_EQ(machine.pending(), 0u);
    const record offered = {{eventkind::DOUBLE, ME, 2}, {eventkind::TAKE, YOU}};
    EXPECT_EQ(s.record, offered);
}

TEST_F(CubeTest, ComputerStaysSilentWhenItMayNotDouble) {
    struct Case {
        int value, owner;
    } cases[] = {{2, YOU}, {256, 0}, {256, ME}, {512, ME}};
    for (const Case& c : cases) {
        s.match.cubevalue = c.value;
        s.match.cubeowner = c.owner;
        message("before");
        const session before = s;
        EXPECT_EQ(offerdouble(s), flow::ON);   // no key in the script: a question would throw
        EXPECT_EQ(s, before);
        EXPECT_EQ(line(22), "before");
    }
    s.match.cubevalue = 128;
    s.match.cubeowner = ME;
    machine.key('Y');
    EXPECT_EQ(offerdouble(s), flow::ON);
    EXPECT_EQ(s.match.cubevalue, 256);
    EXPECT_EQ(s.match.cubeowner, YOU);
}

TEST_F(CubeTest, RefusingTheComputersDoubleScoresTheOldValue) {
    for (int key : {int('n'), 27}) {
        fresh();
        position({{6, 15, ME}, {1, 15, YOU}});
        s.match.cubevalue = 4;
        s.match.cubeowner = ME;
        machine.key(key);
        machine.key(27);   // Hit ESC to resume play
        EXPECT_EQ(offerdouble(s), flow::OVER);
        EXPECT_EQ(s.match.myscore, 4);
        EXPECT_EQ(s.match.yourscore, 0);
        EXPECT_EQ(line(22), "I win!");
        ASSERT_GE(s.record.size(), 2u);
        EXPECT_EQ(s.record[s.record.size() - 2], (event{eventkind::DROP, YOU}));
        EXPECT_EQ(s.record.back(), (event{eventkind::WIN, ME, 4, SINGLE}));
    }
}

TEST_F(CubeTest, PlayerFacingTheComputersCubeIsTold) {
    tones(true);
    s.match.cubevalue = 2;
    s.match.cubeowner = ME;
    EXPECT_EQ(humandouble(s), flow::ON);
    EXPECT_EQ(line(22), "It's MY cube, dummy!");
    EXPECT_EQ(s.match.cubevalue, 2);
    EXPECT_FALSE(machine.tones.empty());
}

TEST_F(CubeTest, ComputerAcceptsAndTakesTheCube) {
    setupgame(s);   // level pips in contact: accept
    for (int owner : {0, YOU}) {
        s.match.cubevalue = 2;
        s.match.cubeowner = owner;
        EXPECT_EQ(humandouble(s), flow::ON);
        EXPECT_EQ(line(22), "I accept the cube.");
        EXPECT_EQ(s.match.cubevalue, 4);
        EXPECT_EQ(s.match.cubeowner, ME);
        EXPECT_EQ(cells(75, 2, 4), "CUBE");
        EXPECT_EQ(cells(75, 3, 5), "[4]  ");
        EXPECT_EQ(cells(75, 19, 5), "     ");
    }
}

TEST_F(CubeTest, ComputerRefusesAndThePlayerScoresTheOldValue) {
    position({{13, 3, ME}, {9, 1, ME}, {1, 1, YOU}, {26, 14, YOU}});   // 24 pips behind
    s.match.cubevalue = 8;
    s.match.cubeowner = YOU;
    machine.key(27);
    EXPECT_EQ(humandouble(s), flow::OVER);
    EXPECT_EQ(s.match.yourscore, 8);
    EXPECT_EQ(line(22), "You win!");
}
